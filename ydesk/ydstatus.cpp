/*
 * Builds the print status box of the main window, a status label above a progress bar, and sets
 * both in one call from a locale key and a step count.
 */
#include "ydesk/ydstatus.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include "foundation/ylocale.h"
#include "ydesk/ypanel.h"

namespace ydesk {

using foundation::YLocale;

YDstatus::YDstatus(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  QGroupBox* box = MakeGroupBox(parent, "PrintStatusBox", "YDN_PrintStatus", 280, 70);

  status_ = new QLabel(box);
  status_->setObjectName("PrintStatusMessage");
  status_->setGeometry(20, 20, 440, 20);

  progress_ = new QProgressBar(box);
  progress_->setObjectName("PrintProgressBar");
  progress_->setGeometry(40, 40, 400, 20);
  progress_->reset();
  // The bar counts steps from 0 to 50; QProgressBar leaves its value unchanged when Update passes
  // a number outside that range.
  progress_->setRange(0, 50);
  progress_->setValue(0);
}

void YDstatus::Update(const char* key, unsigned long progress) {
  status_->setText(YLocale::Get(key));
  progress_->setValue(static_cast<int>(progress));
}

}  // namespace ydesk

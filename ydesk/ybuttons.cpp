#include "ydesk/ybuttons.h"

#include <unistd.h>

#include <QApplication>
#include <QFrame>
#include <QTimerEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/ylocale.h"
#include "foundation/yres.h"
#include "foundation/ysys.h"
#include "ydesk/stuff.h"
#include "ydesk/yfocus.h"
#include "ydesk/yproc.h"

namespace ydesk {

using foundation::YLocale;
using foundation::YSys;

namespace {

// The trigger file and its directory; both empty until made, and again once removed.
struct Trigger {
  std::string dir;
  std::string file;
};

Trigger& TheTrigger() {
  static Trigger trigger;
  return trigger;
}

QPushButton* MakeButton(QWidget* frame, const char* name, const char* key, int x) {
  auto* button = new YPushButton(YLocale::Get(key), frame);
  button->setObjectName(name);
  button->setGeometry(x, 10, 90, 20);
  return button;
}

}  // namespace

const char* YButtons::getTriggerName() {
  Trigger& trigger = TheTrigger();
  if (trigger.dir.empty()) {
    // Private: its name travels in the viewer's arguments, visible to every user, and in a
    // shared directory anyone could make ydesk print or plant something in its way.
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : P_tmpdir) + "/ydesk-XXXXXX";
    if (mkdtemp(dir.data())) {
      trigger.dir = dir;
      trigger.file = dir + "/print";
    }
  }
  return trigger.file.c_str();
}

YButtons::YButtons(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  auto* frame = new QFrame(parent);
  frame->setObjectName("ButtonFrame");
  frame->setGeometry(10, 355, 480, 35);
  frame->setLineWidth(2);

  print_ = MakeButton(frame, "PrintButton", "YDN_Print", 20);
  cancel_ = MakeButton(frame, "CancelButton", "YDN_Cancel", 130);
  preview_ = MakeButton(frame, "PreviewButton", "YDN_Preview", 240);
  QPushButton* close = MakeButton(frame, "CloseButton", "YDN_Close", 380);
  for (QPushButton* button : {print_, cancel_, preview_}) button->setEnabled(false);
  connect(print_, &QPushButton::clicked, this, &YButtons::print);
  connect(cancel_, &QPushButton::clicked, this, &YButtons::cancel);
  connect(preview_, &QPushButton::clicked, this, &YButtons::preview);
  connect(close, &QPushButton::clicked, qApp, &QCoreApplication::quit);

  YSys::getInstance()->SetEnv("COOKIE", getTriggerName());
  poll_ = startTimer(1000);
}

YButtons::~YButtons() {
  Trigger& trigger = TheTrigger();
  if (trigger.dir.empty()) return;
  unlink(trigger.file.c_str());
  rmdir(trigger.dir.c_str());
  trigger = {};
}

void YButtons::setPrinting(bool printing) {
  cancel_->setEnabled(printing);
  print_->setEnabled(!printing);
  preview_->setEnabled(!printing);
}

void YButtons::print() { Stuff::getInstance()->PrintFile(); }

void YButtons::cancel() { Stuff::getInstance()->CancelPrint(); }

void YButtons::preview() {
  std::unique_ptr<YProc> viewer(MakeProc());
  viewer->SetMode(YProc::Direct);
  foundation::YRes* registry = YSys::getInstance()->Resources();
  const char* line = registry ? registry->Get("Viewer", "Path") : nullptr;
  // Expanded here once only, word by word: a '%' or a blank in the file name stays part
  // of its one argument. Without a line nothing starts (1024 in the runner).
  viewer->Start(line ? line : "", true);
}

void YButtons::timerEvent(QTimerEvent* event) {
  if (event->timerId() != poll_) return QWidget::timerEvent(event);
  // A question or message box of the desk runs a loop of its own, inside the Print or
  // the poll that opened it: a Print from here would start a second request inside the
  // first, which both would then go on to start. The file waits for the box to close.
  if (QApplication::activeModalWidget() != nullptr) return;
  // Removing it is the test: a FIFO planted there cannot block, and there is no moment
  // between seeing the file and removing it.
  const char* trigger = getTriggerName();
  if (*trigger && unlink(trigger) == 0) print();
}

}  // namespace ydesk

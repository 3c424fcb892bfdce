#include "ydesk/ypanel.h"

#include <QGroupBox>
#include <QLabel>

#include "foundation/ylocale.h"
#include "ydesk/yfocus.h"

namespace ydesk {

QGroupBox* MakeGroupBox(QWidget* window, const char* name, const char* key, int y, int height) {
  auto* box = new QGroupBox(foundation::YLocale::Get(key), window);
  box->setObjectName(name);
  box->setGeometry(10, y, 480, height);
  return box;
}

QLabel* MakeLabel(QWidget* box, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, box);
  label->setObjectName(name);
  // The size a child widget was given by default, which centres the text on the fields
  // beside it.
  label->setGeometry(x, y, 100, 30);
  return label;
}

YComboBox* MakeComboBox(QWidget* box, const char* name, int x, int y, int width) {
  auto* combo = new YComboBox(box);
  combo->setObjectName(name);
  combo->setGeometry(x, y, width, 20);
  combo->setEnabled(false);
  return combo;
}

}  // namespace ydesk

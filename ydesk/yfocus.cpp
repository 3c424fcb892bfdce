/*
 * Both overrides take the focus before the base press handling, so the edited field commits first.
 */
#include "ydesk/yfocus.h"

namespace ydesk {

void YPushButton::mousePressEvent(QMouseEvent* event) {
  setFocus();
  QPushButton::mousePressEvent(event);
}

void YComboBox::mousePressEvent(QMouseEvent* event) {
  setFocus();
  QComboBox::mousePressEvent(event);
}

}  // namespace ydesk

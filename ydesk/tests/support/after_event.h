#pragma once
// Runs an action once the object has handled an event of a type, for events that arrive while a
// condition holds: the filter sees an event before the object does, so the action is queued to
// whichever loop serves it next. Header-only, so that the support library itself links no Qt.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

namespace ydesk_test {

class AfterEvent : private QObject {
public:
  AfterEvent(QObject* watched, QEvent::Type type, std::function<bool()> when,
             std::function<void()> action)
      : type_(type), when_(std::move(when)), action_(std::move(action)) {
    watched->installEventFilter(this);
  }

private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_ && when_()) QTimer::singleShot(0, this, action_);
    return false;
  }

  QEvent::Type type_;
  std::function<bool()> when_;
  std::function<void()> action_;
};

}  // namespace ydesk_test

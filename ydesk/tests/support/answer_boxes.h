#pragma once
// Answers the message boxes a case opens, as a user would, and keeps what each said. Header-
// only, so that the support library itself links no Qt.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <vector>

namespace ydesk_test {

class BoxAnswerer {
public:
  struct Box {
    QString caption;
    QString text;
  };

  // Every box is answered with the button given (rejected when it has none).
  explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
    timer_.callOnTimeout([this] { Answer(); });
    timer_.start(5);
  }

  const std::vector<Box>& Boxes() const { return boxes_; }

private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    boxes_.push_back({box->windowTitle(), box->text()});
    if (QAbstractButton* button = box->button(answer_))
      button->click();
    else
      box->reject();
  }

  QMessageBox::StandardButton answer_;
  QTimer timer_;
  std::vector<Box> boxes_;
};

}  // namespace ydesk_test

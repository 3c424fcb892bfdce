#pragma once
// Answers the modal dialogs a case opens, as a user would, and keeps what each said. Header-
// only, so that the support library itself links no Qt.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace ydesk_test {

// Looks every few milliseconds for a modal dialog of the kind and hands it to the answer,
// for as long as the object lives: once each time the dialog is shown. An answer that leaves
// the dialog open (one that raises a signal the loop serves later, say) is not given again
// while the dialog waits, however the loop orders the next tick and the event that closes it.
template <class Dialog>
class ModalAnswer : private QObject {
public:
  template <class Answer>
  explicit ModalAnswer(Answer answer) {
    timer_.callOnTimeout([this, answer = std::move(answer)] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog == answered_) return;
      answered_ = dialog;
      dialog->installEventFilter(this);
      answer(dialog);
    });
    timer_.start(5);
  }

private:
  // The answered dialog is open to a new answer once it has been hidden.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched == answered_) {
      watched->removeEventFilter(this);
      answered_ = nullptr;
    }
    return false;
  }

  // Not QPointer<Dialog>: the dialog's Hide arrives from its base's destructor, when it is no
  // longer a Dialog.
  QPointer<QObject> answered_;
  QTimer timer_;
};

class BoxAnswerer {
public:
  struct Box {
    QString caption;
    QString text;
  };

  // Every message box is answered with the button given (rejected when it has none).
  explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
      : answer_([this, answer](QMessageBox* box) {
          boxes_.push_back({box->windowTitle(), box->text()});
          if (QAbstractButton* button = box->button(answer))
            button->click();
          else
            box->reject();
        }) {}

  const std::vector<Box>& Boxes() const { return boxes_; }

private:
  std::vector<Box> boxes_;
  ModalAnswer<QMessageBox> answer_;
};

// Answers the file dialogs named "fileDialog" with a file, and keeps the directory each
// one opened in.
class FileDialogAnswerer {
public:
  explicit FileDialogAnswerer(const QString& file)
      : answer_([this, file](QFileDialog* dialog) {
          if (dialog->objectName() != "fileDialog") return;
          dirs_.push_back(dialog->directory().absolutePath());
          dialog->selectFile(file);
          static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its button calls it
        }) {}

  const std::vector<QString>& Directories() const { return dirs_; }

private:
  std::vector<QString> dirs_;
  ModalAnswer<QFileDialog> answer_;
};

}  // namespace ydesk_test

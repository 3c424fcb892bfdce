#pragma once
// Answers the modal dialogs a case opens, as a user would, and keeps what each said. Header-
// only, so that the support library itself links no Qt.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <utility>
#include <vector>

namespace ydesk_test {

// Looks every few milliseconds for a modal dialog of the kind and hands it to the answer,
// for as long as the object lives.
template <class Dialog>
class ModalAnswer {
public:
  template <class Answer>
  explicit ModalAnswer(Answer answer) {
    timer_.callOnTimeout([answer = std::move(answer)] {
      if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) answer(dialog);
    });
    timer_.start(5);
  }

private:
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

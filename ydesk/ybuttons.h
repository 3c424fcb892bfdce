#pragma once
// The button row of the main window (Print, Cancel, Preview, Close), the start of the viewer,
// and the trigger file through which a viewer asks ydesk to print.
#include <QWidget>

class QPushButton;

namespace ydesk {

class YButtons : public QWidget {
  Q_OBJECT
public:
  // The frame and its buttons are made with parent (the main window) as their parent. Makes
  // the trigger file's name, publishes it as COOKIE and starts polling for the file.
  YButtons(QWidget* parent, const char* name);
  // Removes the trigger file's directory.
  ~YButtons() override;

  // The trigger file: "print" in a private directory (mode 0700) of the user's temporary
  // directory, made on the first call; empty when no directory could be made.
  static const char* getTriggerName();

  // Cancel enabled while printing, Print and Preview while not.
  void setPrinting(bool printing);
  QPushButton* getPrintButton() const { return print_; }
  QPushButton* getCancelButton() const { return cancel_; }
  QPushButton* getPreviewButton() const { return preview_; }

public slots:
  void print();
  void cancel();
  // Starts the registry's Viewer / Path, each word expanded once into one argument; the
  // viewer runs on its own and is never stopped by ydesk.
  void preview();

protected:
  // The trigger poll: a trigger file that could be removed is a print request.
  void timerEvent(QTimerEvent* event) override;

private:
  QPushButton* cancel_;
  QPushButton* print_;
  QPushButton* preview_;
  int poll_ = 0;
};

}  // namespace ydesk

#pragma once
// The status box of the main window: the status text of the request and its progress bar.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace ydesk {

class YDstatus : public QWidget {
  Q_OBJECT
public:
  // The box and its controls are made with parent (the main window) as their parent.
  YDstatus(QWidget* parent, const char* name);

  QLabel* getPrintStatus() const { return status_; }
  QProgressBar* getProgress() const { return progress_; }
  // The text of key and the progress.
  void Update(const char* key, unsigned long progress);

private:
  QProgressBar* progress_;
  QLabel* status_;
};

}  // namespace ydesk

#pragma once
// The main window of ydesk: a fixed 500 x 400 window with the menu bar, the file information
// and print options panels, the status box and the button row, and the job timer.
#include <QWidget>

namespace ydesk {

class MainWidget : public QWidget {
  Q_OBJECT
public:
  // Builds the panels, hands them and the stopped job timer to the job controller and sets
  // up the printer chosen at start.
  MainWidget(QWidget* parent, const char* name);
  // The controller no longer reaches the panels that go with the window.
  ~MainWidget() override;

public slots:
  void timerFn();
};

}  // namespace ydesk

/*
 * Builds the main window's panels and its job timer and hands them all to the Stuff controller,
 * whose operations that show something do nothing until all six are given. The timer is not
 * started here: each timeout reaches the controller through timerFn. The destructor takes every
 * panel back with null before Qt deletes the child widgets, so the controller never reaches a
 * destroyed panel.
 */
#include "ydesk/mainwidget.h"

#include <QTimer>

#include "ydesk/stuff.h"
#include "ydesk/ybuttons.h"
#include "ydesk/ydstatus.h"
#include "ydesk/yfileinfo.h"
#include "ydesk/ymenubar.h"
#include "ydesk/yprintopt.h"

namespace ydesk {

MainWidget::MainWidget(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(500, 400);
  auto* menuBar = new YMenuBar(this, nullptr);
  auto* buttons = new YButtons(this, nullptr);
  auto* printOpt = new YPrintOpt(this, nullptr);
  auto* fileInfo = new YFileInfo(this, nullptr);
  auto* status = new YDstatus(this, nullptr);

  // Parented to the window, so Qt deletes it with the panels.
  auto* timer = new QTimer(this);
  timer->setObjectName("TimerFunction");
  connect(timer, &QTimer::timeout, this, &MainWidget::timerFn);

  Stuff* controller = Stuff::getInstance();
  controller->setFileInfo(fileInfo);
  controller->setButtons(buttons);
  controller->setMenuBar(menuBar);
  controller->setPrintOpt(printOpt);
  controller->setPstatus(status);
  controller->setTimer(timer);
  printOpt->setPrinter(-1);
  for (QWidget* panel : std::initializer_list<QWidget*>{menuBar, buttons, printOpt, fileInfo, status})
    panel->setGeometry(0, 0, 0, 0);
}

MainWidget::~MainWidget() {
  Stuff* controller = Stuff::getInstance();
  controller->setFileInfo(nullptr);
  controller->setButtons(nullptr);
  controller->setMenuBar(nullptr);
  controller->setPrintOpt(nullptr);
  controller->setPstatus(nullptr);
  controller->setTimer(nullptr);
}

// Each timer tick runs the controller's next step of the print request.
void MainWidget::timerFn() { Stuff::getInstance()->timerFunction(); }

}  // namespace ydesk

#pragma once
// The viewer's main window: menus, the stop button, a status bar with a message and a
// progress bar, and the view of the file, whose draws it observes.
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "viewer/base/observer.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace viewer {

class YViewer;

class Viewer : public QMainWindow, public Observer {
    Q_OBJECT

public:
    // The window of the file; File -> Print creates triggerFile when one is given. A file
    // that gets no view ends the process through internalError().
    Viewer(const char* file, const char* triggerFile);
    ~Viewer() override;

    void message(const char* text) override;
    void fatal(const char* text, YViewer* view) override;
    // Every draw can be stopped: clears the stop flag, enables Stop, resets the progress.
    void start() override;
    int percentComplete(int percent) override;
    void finished() override;

    YViewer* view() const { return view_.get(); }

public slots:
    void print();
    void quit();
    void stop();
    void about();
    void toggleStatusBar();

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildView(const char* file);
    void doneDrawing();
    void displayMessage(const QString& text);

    QMenu* viewMenu_ = nullptr;
    QAction* statusBarItem_ = nullptr;
    int stopFlag_ = 0;
    bool quitting_ = false;  // a quit() abandons the draw in progress
    std::optional<std::string> triggerFile_;
    std::unique_ptr<YViewer> view_;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QToolButton* stopButton_ = nullptr;
};

}  // namespace viewer

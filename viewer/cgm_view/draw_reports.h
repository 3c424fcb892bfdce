#pragma once
// The observer a CGM view hands to its draws: every report goes on to the window's observer,
// and each progress report also schedules a repaint of the view, so that the picture grows on
// the screen while the interpreter draws it off the screen.
#include <QWidget>

#include "viewer/base/observer.h"

namespace viewer {

class DrawReports final : public Observer {
public:
    DrawReports(QWidget& view, Observer& window) : view_(view), window_(window) {}

    void message(const char* text) override { window_.message(text); }
    void fatal(const char* text, YViewer* view) override { window_.fatal(text, view); }
    void start() override { window_.start(); }
    int percentComplete(int percent) override
    {
        view_.update();
        return window_.percentComplete(percent);
    }
    void finished() override { window_.finished(); }

private:
    QWidget& view_;
    Observer& window_;
};

}  // namespace viewer

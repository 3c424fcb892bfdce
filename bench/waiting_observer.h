#pragma once
// What the viewer's benchmark programs share: the observer, which notes the end of a draw and
// counts the draws started (a failure ends the program), and the start-up of a view.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "viewer/base/observer.h"

namespace viewer_bench {

class Waiting final : public viewer::Observer {
public:
    void message(const char*) override {}
    void fatal(const char* text, viewer::YViewer*) override
    {
        std::fprintf(stdout, "fatal: %s\n", text);
        std::exit(1);
    }
    void start() override { ++starts; }
    int percentComplete(int) override { return 1; }
    void finished() override { done = true; }
    bool done = false;
    int starts = 0;
};

// The file named on the command line (else a usage line and status 2); Qt goes offscreen.
inline const char* benchFile(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        std::exit(2);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return argv[1];
}

// The offscreen application of a benchmark, its observer, and a clock started with it.
struct Bench {
    Bench(int& argc, char** argv) : file(benchFile(argc, argv)), app(argc, argv) { clock.start(); }
    const char* file;
    QApplication app;
    Waiting observer;
    QElapsedTimer clock;
};

// Shows the view at the size and runs events until its draw has ended.
inline void showAndWait(QWidget& view, int width, int height, const Waiting& observer)
{
    view.resize(width, height);
    view.show();
    while (!observer.done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace viewer_bench

// Opens a metafile in the viewer's CGM view at 1280 x 1024 on the offscreen platform, waits for
// the draw, then times exposes of the whole view against a plain QPainter::drawPixmap of a
// pixmap of the same size, in the same run: the program that bench/cgm-view-expose.sh runs.
// Also counts the draws the exposes started (there must be none).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "viewer/cgm_view/cgm_viewer.h"
#include "waiting_observer.h"

namespace {

// Median of n timings of the call, in milliseconds.
double median(int n, const std::function<void()>& call)
{
    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < n; ++i) {
        clock.start();
        call();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    viewer_bench::Bench bench(argc, argv);
    viewer_bench::Waiting& observer = bench.observer;
    QElapsedTimer& clock = bench.clock;
    viewer::CgmViewer view(nullptr, "yviewer", 0, bench.file, observer, 0);
    view.setBackgroundRole(QPalette::Dark);
    viewer_bench::showAndWait(view, 1280, 1024, observer);
    const double drawn = clock.nsecsElapsed() / 1e9;
    const int starts = observer.starts;

    const int rounds = 201;
    QImage screen(1280, 1024, QImage::Format_RGB32);
    // The paint event alone, and a repaint through the window's backing store.
    const double expose = median(rounds, [&] { view.render(&screen); });
    const double repaint = median(rounds, [&] { view.repaint(); });
    const QPixmap pixmap = *view.getPixmap();
    const double peer = median(rounds, [&] {
        QPainter painter(&screen);
        painter.drawPixmap(0, 0, pixmap);
    });
    QApplication::processEvents();
    std::printf("finished() after %.3f s (resize delay included); %d x %d medians: paint event %.3f ms, "
                "repaint %.3f ms, drawPixmap %.3f ms; paint event / drawPixmap %.2f; draws started by exposes: %d\n",
                drawn, pixmap.width(), pixmap.height(), expose, repaint, peer, expose / peer,
                observer.starts - starts);
    return 0;
}

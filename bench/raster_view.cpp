// Opens a raster file in the viewer's raster view on the offscreen platform, waits until the
// view has read it, then repaints 1280 x 1024 areas of the picture as an expose does: the
// program that bench/raster-view-e-size.sh times. Prints the time to finished(), the repaint
// times and the peak resident memory.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "viewer/raster_view/raster_viewer.h"
#include "viewer/raster_view/raster_widget.h"
#include "waiting_observer.h"

namespace {

long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    viewer_bench::Bench bench(argc, argv);
    viewer_bench::Waiting& observer = bench.observer;
    QElapsedTimer& clock = bench.clock;
    viewer::RasterViewer view(nullptr, "yviewer", 0, bench.file, observer);
    viewer_bench::showAndWait(view, 1300, 1050, observer);
    const double read = clock.nsecsElapsed() / 1e9;

    // Areas of the screen's size: the corners, the middle, and one not on a byte boundary.
    const QSize area(1280, 1024);
    viewer::RasterWidget* widget = view.widget();
    const int w = widget->width() - area.width(), h = widget->height() - area.height();
    const QPoint at[] = {{w, h}, {0, 0}, {w / 2, h / 2}, {w, 0}, {0, h}, {w / 3 + 3, h / 3 + 5}};
    // The screen has been painted before (black, while the view read the file).
    QImage screen(area, QImage::Format_RGB32);
    screen.fill(Qt::black);
    std::vector<double> times;
    for (int round = 0; round < 3; ++round)
        for (const QPoint& p : at) {
            clock.restart();
            widget->render(&screen, QPoint(), QRegion(QRect(p, area)));
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
    std::sort(times.begin(), times.end());
    std::printf("%d x %d: finished() after %.3f s; 1280 x 1024 repaint median %.2f ms, slowest %.2f ms; peak %.1f MB\n",
                widget->width(), widget->height(), read, times[times.size() / 2], times.back(),
                peakKilobytes() / 1024.0);
    return 0;
}

// cgm_draw_driver FILE WIDTH HEIGHT [rescan]: draws a metafile through CgmWrapper and the Qt
// callbacks into a WIDTH x HEIGHT image (offscreen), for bench/cgm-draw.sh. With "rescan" it then
// draws it again from the display list and prints the seconds of the scan and of the rescan.
// $YDNPRG names the stroke fonts.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "viewer/cgm_draw/cgm_wrapper.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/pattern_manager.h"
#include "viewer/cgm_draw/ypainter.h"

namespace {

// Seconds of one draw, or -1 when it failed.
double Draw(viewer::CgmWrapper& wrapper, viewer::PatternManager& patterns, int w, int h, bool first)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QPolygon points;
    const QColor white(Qt::white);
    const auto start = std::chrono::steady_clock::now();
    bool ok;
    {
        viewer::YPainter y(&painter, nullptr, w, h, &white);
        viewer::ClientData client(&y, &points, &patterns, nullptr, w, h);
        char message[512];
        ok = first ? wrapper.scan(w, h, message, &client) : wrapper.rescan(w, h, message, &client, nullptr);
        if (!ok) std::fprintf(stderr, "%s\n", message);
    }
    return ok ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT [rescan]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    char message[512];
    const std::unique_ptr<viewer::CgmWrapper> wrapper(viewer::CgmWrapper::create(argv[1], 0, message));
    if (!wrapper) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    viewer::PatternManager patterns;
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    const double scan = Draw(*wrapper, patterns, w, h, true);
    if (scan < 0) return 1;
    if (argc == 5) {
        const double rescan = Draw(*wrapper, patterns, w, h, false);
        if (rescan < 0) return 1;
        std::printf("%.4f %.4f\n", scan, rescan);
    }
    return 0;
}

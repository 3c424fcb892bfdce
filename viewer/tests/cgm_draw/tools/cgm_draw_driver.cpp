// cgm_draw_driver FILE WIDTH HEIGHT [rescan | -o IMAGE]: draws a metafile through CgmWrapper and
// the Qt callbacks into a WIDTH x HEIGHT image (offscreen, white around the picture) as the CGM
// view draws it. With "rescan" it then draws it again from the display list and prints the
// seconds of the scan and of the rescan (bench/cgm-draw.sh). With -o it writes the image to
// IMAGE, in the format its extension names (the smoke test compares it with the screen).
// $YDNPRG names the stroke fonts.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Seconds of one draw into image, or -1 when it failed.
double Draw(viewer::CgmWrapper& wrapper, viewer::PatternManager& patterns, QImage& image, const QColor& background,
            bool first)
{
    const int w = image.width(), h = image.height();
    QPainter painter(&image);
    QPolygon points;
    const auto start = std::chrono::steady_clock::now();
    bool ok;
    {
        viewer::YPainter y(&painter, nullptr, w, h, &background);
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
    const bool rescan = argc == 5 && std::strcmp(argv[4], "rescan") == 0;
    const char* output = argc == 6 && std::strcmp(argv[4], "-o") == 0 ? argv[5] : nullptr;
    const int w = argc > 3 ? std::atoi(argv[2]) : 0, h = argc > 3 ? std::atoi(argv[3]) : 0;
    if ((argc != 4 && !rescan && !output) || w <= 0 || h <= 0) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT [rescan | -o IMAGE]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const QColor white(Qt::white);
    char message[512];
    const std::unique_ptr<viewer::CgmWrapper> wrapper(viewer::CgmWrapper::create(argv[1], 0, message));
    if (!wrapper) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    viewer::PatternManager patterns;
    QImage image(w, h, QImage::Format_RGB32);
    const double scan = Draw(*wrapper, patterns, image, white, true);
    if (scan < 0) return 1;
    if (output && !image.save(QString::fromLocal8Bit(output))) {
        std::fprintf(stderr, "cannot write %s\n", output);
        return 1;
    }
    if (rescan) {
        const double again = Draw(*wrapper, patterns, image, white, false);
        if (again < 0) return 1;
        std::printf("%.4f %.4f\n", scan, again);
    }
    return 0;
}

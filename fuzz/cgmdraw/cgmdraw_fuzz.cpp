// Fuzz target of CGM drawing with Qt: the input is scanned through CgmWrapper with the Qt drawing
// callbacks (the CGM+ trace slot installed) onto two 256 x 256 images through one YPainter
// (offscreen platform), then redrawn whole and by its lower-left quarter. Stroke text uses the
// shipped fonts, copied into the scratch directory ($YDNPRG).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "support/scratch.h"
#include "viewer/cgm_draw/cgm_wrapper.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/pattern_manager.h"
#include "viewer/cgm_draw/ypainter.h"

namespace {

constexpr int kSize = 256;

// The application and the font directory, made once.
void Prepare()
{
    static const bool ready = [] {
        fuzz::copy_into_scratch(FUZZ_FONT_DIR);
        setenv("HOME", fuzz::scratch_dir().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "cgmdraw_fuzz";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        return true;
    }();
    if (!ready) std::abort();
}

// One draw onto two fresh images; they must agree.
bool Draw(viewer::CgmWrapper& wrapper, viewer::PatternManager& patterns, const float* window, bool first)
{
    QImage a(kSize, kSize, QImage::Format_RGB32), b(kSize, kSize, QImage::Format_RGB32);
    QPainter pa(&a), pb(&b);
    QPolygon points;
    const QColor white(Qt::white);
    bool ok;
    {
        viewer::YPainter painter(&pa, &pb, kSize, kSize, &white);
        viewer::ClientData client(&painter, &points, &patterns, nullptr, kSize, kSize);
        char message[512];
        ok = first ? wrapper.scan(kSize, kSize, message, &client)
                   : wrapper.rescan(kSize, kSize, message, &client, window);
        if (strnlen(message, sizeof message) == sizeof message) std::abort();
    }
    if (a != b) std::abort();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    const std::string path = fuzz::write_input("input.cgm", data, size);
    char message[512];
    const std::unique_ptr<viewer::CgmWrapper> wrapper(viewer::CgmWrapper::create(path.c_str(), 1, message));
    if (!wrapper) std::abort();
    viewer::PatternManager patterns;
    if (!Draw(*wrapper, patterns, nullptr, true)) return 0;
    Draw(*wrapper, patterns, nullptr, false);
    const float* vdc = wrapper->getVdc();
    const float quarter[4] = {vdc[0], vdc[1], (vdc[0] + vdc[2]) / 2, (vdc[1] + vdc[3]) / 2};
    Draw(*wrapper, patterns, quarter, false);
    return 0;
}

// Wide and dashed polylines through the dual painter, which draws them in pieces straight into its
// images, against Qt's own stroker drawing the same polyline with the same pen, background mode
// and clip: for the five CGM line types and widths of 1 to 6 pixels the two differ at most by a
// pixel along the edges.
#include <random>
#include <vector>

#include <QPixmap>
#include <QRegion>

#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "draw_fixture.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/polyline_stroker.h"

namespace cgm_draw_test {
namespace {

constexpr int kSize = 120;
const QColor kBackground(0, 0, 255);
const cgm::COLOR kLine{0, 0, 0};

using Polyline = std::vector<QPoint>;

// Pixels by what they show: untouched (white), the line's colour, anything drawn.
enum Class { kUntouched, kLineColour, kDrawn, kClasses };

bool InClass(QRgb rgb, int c)
{
    rgb &= 0xffffff;
    return c == kUntouched ? rgb == 0xffffff : c == kLineColour ? rgb == 0 : rgb != 0xffffff;
}

// Pixels of a class in a with no pixel of that class in b within one pixel.
int Strays(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int c = 0; c < kClasses; ++c) {
                if (!InClass(a.pixel(x, y), c) || InClass(b.pixel(x, y), c)) continue;
                bool near = false;
                for (int v = std::max(y - 1, 0); v <= std::min(y + 1, kSize - 1) && !near; ++v)
                    for (int u = std::max(x - 1, 0); u <= std::min(x + 1, kSize - 1) && !near; ++u)
                        near = InClass(b.pixel(u, v), c);
                n += !near;
            }
    return n;
}

class Strokes : public DrawTest {
protected:
    Strokes()
    {
        state->xform = cgm::XFORM{0, 0, 0, {0, 0}, {0, 0}, 0, 1.0, 1.0};
        state->scaleFactor = 1;
    }

    // The pen the line callbacks make for the width in device pixels and the CGM line type.
    QPen pen(int width, int type)
    {
        DrawTarget target(kSize, kSize, &patterns_, nullptr);
        return viewer::createPen(state.get(), &kLine, float(width), type, target.client());
    }

    // Through the dual painter, as the callbacks draw (opaque), each polyline within its clip
    // rectangle (none when empty).
    QImage ours(const std::vector<Polyline>& lines, const QPen& pen, const std::vector<QRect>& clips = {})
    {
        DrawTarget target(kSize, kSize, &patterns_, nullptr);
        viewer::YPainter& painter = *target.painter();
        painter.setBackground(kBackground);
        painter.setPen(pen);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k < clips.size()) {
                const QRect& r = clips[k];
                painter.setClipRect(r.x(), r.y(), r.width(), r.height());
            }
            QPolygon points(static_cast<int>(lines[k].size()));
            std::copy(lines[k].begin(), lines[k].end(), points.begin());
            painter.drawPolyline(points, 0, points.size());
        }
        bool same = false;
        const QImage image = target.finish(&same);
        EXPECT_TRUE(same);
        return image;
    }

    // Qt's stroker.
    static QImage theirs(const std::vector<Polyline>& lines, const QPen& pen, const std::vector<QRect>& clips = {})
    {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(kBackground);
        painter.setPen(pen);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k < clips.size()) painter.setClipRect(clips[k]);
            painter.drawPolyline(lines[k].data(), static_cast<int>(lines[k].size()));
        }
        return image;
    }

    static void expectAlike(const QImage& a, const QImage& b)
    {
        EXPECT_EQ(Strays(a, b), 0);
        EXPECT_EQ(Strays(b, a), 0);
    }

    std::unique_ptr<cgm::CGM> state = std::make_unique<cgm::CGM>();
};

std::vector<Polyline> TestLines()
{
    std::vector<Polyline> lines = {
        {{10, 10}, {110, 10}},
        {{10, 20}, {110, 20}, {15, 40}},                     // a mitre cut at the limit
        {{10, 20}, {60, 20}, {100, 60}, {30, 110}},          // mitres within it
        {{60, 60}, {100, 60}, {20, 60}},                     // turns back
        {{20, 20}, {20, 100}, {100, 100}, {100, 20}, {20, 20}},  // dashes end at the corners
        {{30, 30}, {31, 60}, {33, 30}, {110, 32}},           // sharp turns between short segments
        {{10, 10}, {110, 110}, {10, 110}, {110, 10}},        // crosses itself
        {{50, 50}, {58, 50}, {58, 58}, {66, 58}, {66, 66}, {110, 66}},  // dashes over several vertices
        {{40, 40}, {40, 40}, {80, 45}, {80, 45}, {20, 90}},  // repeated points
        {{43, 13}, {47, 10}, {43, 13}},                      // turns back, one dash all through
        {{42, 23}, {62, 48}, {46, 28}},                      // turns back but for rounding
        {{19, 66}, {17, 61}, {12, 66}},                      // pixel centres on a diagonal cap
        {{74, 28}, {80, 28}, {81, 33}},                      // a dash that ends at a vertex
        {{78, 74}, {82, 71}, {81, 74}},                      // a mitre's side through pixel centres
        {{5, 100}, {115, 30}},
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(5, kSize - 5), count(3, 7);
    for (int k = 0; k < 12; ++k) {
        Polyline line(count(random));
        for (QPoint& p : line) p = QPoint(coordinate(random), coordinate(random));
        lines.push_back(line);
    }
    return lines;
}

TEST_F(Strokes, PiecesDrawWhatQtsStrokerDraws)
{
    const std::vector<Polyline> lines = TestLines();
    for (int type = 1; type <= 5; ++type)
        for (int width = 1; width <= 6; ++width) {
            const QPen p = pen(width, type);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "type " << type << ", width " << width << ", line " << k);
                expectAlike(ours({lines[k]}, p), theirs({lines[k]}, p));
            }
        }
}

// Within the clip the painter has when each polyline comes, the clip changing between them; lines
// from outside the image.
TEST_F(Strokes, PiecesKeepToTheClip)
{
    const std::vector<Polyline> lines = {
        {{10, 10}, {110, 100}, {20, 110}},
        {{-40, 60}, {60, 55}, {200, 70}},
        {{60, -300}, {62, 400}},
    };
    const std::vector<QRect> clips = {QRect(30, 20, 50, 60), QRect(0, 50, 90, 20), QRect(55, 0, 10, kSize)};
    for (int type : {1, 3})
        for (int width : {2, 5}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", width " << width);
            const QPen p = pen(width, type);
            expectAlike(ours(lines, p, clips), theirs(lines, p, clips));
        }
}

TEST_F(Strokes, ThinPensAndSinglePointsAreQts)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setBackgroundMode(Qt::OpaqueMode);
    viewer::PolylineStroker stroker;
    const QPoint line[2] = {{10, 10}, {50, 20}}, point[2] = {{10, 10}, {10, 10}};
    for (int type = 1; type <= 5; ++type) {
        painter.setPen(pen(1, type));
        EXPECT_FALSE(stroker.prepare(painter, line, 2)) << type;
        painter.setPen(pen(2, type));
        EXPECT_TRUE(stroker.prepare(painter, line, 2)) << type;
        EXPECT_TRUE(stroker.draw(painter)) << type;
        EXPECT_FALSE(stroker.prepare(painter, point, 2)) << type;
    }
}

// Qt draws where the stroker cannot: dashes on a transparent painter, a clip of more than one
// rectangle (until it changes), a device other than a 32-bit image.
TEST_F(Strokes, OtherClipsAndDevicesAreQts)
{
    const QPoint line[2] = {{10, 10}, {50, 20}};
    viewer::PolylineStroker stroker;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(pen(3, 1));
    EXPECT_TRUE(stroker.prepare(painter, line, 2));
    painter.setPen(pen(3, 2));
    EXPECT_FALSE(stroker.prepare(painter, line, 2));
    painter.setBackgroundMode(Qt::OpaqueMode);
    ASSERT_TRUE(stroker.prepare(painter, line, 2));
    painter.setClipRegion(QRegion(0, 0, 20, 20) + QRegion(30, 30, 20, 20));
    EXPECT_FALSE(stroker.draw(painter));
    painter.setClipRect(0, 0, 40, 40);
    EXPECT_FALSE(stroker.draw(painter));
    stroker.forgetClips();
    EXPECT_TRUE(stroker.draw(painter));
    painter.end();

    QPixmap pixmap(kSize, kSize);
    QImage narrow(kSize, kSize, QImage::Format_RGB16);
    for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&pixmap, &narrow}) {
        QPainter other(device);
        other.setBackgroundMode(Qt::OpaqueMode);
        other.setPen(pen(3, 2));
        ASSERT_TRUE(stroker.prepare(other, line, 2));
        EXPECT_FALSE(stroker.draw(other));
    }
}

// A dashed polyline that leaves the device is Qt's, which drops dashes there; a solid one is not.
TEST_F(Strokes, DashesBeyondTheDeviceAreQts)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    viewer::PolylineStroker stroker;
    const QPoint line[2] = {{10, 10}, {kSize + 50, 20}};
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setPen(pen(3, 2));
    EXPECT_FALSE(stroker.prepare(painter, line, 2));
    painter.setPen(pen(3, 1));
    ASSERT_TRUE(stroker.prepare(painter, line, 2));
    EXPECT_TRUE(stroker.draw(painter));
}

}  // namespace
}  // namespace cgm_draw_test

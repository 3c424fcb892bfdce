// Wide and dashed polylines through the dual painter, which draws them in pieces, against Qt's own
// stroker drawing the same polyline with the same pen on an opaque painter: for the five CGM line
// types and widths of 1 to 6 pixels the two differ at most by a pixel along the edges.
#include <random>
#include <vector>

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

    // Through the dual painter, as the callbacks draw.
    QImage ours(const Polyline& line, const QPen& pen)
    {
        DrawTarget target(kSize, kSize, &patterns_, nullptr);
        viewer::YPainter& painter = *target.painter();
        painter.setBackground(kBackground);
        painter.setPen(pen);
        QPolygon points(static_cast<int>(line.size()));
        std::copy(line.begin(), line.end(), points.begin());
        painter.drawPolyline(points, 0, points.size());
        bool same = false;
        const QImage image = target.finish(&same);
        EXPECT_TRUE(same);
        return image;
    }

    // Qt's stroker.
    static QImage theirs(const Polyline& line, const QPen& pen)
    {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(kBackground);
        painter.setPen(pen);
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        return image;
    }

    std::unique_ptr<cgm::CGM> state = std::make_unique<cgm::CGM>();
};

TEST_F(Strokes, PiecesDrawWhatQtsStrokerDraws)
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
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(5, kSize - 5), count(3, 7);
    for (int k = 0; k < 12; ++k) {
        Polyline line(count(random));
        for (QPoint& p : line) p = QPoint(coordinate(random), coordinate(random));
        lines.push_back(line);
    }
    for (int type = 1; type <= 5; ++type)
        for (int width = 1; width <= 6; ++width) {
            const QPen p = pen(width, type);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "type " << type << ", width " << width << ", line " << k);
                const QImage a = ours(lines[k], p), b = theirs(lines[k], p);
                EXPECT_EQ(Strays(a, b), 0);
                EXPECT_EQ(Strays(b, a), 0);
            }
        }
}

// The pieces serve the wide pens only; a thin pen's polyline and a polyline of one point are Qt's.
TEST_F(Strokes, ThinPensAndSinglePointsAreQts)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    viewer::PolylineStroker stroker;
    const QPoint line[2] = {{10, 10}, {50, 20}}, point[2] = {{10, 10}, {10, 10}};
    for (int type = 1; type <= 5; ++type) {
        painter.setPen(pen(1, type));
        EXPECT_FALSE(stroker.prepare(painter, line, 2)) << type;
        painter.setPen(pen(2, type));
        EXPECT_TRUE(stroker.prepare(painter, line, 2)) << type;
        EXPECT_TRUE(stroker.suits(painter)) << type;
        EXPECT_FALSE(stroker.prepare(painter, point, 2)) << type;
    }
}

// A dashed polyline that leaves the device is Qt's, which drops dashes there; a solid one is not.
TEST_F(Strokes, DashesBeyondTheDeviceAreQts)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    viewer::PolylineStroker stroker;
    const QPoint line[2] = {{10, 10}, {kSize + 50, 20}};
    painter.setPen(pen(3, 2));
    EXPECT_FALSE(stroker.prepare(painter, line, 2));
    painter.setPen(pen(3, 1));
    ASSERT_TRUE(stroker.prepare(painter, line, 2));
    EXPECT_TRUE(stroker.suits(painter));
}

}  // namespace
}  // namespace cgm_draw_test

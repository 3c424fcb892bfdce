// The zoom band, driven by mouse events on a bare widget, and its drawing.
#include "viewer/base/zoom_handler.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace {

using viewer::ZoomHandler;

// A widget that counts the mouse events that reach it.
class Target : public QWidget {
public:
    int mouseEvents = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++mouseEvents; }
    void mouseMoveEvent(QMouseEvent*) override { ++mouseEvents; }
    void mouseReleaseEvent(QMouseEvent*) override { ++mouseEvents; }
};

struct Band {
    explicit Band(int active = 1, int bound = 199) : handler(0, bound, bound, 0, &target, active)
    {
        target.resize(200, 200);
        QObject::connect(&handler, &ZoomHandler::zoomAllowed, [this] { emitted += "A"; });
        QObject::connect(&handler, &ZoomHandler::zoomNotAllowed, [this] { emitted += "N"; });
        QObject::connect(&handler, &ZoomHandler::zoomChanged, [this] { emitted += "C"; });
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&target, Qt::LeftButton, {}, from);
        QTest::mouseMove(&target, to);
        QTest::mouseRelease(&target, Qt::LeftButton, {}, to);
    }

    std::array<int, 4> corners() const
    {
        std::array<int, 4> c{};
        handler.getCoordinates(&c[0], &c[1], &c[2], &c[3]);
        return c;
    }

    Target target;
    ZoomHandler handler;
    std::string emitted;  // A allowed, N not allowed, C changed, in order
};

struct DragCase {
    const char* what;
    std::vector<std::pair<QPoint, QPoint>> drags;  // the last one is checked
    std::array<int, 4> corners;
    bool active;
    const char* emitted;  // of the last drag
};

// A band from (20, 20) to (120, 120) to start from.
const std::pair<QPoint, QPoint> kBand{{20, 20}, {120, 120}};

TEST(ZoomHandler, DragsGiveCornersStateAndSignals)
{
    viewer_test::BareApplication app;
    const DragCase cases[] = {
        // The move handling runs first on release, then the refusal.
        {"click", {{{50, 50}, {50, 50}}}, {0, 0, 0, 0}, false, "CCNC"},
        {"thin", {{{10, 10}, {13, 60}}}, {0, 0, 0, 0}, false, "CCNC"},
        {"smallest", {{{10, 10}, {14, 14}}}, {10, 10, 14, 14}, true, "CCAC"},
        {"backwards", {{{100, 100}, {50, 60}}}, {50, 60, 100, 100}, true, "CCAC"},
        {"beyond the bounds", {{{190, 190}, {250, -20}}}, {190, 0, 199, 190}, true, "CCAC"},
        // 6 pixels inside the corner grabs it; a resize emits no zoomAllowed.
        {"corner", {kBand, {{26, 26}, {36, 46}}}, {30, 40, 120, 120}, true, "CCC"},
        // 7 pixels inside moves the whole band.
        {"whole band", {kBand, {{27, 27}, {37, 47}}}, {30, 40, 130, 140}, true, "CCC"},
        {"bottom edge", {kBand, {{70, 117}, {90, 97}}}, {20, 20, 120, 100}, true, "CCC"},
        // Against the left bound x holds while y still moves.
        {"slide", {kBand, {{70, 70}, {20, 80}}}, {20, 30, 120, 130}, true, "CCC"},
        // A corner dragged past the opposite one: the band is put in order.
        {"turned over", {kBand, {{118, 118}, {10, 10}}}, {12, 12, 20, 20}, true, "CCC"},
        // A handle dragged until the band is too small: back to no band.
        {"squeezed", {kBand, {{119, 70}, {22, 70}}}, {0, 0, 0, 0}, false, "CCNC"},
        // A press outside the band starts a new one.
        {"outside", {kBand, {{150, 150}, {170, 180}}}, {150, 150, 170, 180}, true, "CCAC"},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        Band band;
        for (const auto& [from, to] : c.drags) {
            band.emitted.clear();
            band.drag(from, to);
        }
        EXPECT_EQ(band.corners(), c.corners);
        EXPECT_EQ(band.handler.isActive(), c.active);
        EXPECT_EQ(band.emitted, c.emitted);
        // The view never sees the presses, moves and releases.
        EXPECT_EQ(band.target.mouseEvents, 0);
    }
}

TEST(ZoomHandler, InactiveOrWithoutBoundsMakesNoBand)
{
    viewer_test::BareApplication app;

    Band inactive(0);
    inactive.drag({10, 10}, {80, 90});
    EXPECT_EQ(inactive.corners(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(inactive.emitted, "");
    EXPECT_EQ(inactive.target.mouseEvents, 0);
    inactive.handler.activate();
    inactive.drag({10, 10}, {80, 90});
    EXPECT_TRUE(inactive.handler.isActive());

    // Bounds never set: everything is clipped to (0, 0).
    Band unbounded(1, 0);
    unbounded.drag({50, 50}, {80, 90});
    EXPECT_EQ(unbounded.corners(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(unbounded.emitted, "CCNC");

    // Corners are taken only while a band is shown.
    Band band;
    band.handler.setCoordinates(1, 2, 3, 4);
    EXPECT_EQ(band.corners(), (std::array<int, 4>{0, 0, 0, 0}));
    band.drag({20, 20}, {120, 120});
    band.handler.setCoordinates(90, 80, 30, 40);
    EXPECT_EQ(band.corners(), (std::array<int, 4>{30, 40, 90, 80}));
    band.handler.clear();
    EXPECT_FALSE(band.handler.isActive());
    EXPECT_EQ(band.corners(), (std::array<int, 4>{0, 0, 0, 0}));
}

// The band drawn over a white picture, as a set of red pixels.
std::vector<QPoint> redPixels(const Band& band)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    band.handler.draw(&painter);
    painter.end();
    std::vector<QPoint> red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) red.emplace_back(x, y);
            else EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    return red;
}

// The pixels of a w x h outline at (left, top) and of 6 x 6 squares at the given corners.
std::vector<QPoint> expected(int left, int top, int w, int h, const std::vector<QPoint>& handles)
{
    std::vector<QPoint> points;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            bool on = x == left || x == left + w - 1 || y == top || y == top + h - 1;
            for (const QPoint& c : handles) on = on || (x >= c.x() && x < c.x() + 6 && y >= c.y() && y < c.y() + 6);
            if (on) points.emplace_back(x, y);
        }
    return points;
}

TEST(ZoomHandler, DrawsTheOutlineAndHandlesInsideTheBand)
{
    viewer_test::BareApplication app;

    Band small;
    small.drag({10, 10}, {30, 40});  // 20 x 30: too narrow for handles
    EXPECT_EQ(redPixels(small), expected(10, 10, 20, 30, {}));

    Band large;
    large.drag({10, 10}, {31, 31});  // 21 x 21: all eight, the halves at 10 + 10 - 3
    EXPECT_EQ(redPixels(large), expected(10, 10, 21, 21,
                                         {{10, 10}, {17, 10}, {25, 10}, {10, 17}, {25, 17}, {10, 25}, {17, 25}, {25, 25}}));

    // While the band is being dragged out, no handles.
    Band dragging;
    QTest::mousePress(&dragging.target, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(&dragging.target, {40, 40});
    EXPECT_EQ(redPixels(dragging), expected(10, 10, 30, 30, {}));

    Band inactive(0);
    EXPECT_TRUE(redPixels(inactive).empty());
}

}  // namespace

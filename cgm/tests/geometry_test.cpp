// The VDC-to-device mapping and the plane geometry of arcs: values worked out by hand.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/geometry/angles.h"
#include "cgm/geometry/map.h"
#include "cgm/state/cgm.h"

namespace {

using cgm::VIEWPORT;
using cgm::XFORM;

// Maps the points in place as (x, y) pairs, using the same buffer as source and destination, so an
// odd trailing value is not mapped.
std::vector<float> Map(const XFORM& xform, std::vector<float> points)
{
    cgm::xForm(points.data(), points.data(), static_cast<int>(points.size() / 2), &xform);
    return points;
}

// GetMap reports problems on stdout. Unless the caller asks for the text, any output fails the
// test, so a mapping that warns cannot pass unnoticed.
XFORM Build(std::vector<float> vdc, VIEWPORT viewport, std::string* out = nullptr)
{
    XFORM xform{};
    testing::internal::CaptureStdout();
    cgm::GetMap(vdc.data(), &xform, &viewport);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (out) *out = printed;
    else EXPECT_EQ(printed, "");
    return xform;
}

TEST(GetMap, FitFillAndMirror)
{
    const VIEWPORT fit{{0, 0, 400, 400}, 400, 400, 1, -1, 1, 0};
    XFORM xform = Build({0, 0, 100, 50}, fit);
    // The fit case keeps the aspect ratio and takes the smaller scale: min(400/100, 400/50) = 4.
    // With the flip, y 0 goes to 400 and y 50 goes to 400 − 50·4 = 200.
    EXPECT_EQ(xform.xScale, 4);
    EXPECT_EQ(xform.yScale, 4);
    EXPECT_EQ(Map(xform, {0, 0, 100, 50}), (std::vector<float>{0, 400, 400, 200}));

    VIEWPORT fill = fit;
    fill.fill = 1;
    xform = Build({0, 0, 100, 50}, fill);
    // Fill takes the larger scale, max(4, 8) = 8. So the point (50, 25) already reaches the far
    // corner (400, 200).
    EXPECT_EQ(xform.xScale, 8);
    EXPECT_EQ(xform.yScale, 8);
    EXPECT_EQ(Map(xform, {0, 0, 50, 25}), (std::vector<float>{0, 400, 400, 200}));

    // A first x above the second runs right to left.
    xform = Build({100, 0, 0, 50}, fit);
    EXPECT_EQ(xform.xMirror, 1);
    EXPECT_EQ(xform.yMirror, 0);
    // x runs from 100 down to 0 over 400 pixels. So x 100 goes to 0, x 0 goes to 400, and x 25
    // goes to (100 − 25)·4 = 300.
    EXPECT_EQ(Map(xform, {100, 0, 0, 0, 25, 50}), (std::vector<float>{0, 400, 400, 400, 300, 200}));

    // Without keep-aspect each axis fills its span; without the flip y grows upwards from the
    // device rectangle's smaller y.
    xform = Build({0, 0, 100, 50}, {{10, 20, 210, 120}, 400, 400, 0, -1, 0, 0});
    // Each axis is scaled on its own: 200/100 = 2 and 100/50 = 2. Both are offset by the
    // rectangle's corner (10, 20).
    EXPECT_EQ(xform.xScale, 2);
    EXPECT_EQ(xform.yScale, 2);
    EXPECT_EQ(Map(xform, {0, 0, 100, 50}), (std::vector<float>{10, 20, 210, 120}));

    // One length through the x scale.
    const float lengths[2] = {2.5f, -1};
    float scaled[2];
    // Lengths are multiplied by the x scale, 2, and keep their sign: 2.5 becomes 5 and −1 becomes
    // −2.
    cgm::xFormScale(lengths, scaled, 2, &xform);
    EXPECT_EQ(scaled[0], 5);
    EXPECT_EQ(scaled[1], -2);
    cgm::CGM state{};
    state.xform = xform;
    // Takes the scale from the xform held in a CGM state, which gives the same result as the
    // direct call.
    cgm::xFormScaleCgmPtr(lengths, scaled, 1, &state);
    EXPECT_EQ(scaled[0], 5);
}

TEST(GetMap, ZeroSpansStayFinite)
{
    std::string out;
    XFORM xform = Build({5, 0, 5, 0}, {{0, 0, 100, 100}, 100, 100, 1, -1, 0, 0}, &out);
    EXPECT_EQ(out, "%YQB-E-VDC, VdcExtent has zero width.\n%YQB-E-VDC, VdcExtent has zero height.\n");
    // A zero VDC span is replaced by 0.00001, so the scale is 100 / 0.00001 = 1e7 rather than
    // infinite.
    EXPECT_FLOAT_EQ(static_cast<float>(xform.xScale), 100 / 0.00001f);

    // A device rectangle of no width or height counts as one pixel, so that the reverse mapping
    // has something to divide by.
    xform = Build({0, 0, 100, 100}, {{7, 0, 7, 0}, 100, 100, 1, -1, 0, 0});
    // A device span of one pixel over 100 VDC units gives a scale of 1/100 = 0.01.
    EXPECT_FLOAT_EQ(static_cast<float>(xform.xScale), 0.01f);
    EXPECT_FLOAT_EQ(static_cast<float>(xform.yScale), 0.01f);
    float p[2] = {7, 0};  // VDC (0, 0) on the flipped device
    cgm::xFormReverse(p, p, 1, &xform);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
}

TEST(GetMap, ReverseUndoesForward)
{
    const struct {
        const char* name;
        std::vector<float> vdc;
        VIEWPORT viewport;
    } cases[] = {
        {"upright, flipped, fit", {0, 0, 1000, 700}, {{0, 0, 640, 480}, 480, 480, 1, -1, 1, 0}},
        {"x mirrored", {1000, 0, 0, 700}, {{0, 0, 640, 480}, 480, 480, 1, -1, 1, 0}},
        {"y mirrored, no flip", {0, 700, 1000, 0}, {{0, 0, 640, 480}, 480, 480, 0, -1, 1, 0}},
        {"both mirrored, fill", {-3, 2, -9, -1.5f}, {{640, 480, 3, 7}, 500, 500, 1, -1, 1, 1}},
        {"two scales", {0.125f, 0.25f, 0.75f, 0.5f}, {{10, 10, 811, 333}, 400, 400, 1, -1, 0, 0}},
    };
    // The points lie both inside and outside the VDC extent, including negative and very large
    // values. This checks the mapping as a whole and not only the corners.
    const std::vector<float> points = {0, 0, 1000, 700, 123.25f, -45.5f, 0.3f, 0.45f, -7, 1e4f};
    for (const auto& c : cases) {
        const XFORM xform = Build(c.vdc, c.viewport);
        std::vector<float> back = Map(xform, points);
        cgm::xFormReverse(back.data(), back.data(), static_cast<int>(back.size() / 2), &xform);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(back[i], points[i], 1e-6 * (std::fabs(points[i]) + 1e4 / xform.xScale)) << c.name << " " << i;
    }
}

TEST(Angles, DirectionsOfVectors)
{
    const struct {
        float x, y, degrees;
    } cases[] = {{0, -5, 270}, {-1, 0, 180}, {0, 3, 90}, {2, 0, 0}, {1, 1, 45}, {1, -1, 315}, {-2, 2, 135}};
    for (const auto& c : cases) {
        float degrees, radians;
        cgm::GetAngle(0, 0, c.x, c.y, &degrees);
        cgm::GetAngleRadians(0, 0, c.x, c.y, &radians);
        EXPECT_FLOAT_EQ(degrees, c.degrees) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(radians, c.degrees * static_cast<float>(M_PI) / 180) << c.x << "," << c.y;
    }
    // A direction a hair below the x axis is just under a whole turn, never the whole turn.
    float degrees;
    cgm::GetAngle(0, 0, 1, -1e-30f, &degrees);
    EXPECT_GE(degrees, 0);
    EXPECT_LT(degrees, 360);
}

TEST(Angles, SweepsAndTheirDirection)
{
    const struct {
        float a1, a2, a3;
        int clockwise;
    } turns[] = {{0, 270, 180, 1}, {0, 90, 180, 0}, {350, 10, 30, 0}, {10, 350, 330, 1}, {0, 0, 90, -1}, {45, 90, 45, -1}};
    for (const auto& t : turns) EXPECT_EQ(cgm::IsClockwise(t.a1, t.a2, t.a3), t.clockwise) << t.a1 << " " << t.a2 << " " << t.a3;

    const struct {
        float a, b;
        int clockwise;
        float sweep;
    } sweeps[] = {{0, 180, 1, -180}, {0, 180, 0, 180}, {270, 90, 0, 180}, {30, 10, 1, -20}, {10, 30, 1, -340}, {30, 10, 0, 340}};
    for (const auto& s : sweeps) EXPECT_EQ(cgm::DiffAngle(s.a, s.b, s.clockwise), s.sweep) << s.a << " " << s.b;
}

TEST(Angles, CircleThroughThreePoints)
{
    const struct {
        float p[6];
        float cx, cy, r;
        int collinear;
    } cases[] = {
        {{1, 0, 0, 1, -1, 0}, 0, 0, 1, 0},
        {{5, 5, 5, 7, 6, 6}, 5, 6, 1, 0},         // the first two share x
        {{3, 4, 3, -4, -5, 0}, 0, 0, 5, 0},       // likewise, around the origin
        {{2, 0, 2, 5, 2, 9}, 0, 0, 0, 1},         // a vertical line
        {{0, 1, 4, 1, 9, 1}, 0, 0, 0, 1},         // a horizontal one
        {{0, 0, 1, 2, 2, 4}, 0, 0, 0, 1},         // a slanted one
        {{1, 1, 1, 1, 3, 3}, 0, 0, 0, 0},         // two equal points: no circle either
    };
    for (const auto& c : cases) {
        const float* p = c.p;
        // Three distinct points on a line count as collinear. Two equal points do not, even though
        // they give no circle either.
        EXPECT_EQ(cgm::Collinear(p[0], p[1], p[2], p[3], p[4], p[5]), c.collinear) << p[0] << "," << p[1];
        float cx = -1, cy = -1, r = -1;
        cgm::GetArcValues(p[0], p[1], p[2], p[3], p[4], p[5], &cx, &cy, &r);
        EXPECT_FLOAT_EQ(cx, c.cx) << p[0] << "," << p[1];
        EXPECT_FLOAT_EQ(cy, c.cy) << p[0] << "," << p[1];
        EXPECT_FLOAT_EQ(r, c.r) << p[0] << "," << p[1];
    }
}

}  // namespace

// Ellipse stroking and the exact box of an ellipse: point counts, where arcs end, the step of the
// general path, degenerate input, and boxes holding every stroked point.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/geometry/angle_record.h"
#include "cgm/geometry/ellipse.h"

namespace {

struct Stroke {
    std::vector<float> p;  // x, y pairs
    std::string out;       // standard output
    int n() const { return static_cast<int>(p.size() / 2); }
    float x(int i) const { return p[2 * i]; }
    float y(int i) const { return p[2 * i + 1]; }
};

// c, d1, d2, start and end vectors as x, y pairs.
Stroke StrokeOf(std::vector<float> v, int closure, float tolerance = 10)
{
    Stroke s;
    s.p.resize(2 * cgm::kMaxEllipsePoints + 8);
    testing::internal::CaptureStdout();
    const int n = cgm::StrokeEllipse(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], closure, s.p.data(),
                                     tolerance);
    s.out = testing::internal::GetCapturedStdout();
    s.p.resize(2 * static_cast<std::size_t>(n));
    return s;
}

// The direction of point i seen from (cx, cy) is the direction of (vx, vy).
void ExpectOnRay(const Stroke& s, int i, float cx, float cy, double vx, double vy)
{
    EXPECT_NEAR(std::atan2(s.y(i) - cy, s.x(i) - cx), std::atan2(vy, vx), 1e-6) << "point " << i;
}

TEST(StrokeEllipse, AxisAlignedCounts)
{
    // A whole ellipse: 360 one-degree steps and the closing point, whatever the closure asked.
    for (int closure : {-1, 0, 1}) {
        const Stroke whole = StrokeOf({0, 0, 100, 0, 0, 50, 1, 0, 1, 0}, closure);
        ASSERT_EQ(whole.n(), 361);
        EXPECT_EQ(whole.x(360), whole.x(0));
        EXPECT_EQ(whole.y(360), whole.y(0));
        EXPECT_FLOAT_EQ(whole.x(0), 100);
        EXPECT_NEAR(whole.x(90), 0, 1e-4);
        EXPECT_FLOAT_EQ(whole.y(90), 50);
    }

    // A quarter arc to the direction (1, 1): 45 steps and the end itself, on the end ray.
    const Stroke open = StrokeOf({0, 0, 100, 0, 0, 50, 1, 0, 1, 1}, -1);
    ASSERT_EQ(open.n(), 46);
    const double corner = 1 / std::sqrt(1e-4 + 4e-4);  // where y = x meets the ellipse
    EXPECT_NEAR(open.x(45), corner, 1e-3);
    EXPECT_NEAR(open.y(45), corner, 1e-3);
    const Stroke chord = StrokeOf({0, 0, 100, 0, 0, 50, 1, 0, 1, 1}, 1);
    const Stroke pie = StrokeOf({0, 0, 100, 0, 0, 50, 1, 0, 1, 1}, 0);
    ASSERT_EQ(chord.n(), open.n() + 1);
    ASSERT_EQ(pie.n(), open.n() + 2);
    EXPECT_EQ(std::vector<float>(pie.p.end() - 4, pie.p.end()), (std::vector<float>{0, 0, 100, 0}));

    // Half a degree: the start and the end.
    const double half = 0.5 * M_PI / 180;
    const Stroke tiny = StrokeOf({10, 20, 110, 20, 10, 70, 1, 0, static_cast<float>(std::cos(half)), static_cast<float>(std::sin(half))}, -1);
    ASSERT_EQ(tiny.n(), 2);
    EXPECT_FLOAT_EQ(tiny.x(0), 110);
    ExpectOnRay(tiny, 1, 10, 20, std::cos(half), std::sin(half));

    // The second diameter clockwise of the first: from (1, 0) to (0, 1) the long way round.
    const Stroke clockwise = StrokeOf({0, 0, 100, 0, 0, -50, 1, 0, 0, 1}, -1);
    ASSERT_EQ(clockwise.n(), 271);
    EXPECT_LT(clockwise.y(1), 0);
    ExpectOnRay(clockwise, 270, 0, 0, 0, 1);
    EXPECT_NEAR(clockwise.y(270), 50, 1e-4);
}

TEST(StrokeEllipse, GeneralPathStep)
{
    // The ellipse x^2 / 1000^2 + y^2 / 400^2 = 1 through conjugate diameters 30 degrees round.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const Stroke e = StrokeOf({0, 0, static_cast<float>(1000 * c), static_cast<float>(400 * s), static_cast<float>(-1000 * s),
                          static_cast<float>(400 * c), 1, 0, 1, 0},
                         -1);
    const double step = std::atan(10.0 / 1010);  // about tolerance / semi-axis
    EXPECT_NEAR(step, 0.0099, 0.0001);
    ASSERT_EQ(e.n(), static_cast<int>(std::ceil(2 * M_PI / step)) + 1);
    for (int i = 0; i < e.n(); ++i) EXPECT_NEAR(std::hypot(e.x(i) / 1000.0, e.y(i) / 400.0), 1, 1e-6) << i;
    for (int i = 1; i + 1 < e.n(); ++i) {
        double d = std::atan2(e.y(i) / 400.0, e.x(i) / 1000.0) - std::atan2(e.y(i - 1) / 400.0, e.x(i - 1) / 1000.0);
        if (d < 0) d += 2 * M_PI;
        ASSERT_NEAR(d, step, 1e-5) << i;
    }
    EXPECT_EQ(e.x(e.n() - 1), e.x(0));
    EXPECT_EQ(e.y(e.n() - 1), e.y(0));

    // The whole ellipse by the general path, whatever its diameters.
    std::vector<float> whole(2 * cgm::kMaxEllipsePoints);
    EXPECT_EQ(cgm::newellipse_(0, 0, 1000, 0, 0, 400, whole.data(), 10), e.n());
    EXPECT_FLOAT_EQ(whole[0], 1000);
}

TEST(StrokeEllipse, LargeEllipseStrokedToItsEnd)
{
    // Semi-axes of 10^7: a step of tolerance / A would need six million points.
    const Stroke whole = StrokeOf({0, 0, 1e7f, 0, 3e6f, 4e6f, 1, 0, 1, 0}, -1);
    ASSERT_LE(whole.n(), cgm::kMaxEllipsePoints);
    ASSERT_GT(whole.n(), 30000);
    EXPECT_EQ(whole.x(whole.n() - 1), whole.x(0));
    EXPECT_EQ(whole.y(whole.n() - 1), whole.y(0));

    // A pie of it: the arc ends on its end vector, then the centre; the limit holds the centre.
    const Stroke pie = StrokeOf({5, 5, 1e7f + 5, 5, 3e6f + 5, 4e6f + 5, 1, 0, -1, -1}, 0);
    ASSERT_LE(pie.n(), cgm::kMaxEllipsePoints);
    EXPECT_EQ(pie.x(pie.n() - 1), 5);
    EXPECT_EQ(pie.y(pie.n() - 1), 5);
    ExpectOnRay(pie, pie.n() - 2, 5, 5, -1, -1);
}

TEST(StrokeEllipse, DegenerateInput)
{
    Stroke s = StrokeOf({0, 0, 5, 5, 10, 10, 1, 0, 1, 0}, -1);
    EXPECT_EQ(s.n(), 0);
    EXPECT_EQ(s.out, "Ellipse points are collinear\n");
    s = StrokeOf({0, 0, 0, 0, 3, 4, 1, 0, 1, 0}, -1);
    EXPECT_EQ(s.n(), 0);
    EXPECT_EQ(s.out, "Ellipse axes must be non-zero length\n");
}

TEST(StrokeEllipse, ParametricAngleAndAngleRecords)
{
    EXPECT_FLOAT_EQ(cgm::EllPar(M_PI / 4, 2, 1), std::atan(2.0));
    EXPECT_FLOAT_EQ(cgm::EllPar(3 * M_PI / 4, 2, 1), M_PI - std::atan(2.0));
    EXPECT_FLOAT_EQ(cgm::EllPar(-M_PI / 4, 2, 1), 2 * M_PI - std::atan(2.0));
    EXPECT_FLOAT_EQ(cgm::EllPar(M_PI, 2, 1), M_PI);

    cgm::Angle a, b, sum, difference;
    cgm::init_angle(&a, 3, 4);
    EXPECT_EQ(a.r, 5);
    EXPECT_EQ(a.t, 0.75);
    EXPECT_EQ(a.sine, 0.6);
    EXPECT_EQ(a.cosine, 0.8);
    cgm::init_angle(&b, 4, -3);  // a quarter turn further
    cgm::add_angle(&a, &b, &sum);
    EXPECT_NEAR(sum.theta, std::atan2(3.0, 4.0) + std::atan2(4.0, -3.0), 1e-12);
    cgm::sub_angle(&a, &b, &difference);
    EXPECT_NEAR(difference.theta, 3 * M_PI / 2, 1e-12);
    cgm::init_angle(&b, 1, 0);
    EXPECT_EQ(b.t, -1e10);
    cgm::init_angle(&b, -1, 0);
    EXPECT_EQ(b.t, 1e10);
    cgm::Angle x, from, to;
    cgm::init_angle(&from, 0, 1);
    cgm::init_angle(&to, 1, 0);
    cgm::init_angle(&x, 1, 1);
    EXPECT_EQ(cgm::within(&x, &from, &to), 1);
    cgm::init_angle(&x, -1, 1);
    EXPECT_EQ(cgm::within(&x, &from, &to), 0);
    cgm::copyAngle(&x, &a);
    EXPECT_EQ(x.theta, a.theta);
    EXPECT_DOUBLE_EQ(cgm::get_angle(1, 0), M_PI);
    EXPECT_DOUBLE_EQ(cgm::get_angle(-1, 0), 0);
}

// Every point of every stroking lies in the box: random ellipses, axis-aligned, turned with
// perpendicular diameters and sheared, in integer and in real VDC, whole and as arcs of each
// closure, stroked with several tolerances.
TEST(EllipseBox, HoldsEveryStrokedPoint)
{
    std::mt19937 random(27);
    std::vector<float> out(2 * cgm::kMaxEllipsePoints);
    for (int k = 0; k < 150; ++k) {
        const bool integer = k % 2 == 0;
        const double scale = integer ? 5000 : 1;
        auto coordinate = [&](double range) {
            const double v = std::uniform_real_distribution<double>(-range, range)(random);
            return static_cast<float>(integer ? std::round(v) : v);
        };
        const float cx = coordinate(scale), cy = coordinate(scale);
        float px = coordinate(scale / 2), py = coordinate(scale / 2), qx = coordinate(scale / 2), qy = coordinate(scale / 2);
        if (k % 6 < 2) py = 0, qx = 0;                     // principal axes along x and y
        else if (k % 6 < 4) qx = -py, qy = px;              // perpendicular, turned
        const float c[2] = {cx, cy}, d1[2] = {cx + px, cy + py}, d2[2] = {cx + qx, cy + qy};
        const float s[2] = {coordinate(1), coordinate(1)}, e[2] = {coordinate(1), coordinate(1)};
        const bool whole = k % 5 == 0;
        const int closure = k % 3 - 1;
        float box[4];
        cgm::EllipseBox(c, d1, d2, whole ? nullptr : s, whole ? nullptr : e, closure, box);
        for (float tolerance : {10.0f, 0.2f}) {
            const float* sv = whole ? c : s;
            const float* ev = whole ? c : e;
            testing::internal::CaptureStdout();
            const int n = cgm::StrokeEllipse(cx, cy, d1[0], d1[1], d2[0], d2[1], whole ? 1 : sv[0], whole ? 0 : sv[1],
                                             whole ? 1 : ev[0], whole ? 0 : ev[1], closure, out.data(),
                                             static_cast<float>(tolerance * scale / 5000));
            testing::internal::GetCapturedStdout();
            for (int i = 0; i < n; ++i) {
                ASSERT_GE(out[2 * i], box[0]) << "ellipse " << k << " point " << i;
                ASSERT_GE(out[2 * i + 1], box[1]) << "ellipse " << k << " point " << i;
                ASSERT_LE(out[2 * i], box[2]) << "ellipse " << k << " point " << i;
                ASSERT_LE(out[2 * i + 1], box[3]) << "ellipse " << k << " point " << i;
            }
        }
    }
}

TEST(EllipseBox, TightAroundTheCurve)
{
    // The whole ellipse of semi-axes 100 and 50 around (10, 20); an arc of its first quadrant; the
    // pie of that arc, which takes the centre; the arc the other way round (second diameter
    // clockwise), which is three quadrants.
    const float c[2] = {10, 20}, d1[2] = {110, 20}, d2[2] = {10, 70}, d2cw[2] = {10, -30};
    const float s[2] = {1, 0}, e[2] = {0, 1};
    const struct {
        const float* d2;
        const float *s, *e;
        int closure;
        float box[4];
    } cases[] = {
        {d2, nullptr, nullptr, -1, {-90, -30, 110, 70}},
        {d2, s, e, -1, {10, 20, 110, 70}},
        {d2, e, s, 1, {-90, -30, 110, 70}},
        {d2, s, e, 0, {10, 20, 110, 70}},
        {d2cw, s, e, -1, {-90, -30, 110, 70}},
    };
    for (const auto& t : cases) {
        float box[4];
        cgm::EllipseBox(c, d1, t.d2, t.s, t.e, t.closure, box);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], t.box[k], 1e-4) << &t - cases << " " << k;
    }
    // A sheared ellipse: half extents sqrt(Px^2 + Qx^2) and sqrt(Py^2 + Qy^2).
    const float sd1[2] = {3, 4}, sd2[2] = {5, 0}, origin[2] = {0, 0};
    float box[4];
    cgm::EllipseBox(origin, sd1, sd2, nullptr, nullptr, -1, box);
    EXPECT_NEAR(box[2], std::sqrt(34.0), 1e-5);
    EXPECT_NEAR(box[3], 4, 1e-5);
    EXPECT_NEAR(box[0], -std::sqrt(34.0), 1e-5);
}

}  // namespace

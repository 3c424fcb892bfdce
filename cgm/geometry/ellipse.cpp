#include "cgm/geometry/ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "cgm/geometry/angle_record.h"
#include "cgm/geometry/angles.h"

namespace cgm {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegree = kPi / 180;

// Steps of size `step` that a sweep needs before its end point; at least 1, at most `limit`.
// A last step within rounding of the end is no step: the end point is written anyway.
int StepsBefore(double sweep, double step, int limit)
{
    const double steps = std::ceil(sweep / step - 1e-9);
    if (!(steps >= 1)) return 1;  // NaN too
    return steps >= limit ? limit : static_cast<int>(steps);
}

double InTurn(double t)
{
    t = std::fmod(t, kTwoPi);
    return t < 0 ? t + kTwoPi : t;
}

// The direction of a vector in [0, 2 pi), exact along the axes, in double precision: the points
// of an arc must lie on the curve and end on its end vector to the last bits.
double Direction(double x, double y)
{
    if (x == 0) return y > 0 ? kPi / 2 : 3 * kPi / 2;
    if (y == 0) return x > 0 ? 0 : kPi;
    return InTurn(std::atan2(y, x));
}

double ParametricAngle(double t, double a, double b)
{
    if (t < 0) t += kTwoPi;
    if (t == kPi / 2 || t == kPi || t == 3 * kPi / 2 || t == kTwoPi) return t;
    double p = std::atan((a / b) * std::tan(t));
    if (t > kPi / 2 && t < 3 * kPi / 2) p += kPi;
    else if (t > 3 * kPi / 2 && t < kTwoPi) p += kTwoPi;
    return p;
}

struct Writer {
    float* out;
    int n = 0;
    void put(double x, double y)
    {
        out[2 * n] = static_cast<float>(x);
        out[2 * n + 1] = static_cast<float>(y);
        ++n;
    }
    void closure(int type, double cx, double cy)
    {
        if (type == 0) put(cx, cy);
        if (type == 0 || type == 1) put(out[0], out[1]);
    }
};

// Principal axes (d1 - c perpendicular to d2 - c): one-degree steps in geometric angle.
int AxisAligned(double cx, double cy, double px, double py, double qx, double qy, double sx, double sy, double ex,
                double ey, int closure, float* out)
{
    const double a = std::hypot(px, py), b = std::hypot(qx, qy);
    if (a == 0 || b == 0) {
        std::printf("Ellipse axes must be non-zero length\n");
        return 0;
    }
    const double ts = Direction(sx, sy), te = Direction(ex, ey), rot = Direction(px, py);
    const double turn = rot - Direction(qx, qy);
    const int direction = (turn > 0 && turn < kPi) || turn < -kPi ? -1 : 1;
    double sweep = direction == 1 ? te - ts : ts - te;
    if (sweep <= 0) sweep += kTwoPi;
    const bool wholeTurn = sweep >= kTwoPi;
    const double cr = px / a, sr = py / a;
    Writer w{out};
    auto point = [&](double t) {
        const double p = ParametricAngle(InTurn(t - rot), a, b);
        const double u = a * std::cos(p), v = b * std::sin(p);
        w.put(cx + u * cr - v * sr, cy + u * sr + v * cr);
    };
    const int steps = wholeTurn ? 360 : StepsBefore(sweep, kDegree, 359);
    for (int i = 0; i < steps; ++i) point(ts + direction * i * kDegree);
    if (wholeTurn) {
        // The end is the first point again: the closing point, or the last of an open turn.
        w.closure(closure == 0 ? 0 : 1, cx, cy);
    } else {
        point(te);
        w.closure(closure, cx, cy);
    }
    return w.n;
}

// The angular step for a chord error of about `tolerance`: the angle of (1 / (A / tolerance + 1), 1).
double ToleranceStep(double A, double tolerance)
{
    if (!(tolerance > 0)) return 0;
    Angle step;
    init_angle(&step, 1 / (A / tolerance + 1), 1);
    return step.theta;
}

}  // namespace

float EllPar(float angle, float a, float b) { return static_cast<float>(ParametricAngle(angle, a, b)); }

int getArc(float* out, double cx, double cy, double A, double B, const Angle* theta, const Angle* start,
           const Angle* end, int direction, double tolerance, int closure)
{
    Angle from, to;
    sub_angle(start, theta, &from);
    sub_angle(end, theta, &to);
    if (direction == -1) std::swap(from, to);
    const double ps = from.theta, pe = to.theta;
    const double sweep = pe > ps ? pe - ps : pe - ps + kTwoPi;
    const int limit = closure == 0 || closure == 1 ? kMaxEllipsePoints - 1 : kMaxEllipsePoints;
    // Never more points than the limit: the step grows instead, so the whole sweep is stroked.
    const double step = std::max(ToleranceStep(A, tolerance), sweep / (limit - 1));
    const int steps = StepsBefore(sweep, step, limit - 1);
    const double ct = theta->cosine, st = theta->sine;
    Writer w{out};
    auto point = [&](double p) {
        const double u = A * std::cos(p), v = B * std::sin(p);
        w.put(cx + u * ct - v * st, cy + v * ct + u * st);
    };
    for (int i = 0; i < steps; ++i) point(ps + i * step);
    point(pe);
    // A whole turn already ends on its first point.
    if (closure == 0) w.put(cx, cy);
    else if (closure == 1 && sweep < kTwoPi) w.put(out[0], out[1]);
    return w.n;
}

int newellipsearc_(float cx, float cy, float d1x, float d1y, float d2x, float d2y, float sx, float sy, float ex,
                   float ey, int closure, float* out, float tolerance)
{
    const double px = double(d1x) - cx, py = double(d1y) - cy, qx = double(d2x) - cx, qy = double(d2y) - cy;
    const double S = (px * px + py * py + qx * qx + qy * qy) / 2;
    const double D = qx * py - qy * px;
    // S^2 - D^2 just below 0 from rounding is 0; B from A B = |D| keeps a flat ellipse exact.
    const double R = std::sqrt(std::max((S - std::fabs(D)) * (S + std::fabs(D)), 0.0));
    const double A = std::sqrt(S + R), B = A > 0 ? std::fabs(D) / A : 0;
    const double y = 2 * (px * py + qx * qy), x = px * px + qx * qx - py * py - qy * qy;
    const double rotation = x == 0 && y == 0 ? 0 : std::atan2(y, x) / 2;
    const double d = get_angle(px, py) - get_angle(qx, qy);
    const int direction = (d > 0 && d < kPi) || d < -kPi ? -1 : 1;

    Angle theta, onAxes, start, end;
    init_angle(&theta, std::sin(rotation), std::cos(rotation));
    const double ct = theta.cosine, st = theta.sine;
    init_angle(&onAxes, A * (sy * ct - sx * st), B * (sx * ct + sy * st));
    add_angle(&onAxes, &theta, &start);
    init_angle(&onAxes, A * (ey * ct - ex * st), B * (ex * ct + ey * st));
    add_angle(&onAxes, &theta, &end);
    return getArc(out, cx, cy, A, B, &theta, &start, &end, direction, tolerance, closure);
}

int newellipse_(float cx, float cy, float d1x, float d1y, float d2x, float d2y, float* out, float tolerance)
{
    return newellipsearc_(cx, cy, d1x, d1y, d2x, d2y, 1, 0, 1, 0, 1, out, tolerance);
}

int StrokeEllipse(float cx, float cy, float d1x, float d1y, float d2x, float d2y, float sx, float sy, float ex,
                  float ey, int closure, float* out, float tolerance)
{
    if (Collinear(cx, cy, d1x, d1y, d2x, d2y)) {
        std::printf("Ellipse points are collinear\n");
        return 0;
    }
    if (sx == ex && sy == ey) closure = 1;
    const double px = double(d1x) - cx, py = double(d1y) - cy, qx = double(d2x) - cx, qy = double(d2y) - cy;
    if (px * qx + py * qy != 0.0)
        return newellipsearc_(cx, cy, d1x, d1y, d2x, d2y, sx, sy, ex, ey, closure, out, tolerance);
    return AxisAligned(cx, cy, px, py, qx, qy, sx, sy, ex, ey, closure, out);
}

int ClosureOf(float stored)
{
    if (stored > -1 && stored < 1) return 0;
    if (stored >= 1 && stored < 2) return 1;
    return -1;
}

void EllipseBox(const float c[2], const float d1[2], const float d2[2], const float* s, const float* e, int closure,
                float box[4])
{
    const double cx = c[0], cy = c[1];
    const double px = d1[0] - cx, py = d1[1] - cy, qx = d2[0] - cx, qy = d2[1] - cy;
    // Half extents of the whole ellipse, reached at the angles where x or y turns.
    const double hx = std::hypot(px, qx), hy = std::hypot(py, qy);
    double lo[2] = {cx - hx, cy - hy}, hi[2] = {cx + hx, cy + hy};
    const double cross = px * qy - py * qx;
    // Equal vectors stroke the whole ellipse; a zero vector has no direction to start or end at,
    // so its arc may be any part of the curve.
    const bool whole = !s || !e || (s[0] == e[0] && s[1] == e[1]) || (s[0] == 0 && s[1] == 0) ||
                       (e[0] == 0 && e[1] == 0) || cross == 0;
    if (!whole) {
        // The point the vector v points at is P cos t + Q sin t with (cos t, sin t) along the
        // coordinates of v on P and Q; the arc runs from P towards Q, so t grows from start to end.
        const double sign = cross > 0 ? 1 : -1;
        auto parameter = [&](double vx, double vy) {
            return InTurn(std::atan2(sign * (px * vy - py * vx), sign * (vx * qy - vy * qx)));
        };
        const double ts = parameter(s[0], s[1]);
        double sweep = InTurn(parameter(e[0], e[1]) - ts);
        if (sweep == 0) sweep = kTwoPi;
        lo[0] = lo[1] = HUGE_VAL;
        hi[0] = hi[1] = -HUGE_VAL;
        auto take = [&](double x, double y) {
            lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
            lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
        };
        auto at = [&](double t) { take(cx + px * std::cos(t) + qx * std::sin(t), cy + py * std::cos(t) + qy * std::sin(t)); };
        at(ts);
        at(ts + sweep);
        const double turns[4] = {std::atan2(qx, px), std::atan2(qx, px) + kPi, std::atan2(qy, py), std::atan2(qy, py) + kPi};
        for (double t : turns)
            if (InTurn(t - ts) <= sweep) at(t);
        if (closure == 0) take(cx, cy);
    }
    // Rounding of any stroking stays far inside this margin; the box is then rounded outwards.
    const double margin = 1e-9 * (std::max(std::fabs(cx), std::fabs(cy)) + std::max(hx, hy));
    for (int k = 0; k < 2; ++k) {
        const float a = static_cast<float>(lo[k] - margin), b = static_cast<float>(hi[k] + margin);
        box[k] = a > lo[k] - margin ? std::nextafter(a, -HUGE_VALF) : a;
        box[k + 2] = b < hi[k] + margin ? std::nextafter(b, HUGE_VALF) : b;
    }
}

}  // namespace cgm

/*
 * Derives an Angle from an unnormalised pair with init_angle, and combines angles only through
 * their unit sine and cosine: add_angle and sub_angle apply the angle-addition formulas and refill
 * the result through init_angle. within therefore tests the sines of two differences, not theta
 * ranges: x = 90°, a = 0°, b = 180° gives 1.
 */
#include "cgm/geometry/angle_record.h"

#include <cmath>
#include <numbers>

namespace cgm {

void init_angle(Angle* angle, double s, double c)
{
    angle->r = std::sqrt(s * s + c * c);
    if (std::fabs(c) <= 0.000001) angle->t = s < 0 ? 1e10 : -1e10;
    else angle->t = s / c;
    angle->sine = angle->r == 0 ? 0 : s / angle->r;
    angle->cosine = angle->r == 0 ? 0 : c / angle->r;
    angle->theta = std::atan2(s, c);
    if (angle->theta < 0) angle->theta += 2 * std::numbers::pi;
    if (angle->theta >= 2 * std::numbers::pi) angle->theta = 0;  // a tiny negative angle
}

void add_angle(const Angle* a, const Angle* b, Angle* out)
{
    init_angle(out, a->sine * b->cosine + a->cosine * b->sine, a->cosine * b->cosine - a->sine * b->sine);
}

void sub_angle(const Angle* a, const Angle* b, Angle* out)
{
    init_angle(out, a->sine * b->cosine - a->cosine * b->sine, a->cosine * b->cosine + a->sine * b->sine);
}

void copyAngle(Angle* to, const Angle* from) { *to = *from; }

int within(const Angle* x, const Angle* a, const Angle* b)
{
    Angle fromA, toB;
    sub_angle(x, a, &fromA);
    sub_angle(b, x, &toB);
    return fromA.sine >= 0 && toB.sine >= 0;
}

double get_angle(double x, double y)
{
    // For example (1, 0) gives pi, and (-1, 0) gives 2 pi, which wraps to 0.
    const double a = std::atan2(y, x) + std::numbers::pi;
    return a >= 2 * std::numbers::pi ? a - 2 * std::numbers::pi : a;
}

}  // namespace cgm

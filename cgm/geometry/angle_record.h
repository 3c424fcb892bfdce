#pragma once
// The angle record of ellipse stroking: an angle kept with its sine and cosine, made from a pair
// (s, c) that need not be normalised.

namespace cgm {

struct Angle {
    double r;        // sqrt(s^2 + c^2)
    double t;        // s / c; +-1e10 when |c| <= 0.000001
    double sine;     // s / r (0 when r is 0)
    double cosine;   // c / r (0 when r is 0)
    double theta;    // atan2(s, c) in [0, 2 pi)
};

void init_angle(Angle* angle, double s, double c);
// The angle a + b, and a - b (from their sines and cosines).
void add_angle(const Angle* a, const Angle* b, Angle* out);
void sub_angle(const Angle* a, const Angle* b, Angle* out);
void copyAngle(Angle* to, const Angle* from);
// 1 when the sines of x - a and of b - x are both 0 or more.
int within(const Angle* x, const Angle* a, const Angle* b);
// atan2(y, x) + pi, in [0, 2 pi).
double get_angle(double x, double y);

}  // namespace cgm

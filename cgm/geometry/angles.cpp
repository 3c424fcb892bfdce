#include "cgm/geometry/angles.h"

#include <cmath>
#include <numbers>

namespace cgm {

namespace {

// One direction as the angle functions give it, in the unit of a full turn `turn`.
double Direction(double x0, double y0, double x1, double y1, double turn)
{
    if (x0 == x1) return y0 < y1 ? turn / 4 : 3 * turn / 4;
    if (y0 == y1) return x0 < x1 ? 0 : turn / 2;
    double a = std::atan2(y1 - y0, x1 - x0) * (turn / (2 * std::numbers::pi));
    if (a < 0) a += turn;
    return a;
}

// The angle as a float in [0, turn): a tiny negative angle plus a turn rounds to the turn itself.
float InTurn(double a, double turn)
{
    const float f = static_cast<float>(a);
    return f >= static_cast<float>(turn) ? 0.0f : f;
}

double Normalized(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

}  // namespace

int Collinear(float x1, float y1, float x2, float y2, float x3, float y3)
{
    if (x1 == x2 || x1 == x3 || x2 == x3 || y1 == y2 || y1 == y3 || y2 == y3)
        return (x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3);
    const float y = y1 + (y2 - y1) / (x2 - x1) * (x3 - x1);
    return y == y3;
}

void GetArcValues(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy, float* r)
{
    *cx = *cy = *r = 0;
    if (Collinear(x1, y1, x2, y2, x3, y3)) return;
    // The determinant form, relative to the first point: any two x may coincide.
    const double bx = double(x2) - x1, by = double(y2) - y1, qx = double(x3) - x1, qy = double(y3) - y1;
    const double d = 2 * (bx * qy - by * qx);
    if (d == 0 || !std::isfinite(d)) return;
    const double b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
    const double ux = (qy * b2 - by * q2) / d, uy = (bx * q2 - qx * b2) / d;
    *cx = static_cast<float>(x1 + ux);
    *cy = static_cast<float>(y1 + uy);
    *r = static_cast<float>(std::sqrt(ux * ux + uy * uy));
}

void GetAngle(float x0, float y0, float x1, float y1, float* degrees)
{
    *degrees = InTurn(Direction(x0, y0, x1, y1, 360.0), 360.0);
}

void GetAngleRadians(float x0, float y0, float x1, float y1, float* radians)
{
    *radians = InTurn(Direction(x0, y0, x1, y1, 2 * std::numbers::pi), 2 * std::numbers::pi);
}

float DiffAngle(float a, float b, int clockwise)
{
    float d = b - a;
    if (clockwise && d > 0) d -= 360.0f;
    if (!clockwise && d < 0) d += 360.0f;
    return d;
}

int IsClockwise(float a1, float a2, float a3)
{
    const double n1 = Normalized(a1), n2 = Normalized(a2), n3 = Normalized(a3);
    if (n1 == n2 || n2 == n3 || n1 == n3) return -1;
    // Clockwise distances from a1; the nearer of a2 and a3 is met first.
    return Normalized(n1 - n2) < Normalized(n1 - n3) ? 1 : 0;
}

}  // namespace cgm

#pragma once
// Ellipses and elliptical arcs given by a centre and the end points of two conjugate diameters:
// stroked into a polyline for the drawing callbacks, and their exact box for the display list.

namespace cgm {

struct Angle;

// Most points StrokeEllipse writes: 32767 on the general path, 362 on the axis-aligned one.
inline constexpr int kMaxEllipsePoints = 32767;

// Parametric angle of the point of an axis-aligned ellipse (semi-axes a along x, b along y) seen
// from the centre at the geometric angle `angle` (radians).
float EllPar(float angle, float a, float b);

// Strokes the ellipse of centre c and conjugate diameter end points d1, d2 from the start vector
// s to the end vector e (equal vectors: the whole ellipse, closed) in the direction from d1 to
// d2; closure -1 open, 0 pie (centre and first point appended), 1 chord (first point appended).
// Writes x, y pairs to out and returns their number; 0 for a degenerate ellipse, with
// "Ellipse points are collinear" or "Ellipse axes must be non-zero length" on standard output.
// Perpendicular diameters step by one degree and end exactly at the end vector; others step by
// about tolerance / major semi-axis (VDC units of chord error), never cutting the sweep short.
int StrokeEllipse(float cx, float cy, float d1x, float d1y, float d2x, float d2y, float sx, float sy, float ex,
                  float ey, int closure, float* out, float tolerance);

// The general path of StrokeEllipse, for any conjugate diameters, and the whole ellipse by it.
int newellipsearc_(float cx, float cy, float d1x, float d1y, float d2x, float d2y, float sx, float sy, float ex,
                   float ey, int closure, float* out, float tolerance);
int newellipse_(float cx, float cy, float d1x, float d1y, float d2x, float d2y, float* out, float tolerance);

// Points of the ellipse of semi-axes A, B whose major axis lies at theta, from the parametric
// angle start to end (exchanged for direction -1), ending exactly at end; then the closure.
int getArc(float* out, double cx, double cy, double A, double B, const Angle* theta, const Angle* start,
           const Angle* end, int direction, double tolerance, int closure);

// The box (x min, y min, x max, y max) of the true curve: the whole ellipse when s and e are
// null or equal, else the arc from s to e and, for closure 0, the centre. It holds every point
// any stroking of the curve gives.
void EllipseBox(const float c[2], const float d1[2], const float d2[2], const float* s, const float* e, int closure,
                float box[4]);

// The closure type an element stored as a float: its integer part, -1 when that is no closure.
int ClosureOf(float stored);

}  // namespace cgm

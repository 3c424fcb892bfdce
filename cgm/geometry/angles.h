#pragma once
// Plane geometry of the arc decoders, the bounding boxes and the drawing callbacks: collinear
// points, the circle through three points, directions of vectors and sweeps between angles.

namespace cgm {

// 1 when the three points lie on one line (floats compared exactly): with all x and all y
// different, the third point is tested on the line through the first two; when two x (or two y)
// coincide, only all three x (or all three y) equal make them collinear.
int Collinear(float x1, float y1, float x2, float y2, float x3, float y3);

// Centre and radius of the circle through three points; collinear (or coincident) points give
// 0, 0, 0.
void GetArcValues(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy, float* r);

// Direction of the vector from (x0, y0) to (x1, y1), counter-clockwise from the positive x axis,
// in [0, 360) degrees or [0, 2 pi) radians; exactly 0, 90, 180 or 270 along the axes.
void GetAngle(float x0, float y0, float x1, float y1, float* degrees);
void GetAngleRadians(float x0, float y0, float x1, float y1, float* radians);

// The sweep from a to b in degrees: b - a, less 360 when clockwise and positive, plus 360 when
// counter-clockwise and negative.
float DiffAngle(float a, float b, int clockwise);

// 1 when, turning clockwise from a1 (degrees), a2 is reached before a3; 0 when that holds turning
// counter-clockwise; -1 when two of the angles are equal.
int IsClockwise(float a1, float a2, float a3);

}  // namespace cgm

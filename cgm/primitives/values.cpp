/*
 * Builds and restores the values records of text and arc GPEs. Set functions compute what a redraw
 * needs from the decoded points and write it into the point area after the element's own points.
 * They also keep a heap copy through yMalloc. Reset functions copy a record back to the same place
 * in DATA after the element is decoded again, adding any translation to positions and arc centres.
 * A text record is two position floats followed by the string and its NUL. An arc record is five
 * floats or two.
 */
#include "cgm/primitives/values.h"

#include <cstring>

#include "cgm/geometry/angles.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

// Floats kept for a 3-point arc (centre x, y, radius, start angle, extent) and for a centre arc
// (start angle, extent).
constexpr int kArcValues = 5, kCentreValues = 2;

// yMalloc's status is passed on unchanged; the bytes are copied only after it succeeded.
int Keep(void** values, const void* from, std::size_t size, char* message)
{
    if (int status = yMalloc(values, static_cast<int>(size), 1, message)) return status;
    std::memcpy(*values, from, size);
    return 0;
}

// Angle of the vector from (x0, y0) to (x1, y1), then passed through OrientAngle with the picture
// state.
float Oriented(const CGM* cgm, float x0, float y0, float x1, float y1)
{
    float a;
    GetAngle(x0, y0, x1, y1, &a);
    OrientAngle(cgm, &a);
    return a;
}

// Centre, radius, start angle and extent of the arc through P[0..5], into out.
void Arc(const float* p, const CGM* cgm, float out[kArcValues])
{
    float cx, cy, r;
    // Centre and radius come from the three points. The angles of start, middle and end around
    // that centre then decide the direction.
    GetArcValues(p[0], p[1], p[2], p[3], p[4], p[5], &cx, &cy, &r);
    const float a1 = Oriented(cgm, cx, cy, p[0], p[1]), a2 = Oriented(cgm, cx, cy, p[2], p[3]),
                a3 = Oriented(cgm, cx, cy, p[4], p[5]);
    // Two equal angles count as clockwise.
    const int clockwise = IsClockwise(a1, a2, a3) != 0;
    out[0] = cx;
    out[1] = cy;
    out[2] = r;
    out[3] = a1;
    // The extent runs from the start angle to the end point's angle, in the direction the middle
    // point showed.
    out[4] = DiffAngle(a1, a3, clockwise);
}

// Start angle and extent of the arc of centre P[0..1] from the vector P[2..3] to P[4..5]. The
// sweep is counter-clockwise in VDC; seen through an extent with exactly one axis running
// backwards (a mirror image) it turns clockwise.
void CentreArc(const float* p, const CGM* cgm, float out[kCentreValues])
{
    const float s = Oriented(cgm, p[0], p[1], p[0] + p[2], p[1] + p[3]);
    const float e = Oriented(cgm, p[0], p[1], p[0] + p[4], p[1] + p[5]);
    // Example: extent (0,0,100,100) has no backward axis and sweeps counter-clockwise.
    // (100,0,0,100) runs x backwards and sweeps clockwise. (100,100,0,0) runs both backwards and
    // stays counter-clockwise.
    const bool xBackwards = cgm->vdcExtent[0] > cgm->vdcExtent[2], yBackwards = cgm->vdcExtent[1] > cgm->vdcExtent[3];
    out[0] = s;
    out[1] = DiffAngle(s, e, xBackwards != yBackwards);
}

void Restore(const void* values, int n, const float* offset, float* to)
{
    std::memcpy(to, values, sizeof(float) * static_cast<std::size_t>(n));
    // Only the five-float record starts with a centre for the translation to move; the two-float
    // record holds angles alone.
    if (offset && n == kArcValues) {
        to[0] += offset[0];
        to[1] += offset[1];
    }
}

}  // namespace

int SetTextValues(void** values, DATA* data, char* message)
{
    // The string is cut at kTextSize - 1 bytes, so the record holds at most 2 floats plus
    // kTextSize bytes with its NUL.
    const std::size_t length = strnlen(data->text, DATA::kTextSize - 1);
    *values = nullptr;
    if (int status = yMalloc(values, static_cast<int>(2 * sizeof(float) + length + 1), 1, message)) return status;
    auto* bytes = static_cast<unsigned char*>(*values);
    std::memcpy(bytes, data->points(), 2 * sizeof(float));
    std::memcpy(bytes + 2 * sizeof(float), data->text, length);
    bytes[2 * sizeof(float) + length] = '\0';
    return 0;
}

// The pointer is into the record itself, so writes through it change what every later
// ResetTextValues restores.
float* TextValuesPosition(void* values) { return static_cast<float*>(values); }

void ResetTextValues(const void* values, const float* offset, DATA* data)
{
    const auto* bytes = static_cast<const unsigned char*>(values);
    float* p = data->points();
    std::memcpy(p, bytes, 2 * sizeof(float));
    if (offset) {
        p[0] += offset[0];
        p[1] += offset[1];
    }
    p[2] = p[3] = 0;
    const char* text = reinterpret_cast<const char*>(bytes + 2 * sizeof(float));
    // A stored string always ends with its NUL within kTextSize - 1 bytes, so this copy brings the
    // terminator along.
    std::memcpy(data->text, text, strnlen(text, DATA::kTextSize - 1) + 1);
}

int SetArcValues(void** values, float* points, const CGM* cgm, char* message)
{
    // Results land in P[6..10] right after the three points, and the record is copied from there.
    Arc(points, cgm, points + 6);
    return Keep(values, points + 6, kArcValues * sizeof(float), message);
}

int SetArcCloseValues(void** values, float* points, const CGM* cgm, char* message)
{
    // The close form has one more value after its three points, so everything sits one slot later.
    Arc(points, cgm, points + 7);
    return Keep(values, points + 7, kArcValues * sizeof(float), message);
}

int SetArcCenterValues(void** values, float* points, const CGM* cgm, char* message)
{
    // The extent's direction follows the VDC extent read at this moment, and the stored angles
    // never change on redraw.
    CentreArc(points, cgm, points + 7);
    return Keep(values, points + 7, kCentreValues * sizeof(float), message);
}

int SetArcCenterCloseValues(void** values, float* points, const CGM* cgm, char* message)
{
    CentreArc(points, cgm, points + 8);
    return Keep(values, points + 8, kCentreValues * sizeof(float), message);
}

void ResetArcValues(const void* values, const float* offset, DATA* data) { Restore(values, kArcValues, offset, data->points() + 6); }

void ResetArcCloseValues(const void* values, const float* offset, DATA* data)
{
    Restore(values, kArcValues, offset, data->points() + 7);
}

void ResetArcCenterValues(const void* values, DATA* data) { Restore(values, kCentreValues, nullptr, data->points() + 7); }

void ResetArcCenterCloseValues(const void* values, DATA* data) { Restore(values, kCentreValues, nullptr, data->points() + 8); }

}  // namespace cgm

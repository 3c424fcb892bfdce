/*
 * Computes each primitive's box from the point area of DATA, in three ways. Point lists take the
 * minimum and maximum over their points. Circles and circular arcs take the square around a centre
 * and radius. Ellipses hand the centre and diameter ends to EllipseBox. Every box is then grown on
 * all four sides by half a width: the line width, the marker size, or for shapes the edge width
 * unless EdgeWidening finds the edge undrawn. The public functions differ only in which point-area
 * indices they read and which width they pass.
 */
#include "cgm/display/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cgm/display/gpe.h"
#include "cgm/geometry/ellipse.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"

namespace cgm {

namespace {

void Widen(float box[4], float width)
{
    // Example: box (0, 0, 10, 5) with width 2 becomes (-1, -1, 11, 6).
    const float half = width / 2;
    box[0] -= half;
    box[1] -= half;
    box[2] += half;
    box[3] += half;
}

float EdgeWidening(const SHAPE_ATTRIBUTES* shape)
{
    // A filled shape (interior style not 0) with its edge off gets no widening. Hollow shapes, and
    // shapes with a visible edge, are widened by the edge width.
    return shape->interiorStyle != 0 && shape->edgeVisibility == 0 ? 0.0f : shape->edgeWidth;
}

void Points(int n, DATA* data, float box[4], float width)
{
    // The count is capped at kPointCount so the loop never reads past the point area; zero or
    // negative counts fall through to the empty box.
    n = std::min(n, static_cast<int>(DATA::kPointCount));
    if (n < 1) {
        // An all-NaN box fails every comparison in CheckIntersect, so it meets no window.
        std::fill(box, box + 4, std::numeric_limits<float>::quiet_NaN());
        return;
    }
    const float* p = data->points();
    box[0] = box[2] = p[0];
    box[1] = box[3] = p[1];
    // Points are interleaved x, y, so point i is at p[2i] and p[2i + 1].
    for (int i = 1; i < n; ++i) {
        box[0] = std::min(box[0], p[2 * i]);
        box[2] = std::max(box[2], p[2 * i]);
        box[1] = std::min(box[1], p[2 * i + 1]);
        box[3] = std::max(box[3], p[2 * i + 1]);
    }
    Widen(box, width);
}

// The circle of centre (p[cx], p[cx + 1]) and radius p[r].
void Circle(DATA* data, int cx, int r, float box[4], float width)
{
    const float* p = data->points();
    // A negative radius would put the larger value first, so OrderValues restores min before max.
    // Example: centre (5, 5), radius 2 gives (3, 3, 7, 7).
    const float around[4] = {p[cx] - p[r], p[cx + 1] - p[r], p[cx] + p[r], p[cx + 1] + p[r]};
    OrderValues(around, box);
    Widen(box, width);
}

// The ellipse of the point area's centre and diameter ends, with the arc's vectors when it has some.
void Ellipse(DATA* data, bool arc, int closure, float box[4], float width)
{
    const float* p = data->points();
    // Without an arc the vectors are null; closure -1 is passed for the unclosed kinds.
    EllipseBox(p, p + 2, p + 4, arc ? p + 6 : nullptr, arc ? p + 8 : nullptr, closure, box);
    Widen(box, width);
}

}  // namespace

void PolylineBoundingBox(int n, DATA* data, float box[4], const LINE_ATTRIBUTES* line) { Points(n, data, box, line->width); }

void DisjointPolylineBoundingBox(int n, DATA* data, float box[4], const LINE_ATTRIBUTES* line)
{
    Points(n, data, box, line->width);
}

void PolyMarkerBoundingBox(int n, const MARKER_ATTRIBUTES* marker, DATA* data, float box[4])
{
    Points(n, data, box, marker->size);
}

void PolygonBoundingBox(int n, DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    Points(n, data, box, EdgeWidening(shape));
}

void PolygonSetBoundingBox(int n, DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    Points(n, data, box, EdgeWidening(shape));
}

void RectangleBoundingBox(int n, DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    Points(n, data, box, EdgeWidening(shape));
}

void CircleBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape) { Circle(data, 0, 2, box, EdgeWidening(shape)); }

// The three-point arc reads its centre at indices 6 and 7 and its radius at 8, after the three
// points at 0 to 5.
void ArcBoundingBox(DATA* data, float box[4], const LINE_ATTRIBUTES* line) { Circle(data, 6, 8, box, line->width); }

void ArcCloseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    // The closed form reads centre and radius one slot later (7, 8 and 9), because index 6 holds
    // the closure.
    Circle(data, 7, 9, box, EdgeWidening(shape));
}

void ArcCenterBoundingBox(DATA* data, float box[4], const LINE_ATTRIBUTES* line) { Circle(data, 0, 6, box, line->width); }

void ArcCenterCloseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    Circle(data, 0, 6, box, EdgeWidening(shape));
}

void EllipseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    Ellipse(data, false, -1, box, EdgeWidening(shape));
}

void EllipseArcBoundingBox(DATA* data, float box[4], const LINE_ATTRIBUTES* line)
{
    Ellipse(data, true, -1, box, line->width);
}

void EllipseArcCloseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape)
{
    // The closure value is read from point-area index 10, after the two arc vectors.
    Ellipse(data, true, ClosureOf(data->points()[10]), box, EdgeWidening(shape));
}

}  // namespace cgm

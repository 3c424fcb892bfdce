#pragma once
// Bounding boxes of the primitives in VDC (x min, y min, x max, y max), from the values the
// decoders leave in the point area of DATA, widened by half the line, marker or edge width. A
// shape is widened unless it is filled (interior style not hollow) with its edge off.
//
// A point list without points has an empty box (all NaN): it meets no window, so such a
// primitive is recorded but never drawn.

namespace cgm {

struct DATA;
struct LINE_ATTRIBUTES;
struct MARKER_ATTRIBUTES;
struct SHAPE_ATTRIBUTES;

void PolylineBoundingBox(int n, DATA* data, float box[4], const LINE_ATTRIBUTES* line);
void DisjointPolylineBoundingBox(int n, DATA* data, float box[4], const LINE_ATTRIBUTES* line);
void PolyMarkerBoundingBox(int n, const MARKER_ATTRIBUTES* marker, DATA* data, float box[4]);
void PolygonBoundingBox(int n, DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);
void PolygonSetBoundingBox(int n, DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);
void RectangleBoundingBox(int n, DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);

// Circles and circular arcs: the whole circle, whatever the arc.
void CircleBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);
void ArcBoundingBox(DATA* data, float box[4], const LINE_ATTRIBUTES* line);
void ArcCloseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);
void ArcCenterBoundingBox(DATA* data, float box[4], const LINE_ATTRIBUTES* line);
void ArcCenterCloseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);

// Ellipses: the box of the true curve (the arc's sweep, and the centre of a pie), which holds
// every point any stroking of it gives; the point area is left as the decoder wrote it.
void EllipseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);
void EllipseArcBoundingBox(DATA* data, float box[4], const LINE_ATTRIBUTES* line);
void EllipseArcCloseBoundingBox(DATA* data, float box[4], const SHAPE_ATTRIBUTES* shape);

}  // namespace cgm

/*
 * Dispatches each non-text primitive kind to its decoder, bounding-box routine, arc-values
 * routines and render slot, so the scan and the redraw share one switch per step. Deliver ties
 * these together for a redraw: it decodes from point 0, restores the arc values, then decodes
 * again for each later piece of a long point list and calls the slot with that piece's count.
 * Every switch reads the GPE's record as the attribute type its kind was given when recorded. A
 * kind outside the switches decodes as kTooShort and is skipped everywhere else.
 */
#include "cgm/primitives/forms.h"

#include <algorithm>

#include "cgm/display/bounds.h"
#include "cgm/display/gpe.h"
#include "cgm/primitives/decode.h"
#include "cgm/primitives/records.h"
#include "cgm/primitives/values.h"
#include "cgm/render/render.h"
#include "cgm/stream/data.h"

namespace cgm {

namespace {

// The cast is unchecked. R must match the record SetRecord gave the kind: lines for polylines,
// disjoint polylines and open arcs, markers for polymarkers, shapes otherwise. A mismatch reads
// the record as the wrong type.
template <class R>
R* As(const GPE& gpe)
{
    return static_cast<R*>(gpe.record);
}

}  // namespace

int DecodeKind(int kind, DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint)
{
    switch (kind) {
    case kPolylineKind: return ProcessPolyline(data, length, cgm, offset, bandNumber, firstPoint);
    case kDisjointPolylineKind: return ProcessDisjointPolyline(data, length, cgm, offset, bandNumber, firstPoint);
    case kPolymarkerKind: return ProcessPolyMarker(data, length, cgm, offset, bandNumber, firstPoint);
    case kPolygonKind: return ProcessPolygon(data, length, cgm, offset, bandNumber);
    case kPolygonSetKind: return ProcessPolygonSet(data, length, cgm, offset, bandNumber);
    case kRectangleKind: return ProcessRectangle(data, length, cgm, offset, bandNumber);
    case kCircleKind: return ProcessCircle(data, length, cgm, offset, bandNumber);
    case kArc3PointKind: return ProcessCircularArc3Pt(data, length, cgm, offset, bandNumber);
    case kArc3PointCloseKind: return ProcessCircularArc3PtClose(data, length, cgm, offset, bandNumber);
    case kArcCentreKind: return ProcessCircularArcCenter(data, length, cgm, offset, bandNumber);
    case kArcCentreCloseKind: return ProcessCircularArcCenterClose(data, length, cgm, offset, bandNumber);
    case kEllipseKind: return ProcessEllipse(data, length, cgm, offset, bandNumber);
    case kEllipticalArcKind: return ProcessEllipseArc(data, length, cgm, offset, bandNumber);
    case kEllipticalArcCloseKind: return ProcessEllipseArcClose(data, length, cgm, offset, bandNumber);
    // An unknown kind decodes as too short, so callers record and draw nothing for it.
    default: return kTooShort;
    }
}

void BoxOfKind(const GPE& gpe, int n, DATA* data, float box[4])
{
    // n is passed only to point lists and RECTANGLE. An unknown kind leaves box as the caller had
    // it.
    switch (gpe.kind) {
    case kPolylineKind: PolylineBoundingBox(n, data, box, As<LINE_ATTRIBUTES>(gpe)); break;
    case kDisjointPolylineKind: DisjointPolylineBoundingBox(n, data, box, As<LINE_ATTRIBUTES>(gpe)); break;
    case kPolymarkerKind: PolyMarkerBoundingBox(n, As<MARKER_ATTRIBUTES>(gpe), data, box); break;
    case kPolygonKind: PolygonBoundingBox(n, data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kPolygonSetKind: PolygonSetBoundingBox(n, data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kRectangleKind: RectangleBoundingBox(n, data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kCircleKind: CircleBoundingBox(data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kArc3PointKind: ArcBoundingBox(data, box, As<LINE_ATTRIBUTES>(gpe)); break;
    case kArc3PointCloseKind: ArcCloseBoundingBox(data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kArcCentreKind: ArcCenterBoundingBox(data, box, As<LINE_ATTRIBUTES>(gpe)); break;
    case kArcCentreCloseKind: ArcCenterCloseBoundingBox(data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kEllipseKind: EllipseBoundingBox(data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    case kEllipticalArcKind: EllipseArcBoundingBox(data, box, As<LINE_ATTRIBUTES>(gpe)); break;
    case kEllipticalArcCloseKind: EllipseArcCloseBoundingBox(data, box, As<SHAPE_ATTRIBUTES>(gpe)); break;
    default: break;
    }
}

int SetValuesOfKind(GPE* gpe, DATA* data, const CGM* cgm, char* message)
{
    float* p = data->points();
    switch (gpe->kind) {
    // Only the four circular arc kinds have a values record. Elliptical arcs and every other kind
    // return 0 and leave gpe->values untouched.
    case kArc3PointKind: return SetArcValues(&gpe->values, p, cgm, message);
    case kArc3PointCloseKind: return SetArcCloseValues(&gpe->values, p, cgm, message);
    case kArcCentreKind: return SetArcCenterValues(&gpe->values, p, cgm, message);
    case kArcCentreCloseKind: return SetArcCenterCloseValues(&gpe->values, p, cgm, message);
    default: return 0;
    }
}

void ResetValuesOfKind(const GPE& gpe, const float* offset, DATA* data)
{
    // A GPE without a values record has nothing to restore. Only the three-point arcs take the
    // translation; the centre arcs are restored from the record alone.
    if (!gpe.values) return;
    switch (gpe.kind) {
    case kArc3PointKind: ResetArcValues(gpe.values, offset, data); break;
    case kArc3PointCloseKind: ResetArcCloseValues(gpe.values, offset, data); break;
    case kArcCentreKind: ResetArcCenterValues(gpe.values, data); break;
    case kArcCentreCloseKind: ResetArcCenterCloseValues(gpe.values, data); break;
    default: break;
    }
}

void CallSlot(const GPE& gpe, DATA* data, CGM* cgm, int count, render_struct* render, void* client)
{
    render_struct& r = *render;
    switch (gpe.kind) {
    case kPolylineKind: r.polyline(As<LINE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kDisjointPolylineKind: r.disjointPolyline(As<LINE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kPolymarkerKind: r.polymarker(As<MARKER_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kPolygonKind: r.polygon(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kPolygonSetKind: r.polygonSet(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kRectangleKind: r.rectangle(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kCircleKind: r.circle(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kArc3PointKind: r.arc3Point(As<LINE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kArc3PointCloseKind: r.arc3PointClose(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kArcCentreKind: r.arcCentre(As<LINE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kArcCentreCloseKind: r.arcCentreClose(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kEllipseKind: r.ellipse(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kEllipticalArcKind: r.ellipticalArc(As<LINE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    case kEllipticalArcCloseKind: r.ellipticalArcClose(As<SHAPE_ATTRIBUTES>(gpe), data, cgm, count, client); break;
    default: break;
    }
}

void Deliver(const GPE& gpe, DATA* data, int length, CGM* cgm, const float* offset, render_struct* render, void* client)
{
    const int band = static_cast<int>(gpe.picture);
    // Decoding starts from point 0, with the GPE's picture as band number and the redraw's
    // translation. A too-short element delivers nothing.
    const int n = DecodeKind(gpe.kind, data, length, cgm, offset, band, 0);
    if (n == kTooShort) return;
    // Values are restored only after the first decode. Arcs, the only kinds with values, decode to
    // 0 and so always form a single piece.
    ResetValuesOfKind(gpe, offset, data);
    const Pieces pieces(gpe.kind, n);
    for (int k = 0; k < pieces.count; ++k) {
        // Piece 0 is already in the areas. Each later decode overwrites them from first(k), so the
        // slot must be finished with one piece before the next decode.
        if (k > 0) DecodeKind(gpe.kind, data, length, cgm, offset, band, pieces.first(k));
        // With one piece, the decoder's own result is passed (e.g. 2 for RECTANGLE); otherwise the
        // piece's size is passed.
        CallSlot(gpe, data, cgm, pieces.count == 1 ? n : pieces.size(k), render, client);
    }
}

}  // namespace cgm

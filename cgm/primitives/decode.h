#pragma once
// Decoding of the primitives' parameters from the element area into the point, flag and text
// areas of DATA, in the layout the drawing callbacks read. Every decoder takes the band number
// (the picture's number: in a banded file its band's shift is added to x) and, in a redraw, the
// translation of a GPE's group record (null or (0, 0): none), both added to points and centres,
// never to vectors or radii.
//
// An element shorter than its fixed parameters gives kTooShort with a warning: it is recorded as
// nothing.

namespace cgm {

struct CGM;
struct DATA;

inline constexpr int kTooShort = -1;

// Point lists: the number of points of the element. POLYLINE, DISJOINT POLYLINE and POLYMARKER
// may hold more points than the point area: the points from firstPoint on, as many as it holds,
// are decoded (Pieces below). POLYGON, RECTANGLE and POLYGON SET are cut to what the areas hold,
// with a warning.
int ProcessPolyline(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint = 0);
int ProcessDisjointPolyline(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint = 0);
int ProcessPolyMarker(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint = 0);
int ProcessPolygon(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessRectangle(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessPolygonSet(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);

// Fixed parameters: 0 or kTooShort.
int ProcessCircle(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessCircularArc3Pt(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessCircularArc3PtClose(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessCircularArcCenter(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessCircularArcCenterClose(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessEllipse(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessEllipseArc(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);
int ProcessEllipseArcClose(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber);

// Texts: position to P[0], P[1] (P[2] = P[3] = 0), the string to the text area. TEXT: 0;
// RESTRICTED TEXT: the final flag, box receives its width and height; APPEND TEXT (at the
// state's text end position): the final flag. Or kTooShort.
int ProcessText(DATA* data, CGM* cgm, int id, int length, int bandNumber);
int ProcessRestrictedText(DATA* data, CGM* cgm, int id, int length, int bandNumber, float box[2]);
int ProcessAppendText(DATA* data, CGM* cgm, int id, int length);

// The consecutive calls a long point list is delivered in: piece k starts at point k x step
// (a polyline's pieces share their joining point, the others hold whole points or segments) and
// holds at most the point area's points.
struct Pieces {
    Pieces(int kind, int points);
    int count;                   // at least 1
    int first(int k) const { return k * step; }
    int size(int k) const;

private:
    int points;
    int step;
};

}  // namespace cgm

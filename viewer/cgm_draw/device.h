#pragma once
// What the drawing callbacks share: VDC points to device pixels through the picture's mapping,
// pens, arcs, and filling and outlining a shape by the interior style.
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRectF>

namespace cgm {
struct CGM;
struct COLOR;
struct DATA;
struct SHAPE_ATTRIBUTES;
}  // namespace cgm

namespace viewer {

struct ClientData;
class Shape;

// floor(v + 0.5) within a guard band of +-2^24 (NaN gives 0): values from a file never reach
// Qt or an int conversion out of range.
int DeviceInt(double v);
QColor ToQColor(const cgm::COLOR& c);

// One VDC point (x, y) to a device pixel.
QPoint DevicePoint(const float vdc[2], const cgm::CGM* cgm);
// n VDC points (x, y pairs) to the client's scratch points, which grow to hold them.
void ConvertPoints(ClientData* client, const float* vdc, int n, const cgm::CGM* cgm);
void ConvertPoints(ClientData* client, cgm::DATA* data, int n, const cgm::CGM* cgm);
// The first point appended when the last differs from it (more than one point); the new count.
int ClosePoints(ClientData* client, int n);

// x, y the smaller corner, width and height the differences.
QRect RectFromPoints(int x1, int y1, int x2, int y2);
QRect RectFromPoints(float x1, float y1, float x2, float y2);

// CGM line types 2-5: dash, dot, dash-dot, dash-dot-dot; anything else solid.
Qt::PenStyle LineStyle(int type);
// width x the x scale, rounded; from 1 to the drawing's diagonal. Flat caps, mitre joins.
QPen createPen(const cgm::CGM* cgm, const cgm::COLOR* color, float width, int type, const ClientData* client);
// A one-pixel solid pen.
QPen ThinPen(const cgm::COLOR& color);

// A circle or circular arc in device terms; angles in sixteenths of a degree.
struct ArcValues {
    int x, y, width, height, start, span;
};
// centre (VDC), radius, start angle and extent in degrees.
ArcValues getArcValues(const cgm::CGM* cgm, float cx, float cy, float radius, float start, float extent);

// The box to stroke the outline of a w x h box through, so that the outline covers the w x h
// pixels its fill covers, as Qt 2 drew it: through the centres of the edge pixels. Qt 6 strokes
// an integer box one pixel wider and taller.
QRectF OutlineBox(int x, int y, int w, int h);

// Chord error in VDC for stroking ellipses: 1 / scale factor x 144 / 25.4, with the metafile
// default of 0.127 mm per VDC unit when the scale factor is not a finite positive number.
float EllipseTolerance(const cgm::CGM* cgm);

// The interior by style (0 hollow, 1 solid, 2 pattern, 3 hatch), then the edge when visible.
void drawShape(const cgm::SHAPE_ATTRIBUTES* attributes, const cgm::CGM* cgm, ClientData* client, Shape* shape);

}  // namespace viewer

/*
 * Turns VDC coordinates from the interpreter into integer device pixels through the picture's
 * transform, and every rounding passes through DeviceInt so that values from the file stay within
 * int range. Point conversions write into the client's shared scratch polygon, which ClosePoints
 * may then extend, so callers read the points back from there using their own count. Pens scale
 * the CGM width by the x scale. Arcs become a box plus angles in sixteenths of a degree. drawShape
 * picks the interior from the style, taking pattern brushes from the client's PatternManager and
 * hatch bitmaps from Hatch, then strokes the edge when it is visible.
 */
#include "viewer/cgm_draw/device.h"

#include <algorithm>
#include <cmath>

#include <QBrush>

#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/hatch.h"
#include "viewer/cgm_draw/pattern_manager.h"
#include "viewer/cgm_draw/shapes.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {
namespace {

// The guard band used by DeviceInt. It lies far inside int range, so neither floor nor the cast
// can overflow.
constexpr double kGuard = 16777216.0;

// Qt 2's pens: flat caps and mitre joins, so that no square cap or bevel lengthens a wide line.
// A one-pixel line includes both its end points, as Qt 2's thin lines did; Qt 6 leaves out the
// last one with a flat cap, so thin pens take the square cap, which adds exactly that pixel.
QPen StyledPen(const QColor& color, int width, Qt::PenStyle style)
{
    return QPen(color, width, style, width <= 1 ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
}

// Angles in degrees to sixteenths, the start reduced to one turn, the extent at most one turn.
int Sixteenths(double degrees) { return DeviceInt(degrees * 16.0); }

}  // namespace

int DeviceInt(double v)
{
    if (std::isnan(v)) return 0;
    // Halves round up: 2.5 gives floor(3.0) = 3, and -2.5 gives floor(-2.0) = -2. A value of 1e30
    // is clamped to 16777216 first.
    return static_cast<int>(std::floor(std::clamp(v, -kGuard, kGuard) + 0.5));
}

QColor ToQColor(const cgm::COLOR& c) { return QColor(c.red, c.green, c.blue); }

QPoint DevicePoint(const float vdc[2], const cgm::CGM* cgm)
{
    float device[2];
    cgm::xForm(vdc, device, 1, &cgm->xform);
    return QPoint(DeviceInt(device[0]), DeviceInt(device[1]));
}

void ConvertPoints(ClientData* client, const float* vdc, int n, const cgm::CGM* cgm)
{
    QPolygon& points = *client->points;
    // The polygon only grows, so points from a longer earlier conversion stay past n, and callers
    // must pass n as the count.
    if (points.size() < n) points.resize(n);
    QPoint* out = points.data();
    for (int i = 0; i < n; ++i) out[i] = DevicePoint(vdc + 2 * i, cgm);
}

void ConvertPoints(ClientData* client, cgm::DATA* data, int n, const cgm::CGM* cgm)
{
    ConvertPoints(client, data->points(), n, cgm);
}

int ClosePoints(ClientData* client, int n)
{
    QPolygon& points = *client->points;
    // The count is unchanged for zero or one point, or for a ring that is already closed. For
    // example, a triangle of three distinct points returns 4, with point 3 a copy of point 0.
    if (n <= 1 || points[0] == points[n - 1]) return n;
    if (points.size() < n + 1) points.resize(n + 1);
    points[n] = points[0];
    return n + 1;
}

QRect RectFromPoints(int x1, int y1, int x2, int y2)
{
    // For example, (10, 40) and (30, 5) give x 10, y 5, width 20 and height 35.
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

QRect RectFromPoints(float x1, float y1, float x2, float y2)
{
    return RectFromPoints(DeviceInt(x1), DeviceInt(y1), DeviceInt(x2), DeviceInt(y2));
}

Qt::PenStyle LineStyle(int type)
{
    switch (type) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QPen createPen(const cgm::CGM* cgm, const cgm::COLOR* color, float width, int type, const ClientData* client)
{
    // The upper bound for the pen width. It is at least 1, so clamp's bounds stay in order even
    // for an empty drawing.
    const double diagonal = std::max(1.0, std::hypot(double(client->width), double(client->height)));
    const double pixels = double(width) * cgm->xform.xScale;
    // NaN is sent to 1 because clamp would pass it through unchanged. For example, width 0.5 at x
    // scale 4 gives 2 pixels, and width 0 gives 1.
    const int w = std::isnan(pixels) ? 1 : DeviceInt(std::clamp(pixels, 1.0, diagonal));
    return StyledPen(ToQColor(*color), w, LineStyle(type));
}

QPen ThinPen(const cgm::COLOR& color) { return StyledPen(ToQColor(color), 0, Qt::SolidLine); }

ArcValues getArcValues(const cgm::CGM* cgm, float cx, float cy, float radius, float start, float extent)
{
    const float vdc[2] = {cx, cy};
    float centre[2];
    cgm::xForm(vdc, centre, 1, &cgm->xform);
    // Only the x scale is used, and width equals height, so the result is always a circle. The
    // clamp keeps the box corners inside the guard band.
    const double r = std::clamp(std::fabs(double(radius) * cgm->xform.xScale), 0.0, kGuard);
    ArcValues a{};
    a.x = DeviceInt(centre[0] - r);
    a.y = DeviceInt(centre[1] - r);
    a.width = a.height = DeviceInt(2 * r);
    // fmod keeps the sign, so -450 degrees becomes -90, which is -1440 sixteenths. A NaN or
    // infinite start becomes 0.
    a.start = Sixteenths(std::isfinite(start) ? std::fmod(double(start), 360.0) : 0.0);
    // An extent beyond a full turn either way is cut to ±360 degrees, which is ±5760 sixteenths.
    a.span = Sixteenths(std::isfinite(extent) ? std::clamp(double(extent), -360.0, 360.0) : 0.0);
    return a;
}

QRectF OutlineBox(int x, int y, int w, int h)
{
    // For example, a 10 x 10 box at (0, 0) is stroked through (0.5, 0.5) with size 9 x 9. Empty
    // boxes get size 0 rather than a negative size.
    return QRectF(x + 0.5, y + 0.5, std::max(w - 1, 0), std::max(h - 1, 0));
}

float EllipseTolerance(const cgm::CGM* cgm)
{
    const double scale = std::isfinite(cgm->scaleFactor) && cgm->scaleFactor > 0 ? cgm->scaleFactor : 0.127;
    // With the default 0.127 this gives 1 / 0.127 x 144 / 25.4, about 44.6 VDC units.
    return static_cast<float>(1.0 / scale * 144.0 / 25.4);
}

void drawShape(const cgm::SHAPE_ATTRIBUTES* a, const cgm::CGM* cgm, ClientData* client, Shape* shape)
{
    YPainter& painter = *client->painter;
    switch (a->interiorStyle) {
    // Hollow draws only the outline. When the edge is invisible, the outline is still drawn, in
    // the fill colour with line type 1.
    case 0:
        if (a->edgeVisibility)
            painter.setPen(createPen(cgm, &a->edgeColor, a->edgeWidth, a->edgeType, client));
        else
            painter.setPen(createPen(cgm, &a->fillColor, a->edgeWidth, 1, client));
        painter.setBrush(Qt::NoBrush);
        shape->drawOutline();
        break;
    case 1: {
        const QBrush brush(ToQColor(a->fillColor), Qt::SolidPattern);
        painter.setPen(Qt::NoPen);
        shape->drawSolid(&brush);
        break;
    }
    case 2:
        painter.setPen(Qt::NoPen);
        // The brush comes from the view's manager, so the pointer outlives this call.
        shape->drawSolid(client->patterns->brushForPattern(a->pattern));
        break;
    case 3: {
        // The hatch index picks one of six cached bitmaps, drawn in the fill colour.
        const QBrush brush(ToQColor(a->fillColor), Hatch::getBitmap(a->hatchIndex));
        painter.setPen(Qt::NoPen);
        shape->drawSolid(&brush);
        break;
    }
    // Any other style draws no interior, but it still falls through to the edge step below.
    default:
        break;
    }
    // The edge is stroked last and without a brush, so it lies on top of the interior.
    if (!a->edgeVisibility) return;
    painter.setPen(createPen(cgm, &a->edgeColor, a->edgeWidth, a->edgeType, client));
    painter.setBrush(Qt::NoBrush);
    shape->drawOutline();
}

}  // namespace viewer

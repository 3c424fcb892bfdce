// Lines, markers and open arcs.
#include <array>
#include <cmath>

#include "cgm/geometry/ellipse.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {
namespace {

ClientData* Client(void* client) { return static_cast<ClientData*>(client); }

// A marker line segment: from (a, b) to (c, d) in marker sizes about the point.
struct Segment {
    double a, b, c, d;
};
// Segment 0 is horizontal, segment 2 is vertical, and segments 1 and 3 are the diagonals. The
// diagonals' 0.35 ends make them about as long as the straight arms (0.35 x √2 ≈ 0.5).
constexpr std::array<Segment, 4> kSegments = {{
    {-0.5, 0, 0.5, 0},
    {0.35, 0.35, -0.35, -0.35},
    {0, 0.5, 0, -0.5},
    {-0.35, 0.35, 0.35, -0.35},
}};

// Draws the chosen segments about each of the first n scratch points, with s the marker size in
// pixels. For example, s 10 at (100, 50) with segment 0 draws a line from (95, 50) to (105, 50).
void DrawSegments(YPainter& painter, const QPolygon& points, int n, double s, std::initializer_list<int> segments)
{
    for (int i = 0; i < n; ++i) {
        const double px = points[i].x(), py = points[i].y();
        for (int k : segments) {
            const Segment& g = kSegments[k];
            painter.drawLine(DeviceInt(px + s * g.a), DeviceInt(py + s * g.b), DeviceInt(px + s * g.c),
                             DeviceInt(py + s * g.d));
        }
    }
}

// Marker sizes and radii within the drawing's diagonal.
double Bounded(double size, const ClientData* c)
{
    // The +1 keeps the bound positive for an empty drawing. NaN sizes become 0, and negative sizes
    // take their magnitude.
    const double diagonal = std::hypot(double(c->width), double(c->height)) + 1;
    return std::isnan(size) ? 0 : std::fmin(std::fabs(size), diagonal);
}

void DrawArc(cgm::LINE_ATTRIBUTES* a, cgm::CGM* cgm, ClientData* c, const float* centre, const float* rest)
{
    // rest holds the radius, the start angle and the extent, in that order.
    const ArcValues v = getArcValues(cgm, centre[0], centre[1], rest[0], rest[1], rest[2]);
    YPainter& painter = *c->painter;
    painter.setPen(createPen(cgm, &a->color, a->width, a->type, c));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(OutlineBox(v.x, v.y, v.width, v.height), v.start, v.span);
}

}  // namespace

int polyline(cgm::LINE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    ClientData* c = Client(client);
    // No points means nothing is drawn, and the pen is set only after this check.
    if (n <= 0) return 0;
    c->painter->setPen(createPen(cgm, &a->color, a->width, a->type, c));
    ConvertPoints(c, data, n, cgm);
    // Passes n so that points left over from a longer earlier conversion are not drawn.
    c->painter->drawPolyline(*c->points, 0, n);
    return 0;
}

int disjointPolyline(cgm::LINE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    ClientData* c = Client(client);
    // Points pair up as (0, 1), (2, 3) and so on. An odd last point is ignored, and fewer than two
    // points draw nothing.
    if (n <= 1) return 0;
    c->painter->setPen(createPen(cgm, &a->color, a->width, a->type, c));
    ConvertPoints(c, data, n, cgm);
    const QPolygon& p = *c->points;
    for (int i = 1; i < n; i += 2) c->painter->drawLine(p[i - 1], p[i]);
    return 0;
}

int polymarker(cgm::MARKER_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    ClientData* c = Client(client);
    // Marker types outside 1 to 5 draw nothing.
    if (n <= 0 || a->type < 1 || a->type > 5) return 0;
    ConvertPoints(c, data, n, cgm);
    YPainter& painter = *c->painter;
    const QPolygon& p = *c->points;
    const double s = Bounded(double(a->size) * cgm->xform.xScale, c);
    switch (a->type) {
    case 1:
        // A dot is a point drawn with a pen whose width is the marker size, scaled as a line width
        // would be.
        painter.setPen(createPen(cgm, &a->color, a->size, 1, c));
        for (int i = 0; i < n; ++i) painter.drawPoint(p[i]);
        break;
    // Plus, asterisk and cross use one-pixel pens, so their size shows only in the length of the
    // arms.
    case 2: painter.setPen(ThinPen(a->color)); DrawSegments(painter, p, n, s, {0, 2}); break;
    case 3: painter.setPen(ThinPen(a->color)); DrawSegments(painter, p, n, s, {0, 1, 2, 3}); break;
    case 5: painter.setPen(ThinPen(a->color)); DrawSegments(painter, p, n, s, {1, 3}); break;
    case 4: {
        // Hollow: a marker never takes the colour of the last fill.
        painter.setPen(ThinPen(a->color));
        painter.setBrush(Qt::NoBrush);
        // For example, s 9.6 gives d 10 and r 5, so the circle's box starts 5 pixels left of and
        // above the point.
        const int d = DeviceInt(s), r = d / 2;
        for (int i = 0; i < n; ++i) painter.drawEllipse(OutlineBox(p[i].x() - r, p[i].y() - r, d, d));
        break;
    }
    }
    return 0;
}

int arc3point(cgm::LINE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    const float* v = data->points();
    // Here the centre is read at offset 6, with the radius, start and extent from offset 8.
    // arccenter reads them at offsets 0 and 6.
    DrawArc(a, cgm, Client(client), v + 6, v + 8);
    return 0;
}

int arccenter(cgm::LINE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    const float* v = data->points();
    DrawArc(a, cgm, Client(client), v, v + 6);
    return 0;
}

int ellipsearc(cgm::LINE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    float v[10];
    // The ten inputs are copied first because StrokeEllipse writes its points into the same buffer
    // it would otherwise read them from.
    std::copy(data->points(), data->points() + 10, v);
    const int n = cgm::StrokeEllipse(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], -1, data->points(),
                                     EllipseTolerance(cgm));
    // The stroked points are drawn as an open polyline. A count of 0 or less draws nothing.
    return polyline(a, data, cgm, n, client);
}

}  // namespace viewer

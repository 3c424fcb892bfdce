// Filled areas: polygons, polygon sets, rectangles, circles, closed arcs and ellipses.
#include <algorithm>
#include <cmath>

#include "cgm/geometry/ellipse.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/polygon_region.h"
#include "viewer/cgm_draw/shapes.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {
namespace {

ClientData* Client(void* client) { return static_cast<ClientData*>(client); }

// Flags 2 and 3 end a polygon of a set, invisibly and visibly; 0 and 1 do not.
bool IsClose(int flag) { return flag == 2 || flag == 3; }

// The exclusive-or region of the polygons of a set whose last flag closes.
QRegion SetRegion(const QPolygon& points, const int* flags, int n, const QRect& area)
{
    // Each polygon becomes its own region and is xored into the total, so an area covered by two
    // polygons of the set is left out; with flags {1, 1, 2, 1, 1, 3}, points 0 to 2 form one ring
    // and 3 to 5 another.
    QRegion total;
    bool first = true;
    for (int s = 0; s < n;) {
        // The scan stops only at a closing flag: polygonset forces the last flag to close, so it
        // never passes n - 1.
        int e = s;
        while (!IsClose(flags[e])) ++e;
        // The ring is the polygon's e - s + 1 points and its first again, closing it for
        // PolygonRegion: s = 3, e = 5 gives 3, 4, 5, 3.
        QPolygon ring(e - s + 2);
        std::copy(points.constData() + s, points.constData() + e + 1, ring.data());
        ring[e - s + 1] = points[s];
        const QRegion region = PolygonRegion(ring, area);
        total = first ? region : total.xored(region);
        first = false;
        s = e + 1;
    }
    return total;
}

// A closed arc: closure 1 a chord, else a pie.
void DrawClosedArc(cgm::SHAPE_ATTRIBUTES* a, cgm::CGM* cgm, ClientData* c, float closure, const float* centre,
                   const float* rest)
{
    const ArcValues v = getArcValues(cgm, centre[0], centre[1], rest[0], rest[1], rest[2]);
    // Only a finite closure whose whole part is 1 makes a chord: 1.8 gives 1, while 2, NaN or
    // infinity give 0, a pie.
    const int type = std::isfinite(closure) && std::trunc(closure) == 1 ? 1 : 0;
    ClosedArcShape shape(c, v.x, v.y, v.width, v.height, v.start, v.span, type);
    drawShape(a, cgm, c, &shape);
}

int StrokedEllipse(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, void* client, bool arc)
{
    // The eleven values are copied out first because data->points() also goes to StrokeEllipse,
    // and polygon() then reads the outline's n points from data.
    float v[11];
    std::copy(data->points(), data->points() + 11, v);
    // A whole ellipse puts (0, 1) into both v[6], v[7] and v[8], v[9], and passes closure -1
    // rather than one read from v[10].
    if (!arc) {
        v[6] = v[8] = 0;
        v[7] = v[9] = 1;
    }
    const int closure = arc ? cgm::ClosureOf(v[10]) : -1;
    const int n = cgm::StrokeEllipse(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], closure,
                                     data->points(), EllipseTolerance(cgm));
    return polygon(a, data, cgm, n, client);
}

}  // namespace

int polygon(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    ClientData* c = Client(client);
    // Nothing is drawn for no points; the shape takes the count ClosePoints gives for the n
    // converted points.
    if (n <= 0) return 0;
    ConvertPoints(c, data, n, cgm);
    PolygonShape shape(c, ClosePoints(c, n));
    drawShape(a, cgm, c, &shape);
    return 0;
}

int polygonset(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    ClientData* c = Client(client);
    // n is held to DATA's flag count so the copy below stays within data->flags.
    n = std::min(n, int(cgm::DATA::kFlagCount));
    if (n <= 0) return 0;
    // A copy: the callbacks leave DATA's flags as the interpreter wrote them.
    if (int(c->flags.size()) < n) c->flags.resize(n);
    int* flags = c->flags.data();
    std::copy(data->flags, data->flags + n, flags);
    // An open last polygon is closed invisibly, so every polygon of the set ends and SetRegion's
    // scan stops.
    if (!IsClose(flags[n - 1])) flags[n - 1] = 2;
    const int f = int(std::find_if(flags, flags + n, IsClose) - flags);
    ConvertPoints(c, data, n, cgm);
    // When the first closing flag is the last one the set is one polygon: {1, 0, 1} becomes {1, 0,
    // 2} and is filled here, while {1, 2, 1, 3} takes the region.
    if (f == n - 1) {
        SimplePolygonSetShape shape(c, n, flags);
        drawShape(a, cgm, c, &shape);
        return 0;
    }
    // The region covers the device and lives until drawShape, which uses it through the shape,
    // returns.
    const QRegion region = SetRegion(*c->points, flags, n, QRect(0, 0, c->width, c->height));
    ComplexPolygonSetShape shape(c, n, &region, flags);
    drawShape(a, cgm, c, &shape);
    return 0;
}

int simplepolygon(cgm::COLOR* color, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    ClientData* c = Client(client);
    if (n <= 0) return 0;
    ConvertPoints(c, data, n, cgm);
    c->painter->setBrush(QBrush(ToQColor(*color), Qt::SolidPattern));
    c->painter->setPen(Qt::NoPen);
    c->painter->drawPolygon(*c->points, false, 0, n);
    return 0;
}

int rectangle(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    ClientData* c = Client(client);
    ConvertPoints(c, data, 2, cgm);
    const QPolygon& p = *c->points;
    const QRect r = RectFromPoints(p[0].x(), p[0].y(), p[1].x(), p[1].y());
    RectangleShape shape(c, r.x(), r.y(), r.width(), r.height());
    drawShape(a, cgm, c, &shape);
    return 0;
}

int circle(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    ClientData* c = Client(client);
    const float* v = data->points();
    const ArcValues arc = getArcValues(cgm, v[0], v[1], v[2], 0, 0);
    CircleShape shape(c, arc.x, arc.y, arc.width, arc.height);
    drawShape(a, cgm, c, &shape);
    return 0;
}

int arc3pointclose(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    const float* v = data->points();
    // Closure comes from v[6], the first pair from v[7], v[8] and the other three values from v[9]
    // on.
    DrawClosedArc(a, cgm, Client(client), v[6], v + 7, v + 9);
    return 0;
}

int arccenterclose(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    const float* v = data->points();
    // Here closure sits at v[7] and the pair at v[0], v[1]; v[6], v[8] and v[9] are the other
    // three.
    const float rest[3] = {v[6], v[8], v[9]};
    DrawClosedArc(a, cgm, Client(client), v[7], v, rest);
    return 0;
}

int ellipse(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    return StrokedEllipse(a, data, cgm, client, false);
}

int ellipsearcclose(cgm::SHAPE_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int, void* client)
{
    return StrokedEllipse(a, data, cgm, client, true);
}

}  // namespace viewer

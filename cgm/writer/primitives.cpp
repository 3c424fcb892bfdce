// Graphical primitives (class 4) but cell arrays and generalized drawing primitives.
#include "elements.h"
#include "kit.h"
#include "params.h"

namespace cgm {
namespace {

// The refusal shared by the text elements whose final flag must be 0 or 1.
constexpr const char* kFinalFlag = "Invalid Value for Final/Not Final-Flag: %d\n";

int PointList(int id, std::span<const VdcPoint> points, Context& c, char* message)
{
    // The span goes whole to Params::points, so the element carries exactly points.size() points
    // under class 4 and the given id.
    return Params(c, message).points(points).write(4, id);
}

}  // namespace

int yPolyline(std::span<const VdcPoint> points, Context& c, char* message)
{
    return PointList(1, points, c, message);
}

int yDisjointPolyline(std::span<const VdcPoint> points, Context& c, char* message)
{
    return PointList(2, points, c, message);
}

int yPolyMarker(std::span<const VdcPoint> points, Context& c, char* message)
{
    return PointList(3, points, c, message);
}

int yPolygon(std::span<const VdcPoint> points, Context& c, char* message)
{
    // Polygon is id 7; ids 4 to 6 are the text elements below and 8 is the polygon set.
    return PointList(7, points, c, message);
}

int yText(const VdcPoint& point, int final, const char* text, Context& c, char* message)
{
    // The flag is checked before any parameter is built; the parameters follow in the order point,
    // flag, string.
    return Check(final, 0, 1, kFinalFlag, message) &&
           Params(c, message).point(point).enumerated(final).string(text).write(4, 4);
}

int yRestrictedText(const VdcValue& dx, const VdcValue& dy, const VdcPoint& point, int final, const char* text,
                    Context& c, char* message)
{
    // The two VDC values dx and dy come before the text's point, then the flag and the string.
    return Check(final, 0, 1, kFinalFlag, message) &&
           Params(c, message).vdc(dx).vdc(dy).point(point).enumerated(final).string(text).write(4, 5);
}

int yAppendText(const char* text, int final, Context& c, char* message)
{
    // Append text has no point: only the flag and then the string.
    return Check(final, 0, 1, "Invalid Value for Final/Not Final-Flag: %d", message) &&
           Params(c, message).enumerated(final).string(text).write(4, 6);
}

int yPolygonSet(std::span<const VdcPoint> points, std::span<const int> edge_flags, Context& c, char* message)
{
    // Fewer flags than vertices is refused; more is accepted and the extra flags are ignored,
    // since both loops stop at points.size(). For example, 4 points with 3 flags fail, while with
    // 5 flags the fifth is never read.
    if (edge_flags.size() < points.size())
        return Fail(message, "Polygon set of %zu vertices has %zu edge flags\n", points.size(), edge_flags.size());
    // Every flag is validated before Params is built, so one flag outside 0..3 writes nothing at
    // all.
    for (size_t i = 0; i < points.size(); ++i)
        if (edge_flags[i] < 0 || edge_flags[i] > 3)
            return Fail(message, "Invalid Value in EdgeOutFlags[%d] : %d\n", int(i), edge_flags[i]);
    Params p(c, message);
    // Each vertex is followed at once by its own edge flag: point, flag, point, flag, and so on.
    for (size_t i = 0; i < points.size(); ++i) p.point(points[i]).enumerated(edge_flags[i]);
    return p.write(4, 8);
}

int yRectangle(const VdcPoint& p1, const VdcPoint& p2, Context& c, char* message)
{
    // Two opposite corners, as class 4, id 11.
    return Params(c, message).point(p1).point(p2).write(4, 11);
}

int yCircle(const VdcPoint& centre, const VdcValue& radius, Context& c, char* message)
{
    // The centre point, then the radius as a single VDC value.
    return Params(c, message).point(centre).vdc(radius).write(4, 12);
}

int yCircularArc3Point(const VdcPoint& p1, const VdcPoint& p2, const VdcPoint& p3, Context& c, char* message)
{
    // Three points in order: start, a point on the arc, end.
    return Params(c, message).point(p1).point(p2).point(p3).write(4, 13);
}

int yCircularArc3PointClose(const VdcPoint& p1, const VdcPoint& p2, const VdcPoint& p3, int closure, Context& c,
                            char* message)
{
    // The closure type must be 0 or 1 and is appended after the three points.
    return Check(closure, 0, 1, "Invalid Closure Type: %d\n", message) &&
           Params(c, message).point(p1).point(p2).point(p3).enumerated(closure).write(4, 14);
}

int yCircularArcCenter(const VdcPoint& centre, const VdcValue& dx1, const VdcValue& dy1, const VdcValue& dx2,
                       const VdcValue& dy2, const VdcValue& radius, Context& c, char* message)
{
    // The centre, then two (dx, dy) vectors, then the radius, all as single VDC values.
    return Params(c, message).point(centre).vdc(dx1).vdc(dy1).vdc(dx2).vdc(dy2).vdc(radius).write(4, 15);
}

int yCircularArcCenterClose(const VdcPoint& centre, const VdcValue& dx1, const VdcValue& dy1, const VdcValue& dx2,
                            const VdcValue& dy2, const VdcValue& radius, int closure, Context& c, char* message)
{
    // The same parameters as the open arc, with the closure appended last after a 0..1 check.
    return Check(closure, 0, 1, "Invalid Closure Type: %d\n", message) &&
           Params(c, message)
               .point(centre)
               .vdc(dx1)
               .vdc(dy1)
               .vdc(dx2)
               .vdc(dy2)
               .vdc(radius)
               .enumerated(closure)
               .write(4, 16);
}

int yEllipse(const VdcPoint& centre, const VdcPoint& cdp1, const VdcPoint& cdp2, Context& c, char* message)
{
    // The centre followed by two further points that fix the ellipse's shape.
    return Params(c, message).point(centre).point(cdp1).point(cdp2).write(4, 17);
}

int yEllipseArc(const VdcPoint& centre, const VdcPoint& cdp1, const VdcPoint& cdp2, const VdcValue& dx1,
                const VdcValue& dy1, const VdcValue& dx2, const VdcValue& dy2, Context& c, char* message)
{
    // The ellipse's three points followed by two (dx, dy) vectors.
    return Params(c, message).point(centre).point(cdp1).point(cdp2).vdc(dx1).vdc(dy1).vdc(dx2).vdc(dy2).write(4, 18);
}

int yEllipseArcClose(const VdcPoint& centre, const VdcPoint& cdp1, const VdcPoint& cdp2, const VdcValue& dx1,
                     const VdcValue& dy1, const VdcValue& dx2, const VdcValue& dy2, int closure, Context& c,
                     char* message)
{
    // The closure is checked first, then appended after every geometric parameter.
    return Check(closure, 0, 1, "Invalid Closure Type: %d", message) &&
           Params(c, message)
               .point(centre)
               .point(cdp1)
               .point(cdp2)
               .vdc(dx1)
               .vdc(dy1)
               .vdc(dx2)
               .vdc(dy2)
               .enumerated(closure)
               .write(4, 19);
}

}  // namespace cgm

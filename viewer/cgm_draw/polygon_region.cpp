#include "viewer/cgm_draw/polygon_region.h"

namespace viewer {
namespace {

constexpr int kMargin = 64;
// Rows of a polygon Qt surely makes a region of, well below its limit.
constexpr int kTallest = 1 << 16;

// One side of a rectangle as a half-plane: inside when the coordinate (x, or y) is on the
// limit's side.
struct Side {
    bool vertical;  // x = limit
    double limit;
    bool below;     // inside when the coordinate <= limit

    double along(const QPointF& p) const { return vertical ? p.x() : p.y(); }
    bool inside(const QPointF& p) const { return below ? along(p) <= limit : along(p) >= limit; }
    QPointF cross(const QPointF& a, const QPointF& b) const
    {
        const double t = (limit - along(a)) / (along(b) - along(a));
        return vertical ? QPointF(limit, a.y() + t * (b.y() - a.y())) : QPointF(a.x() + t * (b.x() - a.x()), limit);
    }
};

// Sutherland-Hodgman against one side: a point strictly inside keeps its parity under the
// odd-even rule, whatever the shape of the polygon.
QPolygonF Cut(const QPolygonF& polygon, const Side& side)
{
    QPolygonF out;
    for (qsizetype i = 0, n = polygon.size(); i < n; ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % n];
        const bool in = side.inside(a);
        if (in) out << a;
        if (in != side.inside(b)) out << side.cross(a, b);
    }
    return out;
}

}  // namespace

QRegion PolygonRegion(const QPolygon& ring, const QRect& area)
{
    // Device points stay within 2^24 of the origin: the height is an int.
    if (ring.boundingRect().height() <= kTallest) return QRegion(ring, Qt::OddEvenFill);
    const QRect grown = area.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    QPolygonF cut(ring);
    for (const Side& side : {Side{true, double(grown.left()), false}, Side{true, double(grown.right()), true},
                             Side{false, double(grown.top()), false}, Side{false, double(grown.bottom()), true}})
        cut = Cut(cut, side);
    if (cut.size() < 3) return {};
    return QRegion(cut.toPolygon(), Qt::OddEvenFill);
}

}  // namespace viewer

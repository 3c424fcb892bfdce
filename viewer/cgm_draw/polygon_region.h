#pragma once
// The region a closed polygon covers on the drawing. Qt makes no region of a polygon more than
// about 100,000 rows tall (it hands back an empty one and loses memory doing so), and a
// metafile's polygon can reach far past the device: only the part near the device counts.
#include <QPolygon>
#include <QRegion>

namespace viewer {

// The odd-even region of `ring` (closed): Qt's own for a polygon of up to 65,536 rows. A taller
// one is first cut to `area` grown by a margin, so that the cut's own edges stay outside it; an
// edge it cuts ends there at the nearest whole pixel, and so may pass up to half a pixel from
// where it ran (Qt would give no region at all).
QRegion PolygonRegion(const QPolygon& ring, const QRect& area);

}  // namespace viewer

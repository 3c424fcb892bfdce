#pragma once
// The region a closed polygon covers on the drawing. Qt makes no region of a polygon more than
// about 100,000 rows tall (it hands back an empty one and loses memory doing so), and a
// metafile's polygon can reach far past the device: only the part near the device counts.
#include <QPolygon>
#include <QRegion>

namespace viewer {

// The odd-even region of `ring` (closed), the same as Qt's wherever it meets `area`: a polygon
// reaching far past `area` is first cut to it, grown by a margin so that the cut's own edges
// stay outside it.
QRegion PolygonRegion(const QPolygon& ring, const QRect& area);

}  // namespace viewer

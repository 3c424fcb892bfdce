/*
 * Sets up the two helpers for filling polygons straight into a 32-bit image: the clip converted to
 * half-open bounds, and the edges of a convex polygon.
 */
#include "viewer/cgm_draw/image_spans.h"

namespace viewer {

ImageSpans::ImageSpans(QImage& image, const QRect& clip)
    : origin_(reinterpret_cast<QRgb*>(image.bits())), stride_(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
      left_(clip.left()), right_(clip.right() + 1), top_(clip.top()), bottom_(clip.bottom() + 1)
{
}

ConvexRows::ConvexRows(const QPointF* p, int n) : top_(p[0].y()), bottom_(top_)
{
    // Each edge runs from the previous point k to point j, with its ends ordered by y. Horizontal
    // edges are skipped because no row crosses them.
    for (int j = 0, k = n - 1; j < n; k = j++) {
        const QPointF &a = p[k].y() < p[j].y() ? p[k] : p[j], &b = p[k].y() < p[j].y() ? p[j] : p[k];
        top_ = std::min(top_, a.y());
        bottom_ = std::max(bottom_, b.y());
        if (a.y() < b.y()) edges_[count_++] = {a.y(), b.y(), a.x(), (b.x() - a.x()) / (b.y() - a.y())};
    }
}

}  // namespace viewer

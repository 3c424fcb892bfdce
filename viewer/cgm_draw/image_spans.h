#pragma once
// Pixels of a 32-bit image written straight, within a clip rectangle, filling aliased convex
// polygons: their points taken to the nearest 1/64 pixel, a pixel is inside when its centre is, a
// centre on a right or bottom edge counting as inside and one on a left or top edge as outside.
// The rule is modelled on Qt's raster engine but does not give its pixels exactly: strokes drawn
// so lie within a pixel of Qt's stroker.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QImage>
#include <QPointF>
#include <QRect>

namespace viewer {

// floor(v) within [lo, hi], for any v; lo is not negative, so that above it truncation floors.
inline int FloorWithin(double v, int lo, int hi) { return v >= hi ? hi : v > lo ? static_cast<int>(v) : lo; }

// A point on the 1/64 pixel grid.
inline QPointF OnGrid(const QPointF& p) { return {std::round(p.x() * 64) / 64, std::round(p.y() * 64) / 64}; }

// A convex polygon of up to five points (on the grid) cut along rows.
class ConvexRows {
public:
    ConvexRows() = default;
    ConvexRows(const QPointF* p, int n);
    double top() const { return top_; }
    double bottom() const { return bottom_; }
    // The polygon holds (lo, hi] of the row through y; false when it holds none of it.
    bool at(double y, double* lo, double* hi) const
    {
        *lo = std::numeric_limits<double>::infinity();
        *hi = -*lo;
        for (int k = 0; k < count_; ++k) {
            const Edge& e = edges_[k];
            if (y <= e.top || y > e.bottom) continue;
            const double x = e.x + (y - e.top) * e.slope;
            *lo = std::min(*lo, x);
            *hi = std::max(*hi, x);
        }
        return *lo < *hi;
    }

private:
    // Its x at its top end and its step in x a pixel down; a row through the top end passes by
    // it, one through the bottom end meets it.
    struct Edge {
        double top, bottom, x, slope;
    };
    Edge edges_[5];
    int count_ = 0;
    double top_ = 0, bottom_ = 0;
};

class ImageSpans {
public:
    // The rows of the image within clip, which lies within the image.
    ImageSpans(QImage& image, const QRect& clip);

    // The pixels whose centres lie in (lo, hi] along a row: [*from, *to) within the clip.
    bool pixels(double lo, double hi, int* from, int* to) const
    {
        *from = FloorWithin(lo + 0.5, left_, right_);
        *to = FloorWithin(hi + 0.5, left_, right_);
        return *from < *to;
    }
    // The rows whose centres lie in (lo, hi]: [*first, *end) within the clip.
    void rows(double lo, double hi, int* first, int* end) const
    {
        *first = FloorWithin(lo + 0.5, top_, bottom_);
        *end = FloorWithin(hi + 0.5, top_, bottom_);
    }
    QRgb* row(int y) const { return origin_ + y * stride_; }
    void fill(int y, int from, int to, QRgb pixel) const { std::fill(row(y) + from, row(y) + to, pixel); }

    // The pixels of a convex polygon: span(y, from, to) for each row it crosses.
    template <class Span> void fill(const ConvexRows& polygon, Span span) const
    {
        int y, end, from, to;
        rows(polygon.top(), polygon.bottom(), &y, &end);
        for (double lo, hi; y < end; ++y)
            if (polygon.at(y + 0.5, &lo, &hi) && pixels(lo, hi, &from, &to)) span(y, from, to);
    }

private:
    QRgb* origin_;
    qsizetype stride_;  // pixels from one row to the next
    int left_, right_, top_, bottom_;  // the clip, right and bottom past it
};

}  // namespace viewer

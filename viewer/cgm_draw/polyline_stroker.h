#pragma once
// Wide and dashed polylines drawn the cheap way into images. Qt's general stroker builds an
// outline of every dash with its caps and joins, which costs far more than its pixels. What it
// fills is each segment's quadrilateral (flat caps) and, at each vertex, the mitre on the outer
// side (as Qt makes it); a dash is the part of a segment's quadrilateral between two distances
// along it, at the pattern's phase carried across the vertices as Qt carries it, with the mitre
// where it runs through a vertex. Those pieces are convex, so their pixels are written straight
// into the image, row by row; under dashes the whole stroke is first filled with the background
// colour, as Qt paints the gaps on an opaque painter. What it draws is not Qt's pixel for pixel:
// it lies within a pixel of what Qt's stroker draws.
#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include "viewer/cgm_draw/image_spans.h"

class QPainter;

namespace viewer {

class PolylineStroker {
public:
    // Takes count points and the painter's pen and background. False when the polyline is Qt's
    // to draw: a thin pen (Qt draws those fast), a pen the callbacks never make, fewer than two
    // distinct points, dashes on a transparent painter, or dashes beyond the device, since Qt
    // leaves those out and with them whole pattern periods.
    bool prepare(const QPainter& painter, const QPoint* points, int count);
    // Draws what prepare() took into the painter's image. False, drawing nothing, when the painter
    // does not suit: not a 32-bit image that it alone holds, transformed, antialiased, not plainly
    // painting over, or clipped to more than one rectangle.
    bool draw(QPainter& painter);
    // The painters' clips may have changed since the last draw.
    void forgetClips() { clips_.clear(); }

private:
    // The most dashes the pattern of a pen the callbacks make has.
    static constexpr int kDashes = 3;
    // A pen's pattern: where each of its stretches ends in pixels, dash and gap by turns; and its
    // dashes on a circle of 2^32 steps a period, where a position v lies in dash k when
    // v - start[k] < length[k] as unsigned numbers.
    struct Pattern {
        int width = 0;
        int count = 0;
        double period = 0;
        std::array<double, 2 * kDashes> ends{};
        std::array<std::uint32_t, kDashes> start{}, length{};
    };
    // The mitre on one side of a vertex, and whether a dash runs through it.
    struct Wedge {
        bool dash;
        ConvexRows polygon;
    };
    // A painter's clip rectangle in its device; none when its clip is more than one rectangle.
    struct Clip {
        const QPainter* painter;
        bool usable;
        QRect rect;
    };

    // The image the painter draws into and its clip, when the painter suits.
    QImage* target(QPainter& painter, QRect* clip);
    // The pattern of the pen, made when its style or width is new; false for a pattern no pen of
    // the callbacks has.
    bool setPattern(const QPen& pen);
    // The mitres where segment j - 1 meets segment j.
    void addWedges(int j);
    // Whether the pattern's position lies in a dash: one that holds it in [its start, its end),
    // or in (its start, its end] when before.
    bool dashAt(double position, bool before) const;
    // The pixels of segment i's quadrilateral in the dashes.
    void fillDashes(const ImageSpans& rows, std::size_t i, QRgb pixel) const;
    // Whether vertex j lies inside a dash, which runs through it with its mitre.
    bool inDash(int j) const { return dashAt(phases_[j], false) && dashAt(phases_[j], true); }

    QPen pen_;
    QColor background_;
    bool dashed_ = false;
    double half_ = 0;
    double limit_ = 0;  // mitre limit in pixels
    std::array<Pattern, Qt::DashDotDotLine - Qt::DashLine + 1> patterns_;  // by style
    const Pattern* pattern_ = nullptr;
    QRectF bounds_;
    std::vector<Clip> clips_;
    // Scratch of one polyline, kept for the next.
    std::vector<QPointF> points_;
    std::vector<QPointF> directions_;  // unit vectors of the segments
    std::vector<double> lengths_;
    std::vector<double> phases_;  // position in the pattern at each segment's start
    std::vector<ConvexRows> quads_;
    std::vector<Wedge> wedges_;
};

}  // namespace viewer

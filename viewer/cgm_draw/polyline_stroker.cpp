#include "viewer/cgm_draw/polyline_stroker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

namespace viewer {
namespace {

double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }
double Length(const QPointF& v) { return std::sqrt(QPointF::dotProduct(v, v)); }
// The offset of a piece's left edge.
QPointF Left(const QPointF& direction, double half) { return half * QPointF(-direction.y(), direction.x()); }

// A segment, or a segment walked backward: its ends, the step between them (whole pixels, so
// that the turn from one to the next is exact) and its unit vector.
struct Piece {
    QPointF from, to, step, direction;
    double length;
    Piece reversed() const { return {to, from, -step, -direction, length}; }
};

// The mitre on the left of prev where it meets next, as Qt's stroker joins them: nothing where the
// line goes straight on or turns to that side, where the outline passes through the vertex; else
// the vertex, the ends of the two edges and the mitre's tip between them, or its cut across the
// edges the limit beyond their ends when the tip lies further than the limit from them (or
// nowhere, where the line turns back). The number of points in out.
int Mitre(const Piece& prev, const Piece& next, double half, double limit, QPointF out[5])
{
    const double turn = Cross(prev.step, next.step);
    if (turn > 0 || (turn == 0 && QPointF::dotProduct(prev.step, next.step) > 0)) return 0;
    const QPointF a0 = prev.from + Left(prev.direction, half), a1 = prev.to + Left(prev.direction, half);
    const QPointF b0 = next.from + Left(next.direction, half);
    int n = 0;
    out[n++] = prev.to;
    out[n++] = a1;
    const QPointF tip =
        turn == 0 ? a1 : a0 + Cross(b0 - a0, next.direction) * prev.length * next.length / turn * prev.direction;
    if (turn != 0 && Length(tip - a1) <= limit) {
        out[n++] = tip;
    } else {
        out[n++] = a1 + limit * prev.direction;
        out[n++] = b0 - limit * next.direction;
    }
    out[n++] = b0;
    return n;
}

// Of n pixels from row, the first at place v on a pattern's circle and each the next stride
// further on, those in one of its first dashes (from start, of length) take the pixel.
template <int dashes>
void FillDashes(QRgb* row, int n, std::uint32_t v, std::uint32_t stride, const std::uint32_t* starts,
                const std::uint32_t* lengths, QRgb pixel)
{
    // Copied, for the image's pixels are numbers of the same type.
    std::array<std::uint32_t, dashes> start, length;
    std::copy_n(starts, dashes, start.begin());
    std::copy_n(lengths, dashes, length.begin());
    for (int x = 0; x < n; ++x, v += stride) {
        bool in = v < length[0];
        for (int k = 1; k < dashes; ++k) in |= v - start[k] < length[k];
        row[x] = in ? pixel : row[x];
    }
}

// The pixel an opaque colour makes in the images drawn into.
QRgb Pixel(const QColor& color) { return 0xff000000u | color.rgb(); }

}  // namespace

bool PolylineStroker::prepare(const QPainter& painter, const QPoint* points, int count)
{
    const QPen& pen = painter.pen();
    const Qt::PenStyle style = pen.style();
    const double width = pen.widthF();
    if (style < Qt::SolidLine || style > Qt::DashDotDotLine || width < 2 || width != std::floor(width) ||
        pen.isCosmetic() || pen.capStyle() != Qt::FlatCap || pen.joinStyle() != Qt::MiterJoin ||
        pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255 || pen.dashOffset() != 0)
        return false;
    pen_ = pen;
    half_ = width / 2;
    limit_ = pen.miterLimit() * width;
    dashed_ = style != Qt::SolidLine;
    background_ = painter.background().color();
    // The callbacks' painters are opaque: Qt paints the gaps in the background colour. (On a
    // transparent painter Qt's dasher also joins a dash that ends where it starts.)
    if (dashed_ && (painter.backgroundMode() != Qt::OpaqueMode || painter.background().style() != Qt::SolidPattern ||
                    background_.alpha() != 255))
        return false;

    // Qt's stroker passes over segments of no length.
    points_.clear();
    for (int i = 0; i < count; ++i)
        if (points_.empty() || points_.back() != QPointF(points[i])) points_.push_back(points[i]);
    if (points_.size() < 2) return false;
    double left = points_[0].x(), right = left, top = points_[0].y(), bottom = top;
    for (const QPointF& p : points_) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    bounds_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    if (dashed_) {
        const QPaintDevice* device = painter.device();
        if (!device || !QRectF(0, 0, device->width(), device->height()).contains(bounds_)) return false;
        if (!setPattern(pen)) return false;
    }
    directions_.clear();
    lengths_.clear();
    phases_.clear();
    quads_.clear();
    double phase = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const QPointF &a = points_[i - 1], &b = points_[i];
        const QPointF step = b - a;
        lengths_.push_back(Length(step));
        const QPointF d = step * (1 / lengths_.back());
        directions_.push_back(d);
        phases_.push_back(phase);
        if (dashed_) phase = std::fmod(phase + lengths_.back(), pattern_->period);
        const QPointF side = Left(d, half_);
        const QPointF quad[4] = {OnGrid(a + side), OnGrid(b + side), OnGrid(b - side), OnGrid(a - side)};
        quads_.emplace_back(quad, 4);
    }
    wedges_.clear();
    for (int j = 1; j < static_cast<int>(lengths_.size()); ++j) addWedges(j);
    return true;
}

bool PolylineStroker::setPattern(const QPen& pen)
{
    const int width = static_cast<int>(pen.widthF());
    Pattern& p = patterns_[pen.style() - Qt::DashLine];
    pattern_ = &p;
    if (p.width == width) return true;
    const QList<qreal> lengths = pen.dashPattern();
    if (lengths.isEmpty() || lengths.size() > 2 * kDashes || lengths.size() % 2 ||
        *std::min_element(lengths.begin(), lengths.end()) <= 0)
        return false;
    p.width = width;
    p.count = static_cast<int>(lengths.size());
    double end = 0;
    for (int k = 0; k < p.count; ++k) p.ends[k] = end += lengths[k] * width;
    p.period = end;
    const auto circle = [&](double length) { return static_cast<std::uint32_t>(std::llround(length / end * 0x1p32)); };
    for (int k = 0; k < kDashes; ++k) {
        const bool dash = 2 * k < p.count;
        p.start[k] = dash && k > 0 ? circle(p.ends[2 * k - 1]) : 0;
        p.length[k] = dash ? circle(lengths[2 * k] * width) : 0;
    }
    return true;
}

void PolylineStroker::addWedges(int j)
{
    const auto piece = [&](std::size_t i) {
        const QPointF &a = points_[i], &b = points_[i + 1];
        return Piece{a, b, b - a, directions_[i], lengths_[i]};
    };
    const Piece prev = piece(j - 1), next = piece(j);
    const bool dash = dashed_ && inDash(j);
    // The left of each walked forward, then of each walked backward.
    const Piece back[2] = {next.reversed(), prev.reversed()};
    for (const auto& [a, b] : {std::pair(&prev, &next), std::pair(&back[0], &back[1])}) {
        QPointF p[5];
        const int n = Mitre(*a, *b, half_, limit_, p);
        if (!n) continue;
        for (int k = 1; k < n; ++k) p[k] = OnGrid(p[k]);
        wedges_.push_back({dash, ConvexRows(p, n)});
    }
}

bool PolylineStroker::dashAt(double position, bool before) const
{
    const double period = pattern_->period;
    const double turns = position / period;
    const double r = position - (before ? std::ceil(turns) - 1 : std::floor(turns)) * period;
    int k = 0;
    while (k + 1 < pattern_->count && (before ? r > pattern_->ends[k] : r >= pattern_->ends[k])) ++k;
    return k % 2 == 0;
}

QImage* PolylineStroker::target(QPainter& painter, QRect* clip)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.deviceTransform().type() != QTransform::TxNone ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return nullptr;
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (!image || !image->isDetached() || (dashed_ && !QRectF(image->rect()).contains(bounds_))) return nullptr;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    auto known = std::find_if(clips_.begin(), clips_.end(), [&](const Clip& c) { return c.painter == &painter; });
    if (known == clips_.end()) {
        Clip c{&painter, true, image->rect()};
        if (painter.hasClipping()) {
            const QRegion region = painter.clipRegion();
            c.usable = region.rectCount() <= 1;
            c.rect &= region.boundingRect();
        }
        known = clips_.insert(clips_.end(), c);
    }
    if (!known->usable) return nullptr;
    *clip = known->rect;
    return image;
}

bool PolylineStroker::draw(QPainter& painter)
{
    QRect clip;
    QImage* image = target(painter, &clip);
    if (!image) return false;
    const ImageSpans rows(*image, clip);
    const QRgb line = Pixel(pen_.color());
    const auto fill = [&](const ConvexRows& polygon, QRgb pixel) {
        rows.fill(polygon, [&](int y, int from, int to) { rows.fill(y, from, to, pixel); });
    };
    const QRgb pixel = dashed_ ? Pixel(background_) : line;
    for (const ConvexRows& quad : quads_) fill(quad, pixel);
    for (const Wedge& w : wedges_) fill(w.polygon, pixel);
    if (dashed_) {
        for (std::size_t i = 0; i < quads_.size(); ++i) fillDashes(rows, i, line);
        for (const Wedge& w : wedges_)
            if (w.dash) fill(w.polygon, line);
    }
    return true;
}

void PolylineStroker::fillDashes(const ImageSpans& rows, std::size_t i, QRgb pixel) const
{
    const QPointF& p = points_[i];
    const QPointF step = points_[i + 1] - p;
    const double length = lengths_[i], phase = phases_[i], period = pattern_->period;
    const double dx = directions_[i].x(), across = std::fabs(dx);  // pattern a pixel along a row
    const double inverse = across == 0 ? 0 : 1 / across;
    // Walked the way the pattern grows along the row, or down the rows for a vertical segment.
    // The segment holds the stretch of the pattern from first to last that way; a pixel beyond
    // (on a cap, moved by the grid) takes the pattern at that end: at the segment's start the
    // stretch that starts there, at its end the one that ends there.
    const bool forward = step.x() > 0 || (step.x() == 0 && step.y() > 0);
    const double sign = forward ? 1 : -1;
    const double first = forward ? phase : -(phase + length), last = first + length;
    const bool atStart = dashAt(phase, false), atEnd = dashAt(phase + length, true);
    const bool beforeFirst = forward ? atStart : atEnd, beyondLast = forward ? atEnd : atStart;
    // A pixel's place in the pattern on the circle, and its step from one pixel to the next.
    const auto circle = [&](double position) {
        const double turns = position / period;
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>((turns - std::floor(turns)) * 0x1p32));
    };
    const auto stride = static_cast<std::uint32_t>(std::llround(dx / period * 0x1p32));
    const auto dashes = pattern_->count == 2 ? &FillDashes<1> : pattern_->count == 4 ? &FillDashes<2> : &FillDashes<3>;
    rows.fill(quads_[i], [&](int y, int from, int to) {
        QRgb* row = rows.row(y);
        // Exact where the pixel lies on the segment's start.
        const double along = (step.x() * (from + 0.5 - p.x()) + step.y() * (y + 0.5 - p.y())) / length;
        const double position = sign * (phase + along);
        // The pixels up to where the pattern reaches bound that way.
        const auto upTo = [&](double bound) {
            if (across == 0) return position <= bound ? to : from;
            return FloorWithin(from + 1 + (bound - position) * inverse, from, to);
        };
        const int begin = upTo(first), end = std::max(begin, upTo(last));
        if (beforeFirst) std::fill(row + from, row + begin, pixel);
        dashes(row + begin, end - begin, circle(phase + along + (begin - from) * dx), stride, pattern_->start.data(),
               pattern_->length.data(), pixel);
        if (beyondLast) std::fill(row + end, row + to, pixel);
    });
}

}  // namespace viewer

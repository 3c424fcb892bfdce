#include "viewer/cgm_draw/polyline_stroker.h"

#include <cmath>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

namespace viewer {
namespace {

double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }
double Length(const QPointF& v) { return std::hypot(v.x(), v.y()); }

// Textures are cached per pattern, width and colour; a draw seldom uses more than a few.
constexpr std::size_t kTextures = 32;

void Fill(QPainter& painter, const std::vector<QPointF>& outline, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(outline.data(), static_cast<int>(outline.size()), Qt::WindingFill);
}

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
    opaque_ = painter.backgroundMode() == Qt::OpaqueMode;
    background_ = painter.background().color();
    if (dashed_ && opaque_ && (painter.background().style() != Qt::SolidPattern || background_.alpha() != 255))
        return false;

    // Qt's stroker passes over segments of no length.
    points_.clear();
    for (int i = 0; i < count; ++i)
        if (points_.empty() || points_.back() != QPointF(points[i])) points_.push_back(points[i]);
    if (points_.size() < 2) return false;
    double left = points_[0].x(), right = left, top = points_[0].y(), bottom = top;
    directions_.clear();
    lengths_.clear();
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const QPointF& p = points_[i];
        left = std::fmin(left, p.x());
        right = std::fmax(right, p.x());
        top = std::fmin(top, p.y());
        bottom = std::fmax(bottom, p.y());
        const QPointF step = p - points_[i - 1];
        lengths_.push_back(Length(step));
        directions_.push_back(step / lengths_.back());
    }
    bounds_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    const int last = static_cast<int>(lengths_.size()) - 1;
    makeOutline({0, last, 0, lengths_[last]}, outline_);
    if (dashed_) {
        if (!within(painter)) return false;
        pattern_.clear();
        period_ = 0;
        for (qreal length : pen.dashPattern()) {
            pattern_.push_back(length * width);
            period_ += pattern_.back();
        }
        walkDashes();
    }
    return true;
}

bool PolylineStroker::suits(const QPainter& painter) const
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.deviceTransform().type() != QTransform::TxNone ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return false;
    return within(painter);
}

bool PolylineStroker::within(const QPainter& painter) const
{
    const QPaintDevice* device = painter.device();
    return !dashed_ || QRectF(0, 0, device->width(), device->height()).contains(bounds_);
}

void PolylineStroker::walkDashes()
{
    // As Qt's dasher: a dash or gap that ends exactly at a vertex ends there; one that goes past
    // it goes on along the next segment, a dash as one stroke joined at the vertex.
    phases_.clear();
    runs_.clear();
    const int segments = static_cast<int>(lengths_.size());
    const std::size_t n = pattern_.size();
    std::size_t index = 0;
    double start = 0;   // where the current dash or gap begins in the pattern
    double offset = 0;  // how much of it the segments before took
    bool open = false;
    Run run{};
    for (int i = 0; i < segments; ++i) {
        const double length = lengths_[i];
        phases_.push_back(start + offset);
        double pos = 0;
        for (;;) {
            const bool dash = index % 2 == 0;
            const double end = pos + pattern_[index] - offset;
            if (end > length) {
                if (dash && !open && i + 1 < segments) {
                    run = {i, i, pos, 0};
                    open = true;
                }
                offset = pattern_[index] - (end - length);
                break;
            }
            if (dash && open) {
                run.last = i;
                run.to = end;
                runs_.push_back(run);
                open = false;
            }
            pos = end;
            start = index + 1 == n ? 0 : start + pattern_[index];
            index = index + 1 == n ? 0 : index + 1;
            offset = 0;
            if (pos >= length) break;
        }
    }
    if (open) {
        run.last = segments - 1;
        run.to = lengths_.back();
        runs_.push_back(run);
    }
}

void PolylineStroker::makeOutline(const Run& run, std::vector<QPointF>& outline)
{
    pieces_.clear();
    for (int k = run.first; k <= run.last; ++k) {
        const QPointF& d = directions_[k];
        const double from = k == run.first ? run.from : 0, to = k == run.last ? run.to : lengths_[k];
        pieces_.push_back({points_[k] + from * d, points_[k] + to * d, d, to - from});
    }
    outline.clear();
    side(true, outline);
    side(false, outline);
}

void PolylineStroker::side(bool forward, std::vector<QPointF>& outline) const
{
    const int n = static_cast<int>(pieces_.size());
    const auto piece = [&](int k) {
        if (forward) return pieces_[k];
        const Piece& p = pieces_[n - 1 - k];
        return Piece{p.to, p.from, -p.direction, p.length};
    };
    const auto offset = [&](const Piece& p) { return half_ * QPointF(-p.direction.y(), p.direction.x()); };
    Piece prev = piece(0);
    outline.push_back(prev.from + offset(prev));
    for (int k = 1; k < n; ++k) {
        const Piece next = piece(k);
        const QPointF a0 = prev.from + offset(prev), a1 = prev.to + offset(prev), b0 = next.from + offset(next);
        outline.push_back(a1);
        // The join as Qt's stroker makes it: on the inner side through the vertex, on the outer a
        // mitre, cut off across the edges the limit beyond their ends when its tip lies further
        // than the limit from the vertex (or nowhere, where the line turns back).
        const double turn = Cross(prev.direction, next.direction);
        const double along = QPointF::dotProduct(b0 - a1, prev.direction);
        if (turn == 0 && QPointF::dotProduct(prev.direction, next.direction) > 0) {
            prev = next;
            continue;
        }
        bool mitre = turn == 0;
        QPointF tip;
        if (turn != 0) {
            const QPointF r = b0 - a0;
            const double t = Cross(r, next.direction) / turn, u = Cross(r, prev.direction) / turn;
            mitre = !(t >= 0 && t <= prev.length && u >= 0 && u <= next.length) && along >= 0;
            tip = a0 + t * prev.direction;
        }
        if (!mitre) {
            outline.push_back(prev.to);
        } else if (turn != 0 && Length(tip - a1) <= limit_) {
            outline.push_back(tip);
        } else {
            outline.push_back(a1 + limit_ * prev.direction);
            outline.push_back(b0 - limit_ * next.direction);
        }
        outline.push_back(b0);
        prev = next;
    }
    outline.push_back(prev.to + offset(prev));
}

const QBrush& PolylineStroker::texture()
{
    const Qt::PenStyle style = pen_.style();
    const int width = static_cast<int>(2 * half_);
    const QRgb rgb = pen_.color().rgb();
    for (const Texture& t : textures_)
        if (t.style == style && t.width == width && t.rgb == rgb) return t.brush;
    if (textures_.size() == kTextures) textures_.clear();
    // A texel a pixel along the line, the dashes opaque, the gaps clear.
    QImage image(static_cast<int>(period_), 1, QImage::Format_ARGB32_Premultiplied);
    int x = 0;
    for (std::size_t k = 0; k < pattern_.size(); ++k)
        for (const int end = x + static_cast<int>(pattern_[k]); x < end; ++x) image.setPixel(x, 0, k % 2 ? 0 : rgb);
    textures_.push_back({style, width, rgb, QBrush(image)});
    return textures_.back().brush;
}

void PolylineStroker::draw(QPainter& painter)
{
    const QBrush brush = painter.brush();
    if (!dashed_ || opaque_) Fill(painter, outline_, dashed_ ? background_ : pen_.color());
    if (dashed_) {
        // Each segment's quadrilateral, filled as the outline is so that their edges agree; in
        // transparent mode, or Qt would fill it with the background first.
        QBrush dashes = texture();
        painter.setPen(Qt::NoPen);
        painter.setBackgroundMode(Qt::TransparentMode);
        for (std::size_t i = 0; i < lengths_.size(); ++i) {
            const QPointF& along = directions_[i];
            const QPointF origin = points_[i] - phases_[i] * along;
            dashes.setTransform(QTransform(along.x(), along.y(), -along.y(), along.x(), origin.x(), origin.y()));
            painter.setBrush(dashes);
            const QPointF across = half_ * QPointF(-along.y(), along.x());
            const QPointF quad[4] = {points_[i] + across, points_[i + 1] + across, points_[i + 1] - across,
                                     points_[i] - across};
            painter.drawPolygon(quad, 4);
        }
        if (opaque_) painter.setBackgroundMode(Qt::OpaqueMode);
        for (const Run& run : runs_) {
            makeOutline(run, runOutline_);
            Fill(painter, runOutline_, pen_.color());
        }
    }
    painter.setPen(pen_);
    painter.setBrush(brush);
}

}  // namespace viewer

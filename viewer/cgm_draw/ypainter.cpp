/*
 * Fans each drawing, state and clip call out to one or two QPainters through both(), which runs a
 * lambda on the first painter and then on the second when there is one. The constructor clears the
 * area and sets opaque background mode, and the destructor ends whichever painters are still
 * active. The clip and brush queries read only the first painter, so both painters must receive
 * the same calls to stay in step. Each clip change and each restore tells the PolylineStroker to
 * forget its clips first, and ClipKeeper saves a clip through these queries and puts it back
 * through the setters.
 */
#include "viewer/cgm_draw/ypainter.h"

#include <QPainter>

namespace viewer {

// A second painter equal to the first is stored as null, so a caller passing one painter twice
// still gets each call applied once.
YPainter::YPainter(QPainter* first, QPainter* second, int width, int height, const QColor* background)
    : first_(first), second_(second == first ? nullptr : second)
{
    // A null background clears to white.
    const QBrush fill(background ? *background : QColor(Qt::white));
    both([&](QPainter* p) {
        p->setRenderHint(QPainter::Antialiasing, false);
        p->fillRect(0, 0, width, height, fill);
        p->setBackgroundMode(Qt::OpaqueMode);
    });
}

YPainter::~YPainter()
{
    // A painter the caller has already ended is skipped rather than ended again.
    both([](QPainter* p) {
        if (p->isActive()) p->end();
    });
}

// The first painter is always called before the second.
template <class F> void YPainter::both(F f)
{
    f(first_);
    if (second_) f(second_);
}

void YPainter::drawEllipse(int x, int y, int w, int h) { both([&](QPainter* p) { p->drawEllipse(x, y, w, h); }); }
void YPainter::drawEllipse(const QRectF& box) { both([&](QPainter* p) { p->drawEllipse(box); }); }
void YPainter::drawLine(int x1, int y1, int x2, int y2) { both([&](QPainter* p) { p->drawLine(x1, y1, x2, y2); }); }
void YPainter::drawLine(const QPoint& a, const QPoint& b) { both([&](QPainter* p) { p->drawLine(a, b); }); }
void YPainter::drawPoint(const QPoint& pt) { both([&](QPainter* p) { p->drawPoint(pt); }); }

// index + count must stay within points; the pointer is offset by index without a check.
void YPainter::drawPolygon(const QPolygon& points, bool winding, int index, int count)
{
    const Qt::FillRule rule = winding ? Qt::WindingFill : Qt::OddEvenFill;
    both([&](QPainter* p) { p->drawPolygon(points.constData() + index, count, rule); });
}

void YPainter::drawPolyline(const QPolygon& points, int index, int count)
{
    const QPoint* start = points.constData() + index;
    // The stroker is prepared once, from the first painter and the points. When it declines, or
    // when its draw returns false for a painter, that painter falls back to a plain drawPolyline.
    const bool pieces = stroker_.prepare(*first_, start, count);
    both([&](QPainter* p) {
        if (!pieces || !stroker_.draw(*p)) p->drawPolyline(start, count);
    });
}

void YPainter::drawRect(int x, int y, int w, int h) { both([&](QPainter* p) { p->drawRect(x, y, w, h); }); }

void YPainter::drawRect(const QRectF& r) { both([&](QPainter* p) { p->drawRect(r); }); }

void YPainter::fillRect(int x, int y, int w, int h, const QBrush& brush)
{
    both([&](QPainter* p) { p->fillRect(x, y, w, h, brush); });
}

void YPainter::fillRect(const QRect& r, const QBrush& brush) { fillRect(r.x(), r.y(), r.width(), r.height(), brush); }
void YPainter::setBrush(const QBrush& brush) { both([&](QPainter* p) { p->setBrush(brush); }); }
void YPainter::setPen(const QPen& pen) { both([&](QPainter* p) { p->setPen(pen); }); }
void YPainter::setClipRegion(const QRegion& region)
{
    stroker_.forgetClips();
    both([&](QPainter* p) { p->setClipRegion(region); });
}

void YPainter::setClipRect(int x, int y, int w, int h)
{
    // QRect's two-corner form is inclusive: (5, 5) with w 10 and h 3 gives (5, 5) to (14, 7),
    // which is 10 by 3 pixels.
    const QRect r(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
    stroker_.forgetClips();
    both([&](QPainter* p) { p->setClipRect(r); });
}

void YPainter::setClipping(bool on)
{
    stroker_.forgetClips();
    both([&](QPainter* p) { p->setClipping(on); });
}

void YPainter::drawArc(int x, int y, int w, int h, int start, int span)
{
    both([&](QPainter* p) { p->drawArc(x, y, w, h, start, span); });
}

void YPainter::drawChord(int x, int y, int w, int h, int start, int span)
{
    both([&](QPainter* p) { p->drawChord(x, y, w, h, start, span); });
}

void YPainter::drawPie(int x, int y, int w, int h, int start, int span)
{
    both([&](QPainter* p) { p->drawPie(x, y, w, h, start, span); });
}

void YPainter::drawArc(const QRectF& box, int start, int span)
{
    both([&](QPainter* p) { p->drawArc(box, start, span); });
}

void YPainter::drawChord(const QRectF& box, int start, int span)
{
    both([&](QPainter* p) { p->drawChord(box, start, span); });
}

void YPainter::drawPie(const QRectF& box, int start, int span)
{
    both([&](QPainter* p) { p->drawPie(box, start, span); });
}

void YPainter::setBackground(const QColor& color) { both([&](QPainter* p) { p->setBackground(color); }); }
void YPainter::save() { both([](QPainter* p) { p->save(); }); }
void YPainter::restore()
{
    // A restore can bring back an earlier clip, so the stroker forgets its clips here as well.
    stroker_.forgetClips();
    both([](QPainter* p) { p->restore(); });
}
void YPainter::translate(double dx, double dy) { both([&](QPainter* p) { p->translate(dx, dy); }); }
void YPainter::scale(double sx, double sy) { both([&](QPainter* p) { p->scale(sx, sy); }); }

void YPainter::drawImage(int x, int y, const QImage& image, int sx, int sy, int sw, int sh)
{
    both([&](QPainter* p) { p->drawImage(x, y, image, sx, sy, sw, sh); });
}

// Only the first painter is asked; the second is assumed to match it.
QRegion YPainter::clipRegion() const { return first_->clipRegion(); }
bool YPainter::hasClipping() const { return first_->hasClipping(); }
const QBrush& YPainter::brush() const { return first_->brush(); }

// The clip is read once, at construction; kept_ stays empty when there was no clip.
ClipKeeper::ClipKeeper(YPainter& painter)
    : painter_(painter), clipped_(painter.hasClipping()), kept_(clipped_ ? painter.clipRegion() : QRegion())
{
}

ClipKeeper::~ClipKeeper()
{
    // Without a kept clip, clipping is switched off rather than set to the empty kept_ region.
    if (clipped_)
        painter_.setClipRegion(kept_);
    else
        painter_.setClipping(false);
}

// With no kept clip, the region is returned unchanged.
QRegion ClipKeeper::within(const QRegion& region) const { return clipped_ ? region.intersected(kept_) : region; }

}  // namespace viewer

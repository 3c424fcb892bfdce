#pragma once
// Sends every drawing call to two painters at once: the view's pixmap and the screen, or a
// printer and a scratch pixmap. The second painter is optional; each painter is ended once.
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include "viewer/cgm_draw/polyline_stroker.h"

class QPainter;

namespace viewer {

class YPainter {
public:
    // Fills (0, 0, width, height) with the background and puts both painters in opaque mode,
    // so that the clear bits of hatch brushes show the background colour.
    YPainter(QPainter* first, QPainter* second, int width, int height, const QColor* background);
    ~YPainter();
    YPainter(const YPainter&) = delete;
    YPainter& operator=(const YPainter&) = delete;

    void drawEllipse(int x, int y, int w, int h);
    void drawEllipse(const QRectF& box);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawLine(const QPoint& a, const QPoint& b);
    void drawPoint(const QPoint& p);
    // count points of the array from index; odd-even fill unless winding.
    void drawPolygon(const QPolygon& points, bool winding, int index, int count);
    // Wide and dashed polylines go into images in cheap pieces (PolylineStroker).
    void drawPolyline(const QPolygon& points, int index, int count);
    void drawRect(int x, int y, int w, int h);
    void drawRect(const QRectF& r);
    void fillRect(int x, int y, int w, int h, const QBrush& brush);
    void fillRect(const QRect& r, const QBrush& brush);
    void setBrush(const QBrush& brush);
    void setPen(const QPen& pen);
    void setClipRegion(const QRegion& region);
    // The rectangle from (x, y) to (x + w - 1, y + h - 1).
    void setClipRect(int x, int y, int w, int h);
    void setClipping(bool on);
    void drawArc(int x, int y, int w, int h, int start, int span);
    void drawChord(int x, int y, int w, int h, int start, int span);
    void drawPie(int x, int y, int w, int h, int start, int span);
    void drawArc(const QRectF& box, int start, int span);
    void drawChord(const QRectF& box, int start, int span);
    void drawPie(const QRectF& box, int start, int span);
    void setBackground(const QColor& color);
    void save();
    void restore();
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void drawImage(int x, int y, const QImage& image, int sx, int sy, int sw, int sh);

    // The first painter's clip; empty when hasClipping() is false.
    QRegion clipRegion() const;
    bool hasClipping() const;
    const QBrush& brush() const;

private:
    template <class F> void both(F f);

    QPainter* first_;
    QPainter* second_;
    PolylineStroker stroker_;  // told of every change of the clips
};

// Keeps a painter's clip (or its absence) and puts it back when it ends.
class ClipKeeper {
public:
    explicit ClipKeeper(YPainter& painter);
    ~ClipKeeper();
    ClipKeeper(const ClipKeeper&) = delete;
    ClipKeeper& operator=(const ClipKeeper&) = delete;
    // The region within the kept clip (the region itself when there was none).
    QRegion within(const QRegion& region) const;

private:
    YPainter& painter_;
    bool clipped_;
    QRegion kept_;
};

}  // namespace viewer

#pragma once
// Wide and dashed polylines drawn the cheap way on raster painters. Qt's general stroker builds an
// outline of every dash with its caps and joins, which costs far more than its pixels. Here a
// solid polyline is the same outline (flat caps, mitre joins as Qt makes them) filled at once; a
// dashed one is that outline in the background colour where the painter is opaque (Qt paints the
// gaps so), then each segment filled with a texture of the dash pattern laid along it at the phase
// Qt carries across the vertices, and the outline of each dash that runs through a vertex. The
// pixels are Qt's up to its rounding along the edges.
#include <vector>

#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace viewer {

class PolylineStroker {
public:
    // Takes count points and the painter's pen, background and background mode. False when the
    // polyline is Qt's to draw: a thin pen (Qt draws those fast), a pen the callbacks never make,
    // or fewer than two distinct points.
    bool prepare(const QPainter& painter, const QPoint* points, int count);
    // Whether the prepared pieces suit the painter: raster, untransformed, aliased, opaque; and a
    // dashed polyline within the device, since Qt leaves out dashes beyond it and with them whole
    // pattern periods.
    bool suits(const QPainter& painter) const;
    // Draws what prepare() took; the painter keeps its pen and brush.
    void draw(QPainter& painter);

private:
    // A dash that runs through one vertex or more: from a distance along its first segment to a
    // distance along its last.
    struct Run {
        int first, last;
        double from, to;
    };
    struct Texture {
        Qt::PenStyle style;
        int width;
        QRgb rgb;
        QBrush brush;
    };

    // A dashed polyline must lie within the painter's device.
    bool within(const QPainter& painter) const;
    // The pattern's phase at each segment's start, and the dashes that run through vertices.
    void walkDashes();
    // The outline of the polyline from a distance along segment first to a distance along
    // segment last.
    void makeOutline(const Run& run, std::vector<QPointF>& outline);
    // One side of the pieces, forward or back, onto the outline.
    void side(bool forward, std::vector<QPointF>& outline) const;
    const QBrush& texture();

    QPen pen_;
    QColor background_;
    bool dashed_ = false;
    bool opaque_ = false;
    double half_ = 0;
    double limit_ = 0;  // mitre limit in pixels
    std::vector<double> pattern_;  // dash and gap lengths in pixels
    double period_ = 0;
    QRectF bounds_;
    // Scratch of one polyline, kept for the next.
    std::vector<QPointF> points_;
    std::vector<QPointF> directions_;  // unit vectors of the segments
    std::vector<double> lengths_;
    std::vector<double> phases_;  // position in the pattern at each segment's start
    std::vector<Run> runs_;
    struct Piece {
        QPointF from, to, direction;
        double length;
    };
    std::vector<Piece> pieces_;
    std::vector<QPointF> outline_;      // the whole polyline's
    std::vector<QPointF> runOutline_;
    std::vector<Texture> textures_;
};

}  // namespace viewer

/*
 * Each shape fills and outlines itself on the client's painter: drawSolid fills with the given
 * brush, and drawOutline draws with whatever pen the painter holds. Polygons and simple sets fill
 * the first count converted points as one polygon. A complex set instead clips the painter to its
 * precomputed region and fills that clip's bounding rectangle. Set outlines follow the edge flags,
 * and rectangle, circle and arc outlines draw on OutlineBox of the same box.
 */
#include "viewer/cgm_draw/shapes.h"

#include <QBrush>

#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {
namespace {

// The edges of a polygon set by flag: 1 to the next point, 3 back to the current polygon's first;
// a polygon starts after every 2 or 3 when restart is set, else point 0 starts them all.
void DrawEdges(ClientData* client, int count, const int* flags, bool restart)
{
    const QPolygon& p = *client->points;
    int start = 0;
    // With flags {1, 1, 3, 1, 1, 3}, the second 3 draws back to point 3 when restart is set, to
    // point 0 when not; 0 and 2 draw nothing.
    for (int i = 0; i < count; ++i) {
        if (flags[i] == 1 && i + 1 < count)
            client->painter->drawLine(p[i], p[i + 1]);
        else if (flags[i] == 3)
            client->painter->drawLine(p[i], p[start]);
        // start moves only after the edge back to it is drawn, so a 3 closes its own polygon.
        if (restart && (flags[i] == 2 || flags[i] == 3)) start = i + 1;
    }
}

}  // namespace

void PolygonShape::drawSolid(const QBrush* brush)
{
    YPainter& painter = *getClientData()->painter;
    painter.setBrush(*brush);
    painter.drawPolygon(*getClientData()->points, false, 0, count_);
}

void PolygonShape::drawOutline() { getClientData()->painter->drawPolyline(*getClientData()->points, 0, count_); }

// fillRect takes the brush directly and leaves the painter's own brush as it was.
void RectangleShape::drawSolid(const QBrush* brush) { getClientData()->painter->fillRect(x_, y_, w_, h_, *brush); }

void RectangleShape::drawOutline() { getClientData()->painter->drawRect(OutlineBox(x_, y_, w_, h_)); }

void SimplePolygonSetShape::drawSolid(const QBrush* brush)
{
    YPainter& painter = *getClientData()->painter;
    painter.setBrush(*brush);
    painter.drawPolygon(*getClientData()->points, false, 0, count_);
}

void SimplePolygonSetShape::drawOutline() { DrawEdges(getClientData(), count_, flags_, false); }

void ComplexPolygonSetShape::drawSolid(const QBrush* brush)
{
    YPainter& painter = *getClientData()->painter;
    // keep is made before the clip changes and lives to the end of the fill; of the clip's
    // bounding rectangle only the region's pixels take the brush.
    const ClipKeeper keep(painter);
    const QRegion clip = keep.within(*region_);
    painter.setClipRegion(clip);
    painter.fillRect(clip.boundingRect(), *brush);
}

void ComplexPolygonSetShape::drawOutline() { DrawEdges(getClientData(), count_, flags_, true); }

void CircleShape::drawSolid(const QBrush* brush)
{
    YPainter& painter = *getClientData()->painter;
    painter.setBrush(*brush);
    painter.drawEllipse(x_, y_, w_, h_);
}

void CircleShape::drawOutline() { getClientData()->painter->drawEllipse(OutlineBox(x_, y_, w_, h_)); }

void ClosedArcShape::drawSolid(const QBrush* brush)
{
    getClientData()->painter->setBrush(*brush);
    draw(QRectF(x_, y_, w_, h_));
}

void ClosedArcShape::drawOutline() { draw(OutlineBox(x_, y_, w_, h_)); }

void ClosedArcShape::draw(const QRectF& box)
{
    YPainter& painter = *getClientData()->painter;
    if (closure_ == 1)
        painter.drawChord(box, start_, span_);
    else
        painter.drawPie(box, start_, span_);
}

}  // namespace viewer

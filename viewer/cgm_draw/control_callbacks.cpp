// The table, and the callbacks that draw no primitive: background, progress and clip.
#include <cstring>

#include <QBrush>
#include <QGuiApplication>

#include "cgm/geometry/map.h"
#include "cgm/state/cgm.h"
#include "viewer/base/observer.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {
namespace {

// The VDC rectangle on the device, its corners rounded.
QRect DeviceRect(const double rectangle[4], const cgm::XFORM* xform)
{
    // The corners are copied to floats because xForm works on floats, and they are laid out as x1,
    // y1, x2, y2.
    const float vdc[4] = {float(rectangle[0]), float(rectangle[1]), float(rectangle[2]), float(rectangle[3])};
    float d[4];
    // Both corners are mapped in one call (count 2). They may come out in either order, and
    // RectFromPoints sorts them.
    cgm::xForm(vdc, d, 2, xform);
    return RectFromPoints(d[0], d[1], d[2], d[3]);
}

}  // namespace

void QRenderFunctionsInit(cgm::render_struct* r, int cgmPlus)
{
    // The table is zeroed first, so any callback not set below stays null.
    std::memset(static_cast<void*>(r), 0, sizeof(*r));
    r->polyline = polyline;
    r->disjointPolyline = disjointPolyline;
    r->polymarker = polymarker;
    r->text = text;
    r->polygon = polygon;
    r->polygonSet = polygonset;
    r->cellRow = cellarray;
    // The CGM+ trace callback is installed only when cgmPlus is nonzero.
    if (cgmPlus) r->cgmPlusTrace = cgmplus;
    r->rectangle = rectangle;
    r->circle = circle;
    r->arc3Point = arc3point;
    r->arc3PointClose = arc3pointclose;
    r->arcCentre = arccenter;
    r->arcCentreClose = arccenterclose;
    r->ellipse = ellipse;
    r->ellipticalArc = ellipsearc;
    r->ellipticalArcClose = ellipsearcclose;
    r->strokeLine = textLine;
    r->strokeFigure = textPolygon;
    r->simplePolygon = simplepolygon;
    r->background = backgroundhandler;
    r->status = status;
    r->clip = cliphandler;
}

int backgroundhandler(double rectangle[4], cgm::COLOR* color, cgm::XFORM* xform, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    const QRect r = DeviceRect(rectangle, xform);
    YPainter& painter = *c->painter;
    // The clip is set to the background rectangle before filling, so later drawing is confined to
    // it until cliphandler replaces the clip.
    painter.setClipRegion(QRegion(r));
    painter.fillRect(r, QBrush(ToQColor(*color), Qt::SolidPattern));
    // Also makes the painter's background colour the metafile's background colour.
    painter.setBackground(ToQColor(*color));
    return 0;
}

int status(int percent, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    // Lets Qt deliver pending events on each progress report, so the window keeps responding
    // during a long draw.
    QGuiApplication::processEvents();
    // Returns 3 only when an observer exists and its percentComplete answers 0. With no observer,
    // or any nonzero answer, it returns 0.
    return c->observer && c->observer->percentComplete(percent) == 0 ? 3 : 0;
}

int cliphandler(double rectangle[4], cgm::XFORM* xform, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    const QRect r = DeviceRect(rectangle, xform);
    // Replaces whatever clip is current, including the region set by backgroundhandler, with the
    // mapped rectangle.
    c->painter->setClipRect(r.x(), r.y(), r.width(), r.height());
    return 0;
}

}  // namespace viewer

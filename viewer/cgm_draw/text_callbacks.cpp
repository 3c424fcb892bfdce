// Text through the stroke text engine: its strokes come back as lines and filled figures.
#include <cstdio>

#include <QBrush>

#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"
#include "cgm/text/text.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {

// The pen and brush are set in the text colour before place_string, since the strokes it hands to
// textLine and textPolygon are drawn with whatever pen and brush the painter holds. A nonzero
// result prints place_string's message; the callback returns 0 either way.
int text(cgm::TEXT_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, cgm::render_struct* render, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    c->painter->setPen(ThinPen(a->color));
    c->painter->setBrush(QBrush(ToQColor(a->color), Qt::SolidPattern));
    const float* p = data->points();
    int alignment[2] = {a->horizontalAlignment, a->verticalAlignment};
    const double origin[2] = {p[0], p[1]};
    const double fit[2] = {p[2], p[3]};
    const double base[2] = {a->base[0], a->base[1]};
    const double up[2] = {a->up[0], a->up[1]};
    // The string ends within the text area whatever the interpreter left there.
    data->text[cgm::DATA::kTextSize - 1] = '\0';
    char message[cgm::kTextMessageSize] = {};
    if (cgm::place_string(data->text, 0, a->font, a->height, alignment, origin, a->spacing, a->expansion, base, up,
                          a->path, fit, a->continuousHorizontal, a->continuousVertical, cgm, render->strokeLine,
                          render->strokeFigure, render->strokeFigureSet, message, client) != 0)
        std::printf("%s\n", message);
    return 0;
}

int textLine(float* points, int n, cgm::CGM* cgm, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    // Nothing is drawn for no points; the n converted points are drawn as an open line with the
    // pen text() set.
    if (n <= 0) return 0;
    ConvertPoints(c, points, n, cgm);
    c->painter->drawPolyline(*c->points, 0, n);
    return 0;
}

int textPolygon(float* points, int n, cgm::CGM* cgm, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    // Filled with the solid brush text() set and edged with its pen, as the painter draws any
    // polygon.
    if (n <= 0) return 0;
    ConvertPoints(c, points, n, cgm);
    c->painter->drawPolygon(*c->points, false, 0, n);
    return 0;
}

}  // namespace viewer

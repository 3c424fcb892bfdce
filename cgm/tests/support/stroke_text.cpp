/*
 * Strokes a text record's string through a render table's stroke slots, taking the position and
 * fit box from DATA's point area.
 */
#include "stroke_text.h"

#include <cstdio>

#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"
#include "cgm/text/text.h"

namespace cgm_test {

int StrokeText(cgm::TEXT_ATTRIBUTES* text, cgm::DATA* data, cgm::CGM* cgm, cgm::render_struct* table, void* client)
{
    int alignment[2] = {text->horizontalAlignment, text->verticalAlignment};
    const float* p = data->points();
    // The first two floats are the position and the next two the fit box, widened to double for
    // place_string.
    const double position[2] = {p[0], p[1]};
    const double fit[2] = {p[2], p[3]};
    const double base[2] = {text->base[0], text->base[1]};
    const double up[2] = {text->up[0], text->up[1]};
    char message[cgm::kTextMessageSize] = {};
    if (cgm::place_string(data->text, 0, text->font, text->height, alignment, position, text->spacing, text->expansion,
                          base, up, text->path, fit, text->continuousHorizontal, text->continuousVertical, cgm,
                          table->strokeLine, table->strokeFigure, table->strokeFigureSet, message, client))
        std::printf("%s\n", message);
    return 0;
}

}  // namespace cgm_test

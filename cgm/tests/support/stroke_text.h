#pragma once
// The viewer's text callback for the test renderer (Raster::textEngine): the string of DATA's
// text area stroked by place_string in mode 0 from the first point of the point area, with the
// second point as the fit box, through the table's stroke slots (18-20). A failure's message is
// written on standard output.
#include "cgm/render/render.h"

namespace cgm_test {

int StrokeText(cgm::TEXT_ATTRIBUTES* text, cgm::DATA* data, cgm::CGM* cgm, cgm::render_struct* table, void* client);

}  // namespace cgm_test

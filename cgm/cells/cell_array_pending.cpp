// Cell arrays until their decoding is built: the element is passed over and its record keeps an
// empty box, so that no redraw reads it again.
#include <algorithm>
#include <limits>

#include "cgm/cells/cell_array.h"
#include "cgm/display/gpe.h"
#include "cgm/stream/element.h"

namespace cgm {

int CellArrayScan(int length, DATA*, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t, int, render_struct*, const float*,
                  char* message, int, HashTables*, void*)
{
    std::fill(gpe->box, gpe->box + 4, std::numeric_limits<float>::quiet_NaN());
    return SkipElement(cgm->byteSwap, file, &length, message);
}

int CellArrayReScan(int, DATA*, CGM*, GPE*, std::FILE*, std::int64_t, int, render_struct*, const float*, HashTables*, char*,
                    void*)
{
    return 0;
}

}  // namespace cgm

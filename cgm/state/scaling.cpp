// Widths given as multiples of a nominal width.
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"

namespace cgm {

void GetWidth(int mode, const CGM* cgm, float value, float* out)
{
    // The nominal width is 0.127 mm; the scale factor is millimetres per VDC unit.
    *out = mode == 1 ? value * 0.127f / cgm->scaleFactor : value;
}

int NeedDpi(const CGM*) { return 0; }

}  // namespace cgm

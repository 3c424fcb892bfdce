// Banded metafiles: each picture is one band of a larger drawing, shown side by side along x.
#include <algorithm>

#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"

namespace cgm {

void WidenBandedExtent(CGM* cgm)
{
    // From the extent as VDC EXTENT set it, so that a file that does not repeat VDC EXTENT in
    // every band is not widened again at each picture body.
    const float* set = cgm->vdcExtentSet;
    std::copy(set, set + 4, cgm->vdcExtent);
    const int high = set[2] > set[0] ? 2 : 0;  // equal corners: the first counts as high
    const float low = set[2 - high];
    cgm->bandStep = (set[high] - low) + 1.0f;
    cgm->vdcExtent[high] = low + static_cast<float>(cgm->bandCount) * cgm->bandStep - 1.0f;
}

int NeedBandedAdjustment(const CGM* cgm, int pictureNumber, float* shift)
{
    *shift = 0;
    if (!cgm->banded || pictureNumber == 0) return 0;
    *shift = static_cast<float>(pictureNumber) * cgm->bandStep;
    return 1;
}

}  // namespace cgm

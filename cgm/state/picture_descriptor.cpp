// Picture descriptor elements (class 2).
#include <algorithm>
#include <cstdio>

#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

enum : int { kScalingMode = 1, kColorSelectionMode, kLineWidthMode, kMarkerSizeMode, kEdgeWidthMode, kVdcExtent, kBackground };

// A mode of two values: stored unless it is above 1 as unsigned (negative values are).
void SetMode(ParamCursor& in, int* field, const char* name)
{
    const int mode = in.enumerated();
    if (static_cast<unsigned>(mode) > 1) std::printf("%%YQB-W-MODE, Invalid %s: %d.\n", name, mode);
    else *field = mode;
}

void ScalingMode(ParamCursor& in, CGM* cgm)
{
    const int mode = in.enumerated();
    if (mode == 0) {
        cgm->scalingMode = 0;
    } else if (mode == 1) {
        cgm->scalingMode = 1;
        // An IEEE real whatever REAL PRECISION says: 64 bits when the element holds 8 bytes for it.
        cgm->scaleFactor = in.real(in.left >= 8 ? 2 : 1);
    } else {
        std::printf("%%YQB-W-MODE, Invalid Scaling Mode: %d.\n", mode);
    }
}

}  // namespace

int PictureDescriptor(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message)
{
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    switch (id) {
    case kScalingMode: ScalingMode(in, cgm); break;
    case kColorSelectionMode: SetMode(in, &cgm->colorSelectionMode, "Color Selection Mode"); break;
    case kLineWidthMode: SetMode(in, &cgm->lineWidthMode, "Line Width Spec. Mode"); break;
    case kMarkerSizeMode: SetMode(in, &cgm->markerSizeMode, "Marker Size Spec. Mode"); break;
    case kEdgeWidthMode: SetMode(in, &cgm->edgeWidthMode, "Edge Width Spec. Mode"); break;
    case kVdcExtent:
        GetVdcFloats(in.at, in.left, 4, cgm->vdcExtent, cgm);
        std::copy(cgm->vdcExtent, cgm->vdcExtent + 4, cgm->vdcExtentSet);
        break;
    case kBackground: {
        // Always direct, whatever the colour selection mode.
        int rgb[3], count = 3;
        ygtint(in.at, in.left, &count, rgb, cgm->colorPrecision, 0);
        return ToRGB255(rgb[0], rgb[1], rgb[2], &cgm->backgroundColor, cgm, hash, message);
    }
    default: UndefinedPictureDescriptor(); break;
    }
    return 0;
}

}  // namespace cgm

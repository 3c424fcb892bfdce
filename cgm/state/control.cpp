// Control elements (class 3).
#include <algorithm>
#include <cstdio>

#include "cgm/display/hash.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

// Ids of the class 3 elements, counted from 1, so CLIP INDICATOR is 6.
enum : int { kVdcIntegerPrecision = 1, kVdcRealPrecision, kAuxColor, kTransparency, kClipRectangle, kClipIndicator };

// Only 0 and 1 are stored, because the unsigned cast also sends negatives above 1; for example -1
// is refused with a warning, and the field keeps its last value.
void SetSwitch(ParamCursor& in, int* field, const char* name)
{
    const int value = in.enumerated();
    if (static_cast<unsigned>(value) > 1) std::printf("%%YQB-W-TRANS, Invalid %s Value: %d.\n", name, value);
    else *field = value;
}

// Returns 0 when the rectangle is ignored or stored, and 2 when HashIt gives zero; in a banded
// file the rectangle is not even read.
int ClipRectangle(ParamCursor& in, CGM* cgm, HashTables* hash, char* message)
{
    if (cgm->banded) return 0;  // bands are drawn side by side; their clips would cut each other
    float v[4];
    GetVdcFloats(in.at, in.left, 4, v, cgm);
    // Corners are put in x min, y min, x max, y max order: (10,20) and (0,5) give (0,5,10,20).
    const float rect[4] = {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    // A rectangle that is flat in either direction is refused before it is stored, so the previous
    // clip stays.
    if (rect[0] == rect[2] || rect[1] == rect[3]) {
        std::printf("%%YQB-E-CLIP, Ignoring zero area clip rectangle\n");
        return 0;
    }
    std::copy(rect, rect + 4, cgm->clipRectangle);
    // The primitives that follow share this record.
    return HashIt(&hash->clip, rect, message) ? 0 : 2;
}

}  // namespace

// Only AUXILIARY COLOUR and CLIP RECTANGLE can return non-zero; every other case returns 0.
int Control(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message)
{
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    switch (id) {
    case kVdcIntegerPrecision: {
        // Read at the metafile's integer precision; unlike the class 1 precision elements, 8 bits
        // is refused here.
        const int bits = in.integer(cgm->integerPrecision, 1);
        if (bits == 16 || bits == 24 || bits == 32) cgm->vdcIntegerPrecision = bits;
        else std::printf("%%YQB-W-VDC, Invalid Vdc Integer Precision: %d.\n", bits);
        break;
    }
    case kVdcRealPrecision:
        // An index of 0 means the value was refused, and vdcRealPrecision keeps its last value.
        if (int index = GetRealPrecisionIndex(in.at, in.left, cgm)) cgm->vdcRealPrecision = index;
        else std::printf("%%YQB-W-REAL, Invalid Real Precision\n.");
        break;
    case kAuxColor: return GetColor(in.at, in.left, &cgm->auxColor, &cgm->auxColorIndex, cgm, hash, message);
    case kTransparency: SetSwitch(in, &cgm->transparency, "Transparency"); break;
    case kClipRectangle: return ClipRectangle(in, cgm, hash, message);
    case kClipIndicator: SetSwitch(in, &cgm->clipIndicator, "Clip Indicator"); break;
    default: UndefinedControl(); break;
    }
    return 0;
}

}  // namespace cgm

// Metafile descriptor elements (class 1).
#include <algorithm>
#include <cstdio>

#include "cgm/attributes/font_entries.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

// Ids of class 1 elements: VDC TYPE is 3, so COLOUR VALUE EXTENT is 10. Ids 1, 2, 11, 14 and 15
// reach the default case.
enum : int {
    kVdcType = 3,
    kIntegerPrecision,
    kRealPrecision,
    kIndexPrecision,
    kColorPrecision,
    kColorIndexPrecision,
    kMaxColorIndex,
    kColorValueExtent,
    kDefaultsReplacement = 12,
    kFontList,
    kLast = 15,
};

constexpr int kFontListSize = 255;

bool IntegerPrecision(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// A precision element: the value is stored when it is one of the integer precisions.
void SetPrecision(ParamCursor& in, const CGM* cgm, int* field, const char* identifier, const char* name)
{
    // The element's own value is read at the current integer precision, so an INTEGER PRECISION
    // element changes how the precision elements after it are read.
    const int bits = in.integer(cgm->integerPrecision, 1);
    if (IntegerPrecision(bits)) *field = bits;
    else std::printf("%%YQB-W-%s, Invalid %s: %d.\n", identifier, name, bits);
}

// Six values, read unsigned at colour precision. Any negative value refuses all six; otherwise
// each channel's minimum and maximum are put in order, so (255,0,0) (0,255,255) gives a minimum of
// (0,0,0) and a maximum of (255,255,255).
void ColorValueExtent(ParamCursor& in, CGM* cgm)
{
    int v[6], count = 6;
    in.advance(ygtint(in.at, in.left, &count, v, cgm->colorPrecision, 0));
    for (int c : v) {
        if (c >= 0) continue;
        std::printf("%%YQB-W-COLOR, Invalid Color Extent: ");
        std::printf("(%d, %d, %d) (%d, %d, %d).\n", v[0], v[1], v[2], v[3], v[4], v[5]);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        cgm->colorValueExtent[k] = std::min(v[k], v[k + 3]);
        cgm->colorValueExtent[k + 3] = std::max(v[k], v[k + 3]);
    }
}

}  // namespace

// The slot index stops at 255, so a 256th name lands in the extra slot 255, only to find the
// overflow. An empty name also ends the list, and the result is never above 255.
int ReadFontList(int length, DATA* data)
{
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    int names = 0;
    while (in.left > 0) {
        char* slot = data->fontSlot(static_cast<std::size_t>(names < kFontListSize ? names : kFontListSize));
        int characters;
        in.advance(ygtstr(in.at, in.left, slot, DATA::kFontSlotSize, &characters));
        if (characters == 0) break;
        if (names == kFontListSize) {
            std::printf("%%YQB-W-FONT, Font list holds more than %d names, the rest are ignored.\n", kFontListSize);
            break;
        }
        ++names;
    }
    return names;
}

int MetafileDescriptor(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message)
{
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    switch (id) {
    // Only 0 and 1 are stored. Real VDC resets both the extent and its unwidened copy to the unit
    // square, which WidenBandedExtent later starts from; integer VDC leaves the extent as it is.
    case kVdcType: {
        const int type = in.enumerated();
        if (type != 0 && type != 1) {
            std::printf("%%YQB-E-VDC, Invalid VdcType: %d.\n", type);
            break;
        }
        cgm->vdcType = type;
        if (type == 1) {
            const float unit[4] = {0, 0, 1.0f, 1.0f};
            std::copy(unit, unit + 4, cgm->vdcExtent);
            std::copy(unit, unit + 4, cgm->vdcExtentSet);
        }
        break;
    }
    case kIntegerPrecision:
        SetPrecision(in, cgm, &cgm->integerPrecision, "PRECISION", "Vdc Int Precision");
        break;
    case kRealPrecision:
        if (int index = GetRealPrecisionIndex(in.at, in.left, cgm)) cgm->realPrecision = index;
        else std::printf("%%YQB-W-REAL, Invalid Real Precision.\n");
        break;
    case kIndexPrecision:
        SetPrecision(in, cgm, &cgm->indexPrecision, "INDEX", "Index Precision");
        break;
    case kColorPrecision:
        SetPrecision(in, cgm, &cgm->colorPrecision, "COLOR", "Color Precision");
        break;
    case kColorIndexPrecision:
        SetPrecision(in, cgm, &cgm->colorIndexPrecision, "COLOR", "Color Index Precision");
        break;
    // Read unsigned at the colour index precision, and stored without a range check.
    case kMaxColorIndex: cgm->maxColorIndex = in.integer(cgm->colorIndexPrecision, 0); break;
    case kColorValueExtent: ColorValueExtent(in, cgm); break;
    // The list's status is passed on, so a failure inside the list ends the scan.
    case kDefaultsReplacement: return MetafileDefaults(length, data, cgm, hash, message);
    // The names just read into the point area's slots go to the font table, together with their
    // count.
    case kFontList: SetFontEntries(data->fontSlot(0), ReadFontList(length, data)); break;
    default:
        // Ids 1 to 15 with no case here are accepted silently; only ids outside that range are
        // reported.
        if (id < 1 || id > kLast) UndefinedMetafileDescriptor();
        break;  // version, description, element list, character set list and coding: ignored
    }
    return 0;
}

}  // namespace cgm

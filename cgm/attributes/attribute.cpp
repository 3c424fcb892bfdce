// Attribute elements (class 5): they set the current attributes of the metafile state, the
// colour table and the pattern table.
#include "cgm/attributes/attribute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "cgm/attributes/color_table.h"
#include "cgm/attributes/pattern.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

// Class 5 element ids, from 1 up to 35 for ASPECT SOURCE FLAGS. Attribute switches on them, so
// inserting or moving a name shifts every later id.
enum : int {
    kLineBundleIndex = 1, kLineType, kLineWidth, kLineColor, kMarkerBundleIndex, kMarkerType, kMarkerSize,
    kMarkerColor, kTextBundleIndex, kTextFontIndex, kTextPrecision, kCharExpansion, kCharSpacing, kTextColor,
    kCharHeight, kCharOrientation, kTextPath, kTextAlignment, kCharSetIndex, kAltCharSetIndex, kFillBundleIndex,
    kInteriorStyle, kFillColor, kHatchIndex, kPatternIndex, kEdgeBundleIndex, kEdgeType, kEdgeWidth, kEdgeColor,
    kEdgeVisibility, kFillReferencePoint, kPatternTable, kPatternSize, kColorTable, kAspectSourceFlagsId
};

int Index(ParamCursor& in, const CGM* cgm) { return in.integer(cgm->indexPrecision, 1); }

// An index outside low..high becomes the replacement.
int Ranged(int value, int low, int high, int replacement) { return value < low || value > high ? replacement : value; }

// One VDC value. The cursor advances by what GetVdcFloats returns, and v stays 0 if nothing is
// written.
float Vdc(ParamCursor& in, const CGM* cgm)
{
    float v = 0;
    in.advance(GetVdcFloats(in.at, in.left, 1, &v, cgm));
    return v;
}

float Real(ParamCursor& in, const CGM* cgm) { return in.real(cgm->realPrecision); }

// LINE WIDTH and EDGE WIDTH: a VDC value in absolute mode, a real in scaled mode, in VDC units.
float Width(ParamCursor& in, int mode, const CGM* cgm)
{
    float width;
    GetWidth(mode, cgm, mode == 0 ? Vdc(in, cgm) : Real(in, cgm), &width);
    return width;
}

// Hands GetColor the cursor's position without advancing it, since the colour ends the element.
// Attribute returns its status unchanged.
int Color(ParamCursor& in, COLOR* rgb, int* index, CGM* cgm, HashTables* hash, char* message)
{
    return GetColor(in.at, in.left, rgb, index, cgm, hash, message);
}

// Four VDC values: up vector x and y, then base vector x and y. A zero vector has no direction, so
// its x becomes 0.001: up (0, 0) is stored as (0.001, 0).
void Orientation(ParamCursor& in, CGM* cgm)
{
    float v[4];
    in.advance(GetVdcFloats(in.at, in.left, 4, v, cgm));
    if (v[0] == 0 && v[1] == 0) {
        std::printf("%%YQB-W-INVALID, Invalid Up Vector (0, 0).\n");
        std::printf("-found in CharacterOrientation.\n\n");
        v[0] = 0.001f;
    }
    if (v[2] == 0 && v[3] == 0) {
        std::printf("%%YQB-W-INVALID, Invalid Base Vector (0, 0).\n");
        std::printf("-found in CharacterOrientation.\n\n");
        v[2] = 0.001f;
    }
    std::copy(v, v + 4, cgm->charOrientation);
}

int PatternIndex(int index)
{
    // The unsigned cast makes a negative index huge, so one test checks both ends. A negative
    // index becomes 0 after the warning.
    if (static_cast<unsigned>(index) < kColorTableSize) return index;
    std::printf("%%YQB-W-INDEX, Pattern Index: (%d) out of range.\n", index);
    return index < 0 ? 0 : index & kColorTableSize;
}

int PatternTable(ParamCursor& in, CGM* cgm, HashTables* hash, char* message)
{
    // Fields in order: index, nx, ny, then the local colour precision. A precision of 0 means the
    // colour precision in direct mode (selection mode 1), and the colour index precision
    // otherwise.
    const int index = Index(in, cgm);
    const int nx = in.integer(cgm->integerPrecision, 1), ny = in.integer(cgm->integerPrecision, 1);
    int bits = in.integer(cgm->integerPrecision, 1);
    const bool direct = cgm->colorSelectionMode == 1;
    if (bits == 0) bits = direct ? cgm->colorPrecision : cgm->colorIndexPrecision;
    // Direct cells take three values each. Counting in 64 bits, with negatives as 0, keeps nx
    // times ny from wrapping an int. Example: 4 x 4 direct cells at 8 bits need 48 values, or 384
    // bits, so at least 48 bytes must remain.
    const std::uint64_t values = static_cast<std::uint64_t>(std::max(nx, 0)) * static_cast<std::uint64_t>(std::max(ny, 0)) *
                                 (direct ? 3u : 1u);
    // The cells must all be in the element: nx and ny come from the file.
    if (nx < 1 || ny < 1 || bits < 1 || values * static_cast<std::uint64_t>(bits) > static_cast<std::uint64_t>(in.left) * 8) {
        std::printf("%%YQB-W-PATTERN, Pattern Table of %d x %d cells does not fit its element, ignored.\n", nx, ny);
        return 0;
    }
    std::vector<int> cells(values);
    int count = static_cast<int>(values);
    // The cursor is not advanced, because the cells are the element's last field.
    ygtint(in.at, in.left, &count, cells.data(), bits, 0);
    return PatternListInsert(index, cells.data(), nx, ny, cgm, hash, message);
}

int ColorTable(ParamCursor& in, CGM* cgm, HashTables* hash, char* message)
{
    const int start = in.integer(cgm->colorIndexPrecision, 0);
    // The flag makes the next ColorTableGetCurrent take a fresh snapshot, even if no colour
    // follows.
    ColorTableChangedSet(1);
    // Three components at the colour precision: 8 bits gives 3 bytes, so 30 bytes left hold 10
    // colours. A precision below 3 gives 0 bytes, and no colour is read.
    const std::size_t colorBytes = 3 * static_cast<std::size_t>(cgm->colorPrecision) / 8;
    const std::size_t n = colorBytes ? in.left / colorBytes : 0;
    int last = -1;
    for (std::size_t k = 0; k < n; ++k) {
        int rgb[3], count = 3;
        in.advance(ygtint(in.at, in.left, &count, rgb, cgm->colorPrecision, 0));
        auto i = static_cast<unsigned>(start) + static_cast<unsigned>(k);
        // Indices past the table are reported and masked: with 4096 entries, start 4094 and four
        // colours fill 4094, 4095, 0 and 1.
        if (i >= kColorTableSize) {
            InvalidColorTableIndex();
            i &= kColorTableSize - 1;
        }
        // A failure ends the element at once. Earlier entries stay written, but highestColorIndex
        // is not raised for them.
        if (int status = ToRGB255(rgb[0], rgb[1], rgb[2], &cgm->colorTable[i], cgm, hash, message)) return status;
        last = static_cast<int>(i);
    }
    if (last > cgm->highestColorIndex) cgm->highestColorIndex = last;
    return 0;
}

void AspectSourceFlags(ParamCursor& in, CGM* cgm)
{
    // Reads pairs of enumerations, type then value, while 4 bytes remain. A type outside the flag
    // array is read but dropped.
    while (in.left >= 4) {
        const int type = in.enumerated(), value = in.enumerated();
        if (type >= 0 && type < kAspectSourceFlags) cgm->aspectSourceFlags[type] = value;
    }
}

}  // namespace

int Attribute(int id, int length, DATA* data, CGM* cgm, HashTables* hash, char* message)
{
    // A negative length gives an empty cursor, not a huge size_t.
    ParamCursor in{data->element, static_cast<std::size_t>(std::max(length, 0))};
    CGM& c = *cgm;
    switch (id) {
    case kLineBundleIndex: c.lineBundleIndex = Index(in, cgm); break;
    // Out-of-range types fall back to a default: line type 7 becomes 1. Below, marker type 0
    // becomes 2 and hatch index 7 becomes 1.
    case kLineType: c.lineType = Ranged(Index(in, cgm), 1, 5, 1); break;
    case kLineWidth: c.lineWidth = Width(in, c.lineWidthMode, cgm); break;
    case kLineColor: return Color(in, &c.lineColor, &c.lineColorIndex, cgm, hash, message);
    case kMarkerBundleIndex: c.markerBundleIndex = Index(in, cgm); break;
    case kMarkerType: c.markerType = Ranged(Index(in, cgm), 1, 5, 2); break;
    case kMarkerSize:
        // Mode 0 is an absolute VDC size. Otherwise the real scales 3% of the longer VDC extent
        // side: extent 0..1000 by 0..500 with factor 2 gives 2 x 0.03 x 1000 = 60.
        if (c.markerSizeMode == 0) {
            c.markerSize = Vdc(in, cgm);
        } else {
            const float longer = std::max(std::fabs(c.vdcExtent[2] - c.vdcExtent[0]), std::fabs(c.vdcExtent[3] - c.vdcExtent[1]));
            c.markerSize = Real(in, cgm) * 0.03f * longer;
        }
        break;
    case kMarkerColor: return Color(in, &c.markerColor, &c.markerColorIndex, cgm, hash, message);
    case kTextBundleIndex: c.textBundleIndex = Index(in, cgm); break;
    case kTextFontIndex: c.textFontIndex = Index(in, cgm); break;
    case kTextPrecision: c.textPrecision = in.enumerated(); break;
    case kCharExpansion: c.charExpansion = Real(in, cgm); break;
    case kCharSpacing: c.charSpacing = Real(in, cgm); break;
    case kTextColor: return Color(in, &c.textColor, &c.textColorIndex, cgm, hash, message);
    case kCharHeight: c.charHeight = Vdc(in, cgm); break;
    case kCharOrientation: Orientation(in, cgm); break;
    case kTextPath: c.textPath = in.enumerated(); break;
    case kTextAlignment:
        // Two enumerations, then two reals. Each read moves the cursor, so this order must match
        // the element.
        c.textAlignment[0] = in.enumerated();
        c.textAlignment[1] = in.enumerated();
        c.textAlignmentContinuous[0] = Real(in, cgm);
        c.textAlignmentContinuous[1] = Real(in, cgm);
        break;
    case kCharSetIndex: c.charSetIndex = Index(in, cgm); break;
    case kAltCharSetIndex: c.altCharSetIndex = Index(in, cgm); break;
    case kFillBundleIndex: c.fillBundleIndex = Index(in, cgm); break;
    case kInteriorStyle: c.interiorStyle = in.enumerated(); break;
    case kFillColor: return Color(in, &c.fillColor, &c.fillColorIndex, cgm, hash, message);
    case kHatchIndex: c.hatchIndex = Ranged(Index(in, cgm), 1, 6, 1); break;
    case kPatternIndex: c.patternIndex = PatternIndex(Index(in, cgm)); break;
    case kEdgeBundleIndex: c.edgeBundleIndex = Index(in, cgm); break;
    case kEdgeType: c.edgeType = Ranged(Index(in, cgm), 1, 5, 1); break;
    case kEdgeWidth: c.edgeWidth = Width(in, c.edgeWidthMode, cgm); break;
    case kEdgeColor: return Color(in, &c.edgeColor, &c.edgeColorIndex, cgm, hash, message);
    case kEdgeVisibility: c.edgeVisibility = in.enumerated(); break;
    case kFillReferencePoint: in.advance(GetVdcFloats(in.at, in.left, 2, c.fillReferencePoint, cgm)); break;
    case kPatternTable: return PatternTable(in, cgm, hash, message);
    case kPatternSize: {
        float v[4];
        in.advance(GetVdcFloats(in.at, in.left, 4, v, cgm));
        // The new size is kept only when its second and third values are positive; otherwise the
        // previous pattern size stays.
        if (v[1] > 0 && v[2] > 0) std::copy(v, v + 4, c.patternSize);
        break;
    }
    case kColorTable: return ColorTable(in, cgm, hash, message);
    case kAspectSourceFlagsId: AspectSourceFlags(in, cgm); break;
    default:
        // Unknown ids are reported but not fatal: the case returns 0 and the scan goes on.
        std::printf("Do not handle attribute type %d\n", id);
        UndefinedAttribute();
        break;
    }
    return 0;
}

}  // namespace cgm

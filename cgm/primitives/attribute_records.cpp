// The attribute records of the primitives, built from the current attributes and shared.
#include <cstdio>
#include <cstring>

#include "cgm/attributes/color_table.h"
#include "cgm/attributes/font_entries.h"
#include "cgm/attributes/pattern.h"
#include "cgm/cells/cell_array.h"
#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/primitives/primitive.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"

namespace cgm {

namespace {

// Aspect source flags, in the standard's order.
enum : int {
    // Indices into aspectSourceFlags; their order must match that array's.
    kLineTypeFlag, kLineWidthFlag, kLineColorFlag, kMarkerTypeFlag, kMarkerSizeFlag, kMarkerColorFlag,
    kTextFontFlag, kTextPrecisionFlag, kCharExpansionFlag, kCharSpacingFlag, kTextColorFlag, kInteriorStyleFlag,
    kFillColorFlag, kHatchIndexFlag, kPatternIndexFlag, kEdgeTypeFlag, kEdgeWidthFlag, kEdgeColorFlag
};

constexpr COLOR kBlack{0, 0, 0}, kWhite{255, 255, 255};

// A flag of 1 means the aspect is bundled. The records then take fixed values here and read no
// bundle table.
bool Bundled(const CGM* cgm, int flag) { return cgm->aspectSourceFlags[flag] == 1; }

// A record keeps one byte, so only the low 8 bits survive; for example, 257 becomes 1.
std::uint8_t Low(int v) { return static_cast<std::uint8_t>(v & 0xff); }

COLOR Resolved(const CGM* cgm, const COLOR& stored, int index)
{
    COLOR rgb;
    GetRGBColor(&rgb, &stored, index, cgm);
    return rgb;
}

// The auxiliary colour a record keeps: white while TRANSPARENCY is on.
COLOR Auxiliary(const CGM* cgm) { return cgm->transparency == 1 ? kWhite : Resolved(cgm, cgm->auxColor, cgm->auxColorIndex); }

// The record is passed to HashIt by address, and gpe keeps the pointer that HashIt returns. A null
// result becomes status 2.
int Share(GPE* gpe, HashTable* table, const void* record, char* message)
{
    gpe->record = HashIt(table, record, message);
    return gpe->record ? 0 : 2;
}

}  // namespace

int ClipRectangleRelevant(const CGM* cgm)
{
    const float* r = cgm->clipRectangle;
    // Clipping matters only when the indicator is on and the rectangle is not all zero; an
    // all-zero rectangle counts as no clipping.
    return cgm->clipIndicator == 1 && (r[0] != 0 || r[1] != 0 || r[2] != 0 || r[3] != 0);
}

int SetGpeAttributes(int kind, std::int64_t elementOffset, const CGM* cgm, GPE* gpe, HashTables* hash, char* message)
{
    gpe->kind = kind;
    gpe->offset = elementOffset;
    // Every pointer is reset first, so a reused GPE carries nothing over from its previous
    // element.
    gpe->clip = nullptr;
    gpe->values = nullptr;
    gpe->group = nullptr;
    gpe->picture = static_cast<std::uint32_t>(cgm->pictureNumber);
    gpe->added = 0;
    gpe->drawingMode = Low(cgm->drawingMode);
    gpe->vdcIntegerPrecision = Low(cgm->vdcIntegerPrecision);
    gpe->vdcRealPrecision = Low(cgm->vdcRealPrecision);
    // The clip rectangle is shared through the hash table only when it matters; otherwise clip
    // stays null.
    if (!ClipRectangleRelevant(cgm)) return 0;
    gpe->clip = static_cast<float*>(HashIt(&hash->clip, cgm->clipRectangle, message));
    return gpe->clip ? 0 : 2;
}

int SetLineAttributes(GPE* gpe, const CGM* cgm, HashTables* hash, char* message)
{
    // Value-initialised, so any field these attributes leave unset holds 0.
    LINE_ATTRIBUTES line{};
    // A bundled aspect gives width 1, the bundle index as the type, and black.
    line.width = Bundled(cgm, kLineWidthFlag) ? 1.0f : cgm->lineWidth;
    line.type = Low(Bundled(cgm, kLineTypeFlag) ? cgm->lineBundleIndex : cgm->lineType);
    line.transparency = Low(cgm->transparency);
    line.color = Bundled(cgm, kLineColorFlag) ? kBlack : Resolved(cgm, cgm->lineColor, cgm->lineColorIndex);
    line.auxColor = Auxiliary(cgm);
    if (cgm->transparency != 1) std::printf("%d %d %d\n", line.auxColor.red, line.auxColor.green, line.auxColor.blue);
    return Share(gpe, &hash->line, &line, message);
}

int SetMarkerAttributes(GPE* gpe, const CGM* cgm, HashTables* hash, char* message)
{
    MARKER_ATTRIBUTES marker{};
    // A bundled marker has size 10, and its type is taken from the marker bundle index.
    marker.size = Bundled(cgm, kMarkerSizeFlag) ? 10.0f : cgm->markerSize;
    marker.color = Bundled(cgm, kMarkerColorFlag) ? kBlack : Resolved(cgm, cgm->markerColor, cgm->markerColorIndex);
    marker.type = Low(Bundled(cgm, kMarkerTypeFlag) ? cgm->markerBundleIndex : cgm->markerType);
    return Share(gpe, &hash->marker, &marker, message);
}

int SetShapeAttributes(GPE* gpe, const CGM* cgm, HashTables* hash, char* message)
{
    SHAPE_ATTRIBUTES shape{};
    // A bundled interior style is 3, which then takes its hatch index from the fill bundle index.
    shape.interiorStyle = Bundled(cgm, kInteriorStyleFlag) ? 3 : Low(cgm->interiorStyle);
    shape.edgeVisibility = Low(cgm->edgeVisibility);
    shape.fillColor = Bundled(cgm, kFillColorFlag) ? kBlack : Resolved(cgm, cgm->fillColor, cgm->fillColorIndex);
    shape.auxColor = Auxiliary(cgm);
    shape.transparency = Low(cgm->transparency);
    // Edge attributes come from the state only when the edge is visible; an invisible edge is
    // black.
    if (shape.edgeVisibility == 1) {
        shape.edgeType = Low(Bundled(cgm, kEdgeTypeFlag) ? cgm->edgeBundleIndex : cgm->edgeType);
        shape.edgeWidth = Bundled(cgm, kEdgeWidthFlag) ? 1.0f : cgm->edgeWidth;
        shape.edgeColor = Bundled(cgm, kEdgeColorFlag) ? kBlack : Resolved(cgm, cgm->edgeColor, cgm->edgeColorIndex);
    } else {
        shape.edgeColor = kBlack;
        // A hollow shape without its edge still keeps the edge's type and width.
        if (shape.interiorStyle == 0) {
            shape.edgeType = Low(cgm->edgeType);
            shape.edgeWidth = cgm->edgeWidth;
        }
    }
    // The hatch index is set only for style 3 and the pattern only for style 2; for any other
    // style both stay 0.
    if (shape.interiorStyle == 3) shape.hatchIndex = Low(Bundled(cgm, kHatchIndexFlag) ? cgm->fillBundleIndex : cgm->hatchIndex);
    if (shape.interiorStyle == 2) GetPattern(&shape.pattern, Bundled(cgm, kPatternIndexFlag) ? cgm->fillBundleIndex : cgm->patternIndex);
    shape.fillReferencePoint[0] = cgm->fillReferencePoint[0];
    shape.fillReferencePoint[1] = cgm->fillReferencePoint[1];
    shape.patternWidth = cgm->patternSize[2];
    shape.patternHeight = cgm->patternSize[1];
    shape.transparentColorFlag = cgm->transparentColorFlag;
    return Share(gpe, &hash->shape, &shape, message);
}

void AssignTextAttributes(TEXT_ATTRIBUTES* out, const CGM* cgm, FONT_DATA* fonts)
{
    TEXT_ATTRIBUTES& t = *out;
    // Cleared first, so any field not set below holds 0 rather than whatever the caller's record
    // held.
    t = TEXT_ATTRIBUTES{};
    t.height = cgm->charHeight;
    t.path = cgm->textPath;
    t.horizontalAlignment = cgm->textAlignment[0];
    t.verticalAlignment = cgm->textAlignment[1];
    t.continuousHorizontal = cgm->textAlignmentContinuous[0];
    t.continuousVertical = cgm->textAlignmentContinuous[1];
    t.spacing = Bundled(cgm, kCharSpacingFlag) ? 0.0f : cgm->charSpacing;
    // A bundled expansion is 1 for text bundle index 1, and 0.7 for any other index.
    t.expansion = Bundled(cgm, kCharExpansionFlag) ? (cgm->textBundleIndex == 1 ? 1.0f : 0.7f) : cgm->charExpansion;
    // charOrientation holds the up vector in 0..1 and the base vector in 2..3.
    t.base[0] = cgm->charOrientation[2];
    t.base[1] = cgm->charOrientation[3];
    t.up[0] = cgm->charOrientation[0];
    t.up[1] = cgm->charOrientation[1];
    t.color = Bundled(cgm, kTextColorFlag) ? kBlack : Resolved(cgm, cgm->textColor, cgm->textColorIndex);
    // The metafile's font index is mapped through fonts; bundled text uses font 1.
    t.font = GetYovFontIndex(Bundled(cgm, kTextFontFlag) ? 1 : cgm->textFontIndex, fonts);
    t.trueType = IsTrueType(t.font, fonts);
}

int SetTextAttributes(GPE* gpe, const CGM* cgm, FONT_DATA* fonts, HashTables* hash, char* message)
{
    TEXT_ATTRIBUTES text;
    AssignTextAttributes(&text, cgm, fonts);
    return Share(gpe, &hash->text, &text, message);
}

int SetRestrictedTextAttributes(GPE* gpe, const TEXT_ATTRIBUTES* record, HashTables* hash, char* message)
{
    // The caller builds the record, for example with AssignTextAttributes, and it is then shared
    // like any other text record.
    return Share(gpe, &hash->text, record, message);
}

int SetCellAttributes(GPE* gpe, const CGM* cgm, char* message)
{
    void* block;
    // Unlike the other records, a cell record is allocated for each element and not shared through
    // a hash table. A failed allocation returns yMalloc's status.
    if (int status = yMalloc(&block, sizeof(CELL_ARRAY_ATTRIBUTES), 1, message)) return status;
    auto* cells = static_cast<CELL_ARRAY_ATTRIBUTES*>(std::memset(block, 0, sizeof(CELL_ARRAY_ATTRIBUTES)));
    // Attached before the colour table is taken, so a failure below still leaves the record on
    // gpe.
    gpe->record = cells;
    cells->transparentColorFlag = cgm->transparentColorFlag;
    cells->transparentColor = cgm->transparentColor;
    if (cells->transparentColorFlag) {
        const COLOR& t = cgm->transparentColor;
        std::printf("Transparent color is %d %d %d\n", t.red, t.green, t.blue);
        std::printf("Cgm's color is %d %d %d\n", t.red, t.green, t.blue);
    }
    // In colour selection mode 1 (direct colour) no table is copied, and colorTable and colorCount
    // stay 0.
    if (cgm->colorSelectionMode == 1) return 0;
    if (int status = ColorTableGetCurrent(&cells->colorTable, cgm->highestColorIndex, cgm->colorTable, 0, message))
        return status;
    // Its own size goes with the snapshot: the state's highest index moves on with later tables.
    cells->colorCount = ColorTableGetNumEntries(cells->colorTable);
    return 0;
}

void DrawBoundingBox(const GPE* gpe, DATA* data, CGM* cgm, int (*polyline)(LINE_ATTRIBUTES*, DATA*, CGM*, int, void*),
                     void* client)
{
    LINE_ATTRIBUTES line{};
    line.width = 10.0f;
    line.type = 1;
    line.color = kBlack;
    const float* b = gpe->box;
    // Five points close the rectangle: (x0,y0), (x0,y1), (x1,y1), (x1,y0), then (x0,y0) again.
    // data's point buffer must hold ten floats.
    const float corners[10] = {b[0], b[1], b[0], b[3], b[2], b[3], b[2], b[1], b[0], b[1]};
    std::memcpy(data->points(), corners, sizeof corners);
    // Drawn as a solid black line of width 10 through the caller's polyline callback, with a point
    // count of 5.
    polyline(&line, data, cgm, 5, client);
}

}  // namespace cgm

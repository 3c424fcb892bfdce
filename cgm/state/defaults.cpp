// The metafile state after Defaults, in the order the resets are made.
#include <algorithm>
#include <iterator>

#include "cgm/attributes/color_table.h"
#include "cgm/attributes/font_entries.h"
#include "cgm/attributes/pattern.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/memory.h"
#include "cgm/traces/gdp.h"

namespace cgm {

namespace {

constexpr COLOR kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The first ten colour-table entries; index 1, black, also gives the default line, marker, text,
// fill, edge and auxiliary colours.
constexpr COLOR kDefaultTable[] = {
    kWhite, kBlack, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, kBlack, kWhite,
};

void MetafileDescriptorDefaults(CGM& c)
{
    c.vdcType = 0;
    c.integerPrecision = 16;
    c.realPrecision = 3;
    c.indexPrecision = 16;
    c.colorPrecision = 8;
    c.colorIndexPrecision = 8;
    // The highest colour index allowed until MAXIMUM COLOUR INDEX replaces it.
    c.maxColorIndex = 63;
    const int extent[6] = {0, 0, 0, 255, 255, 255};
    std::copy(extent, extent + 6, c.colorValueExtent);
    c.enumeratedPrecision = 16;
}

void AttributeDefaults(CGM& c)
{
    const COLOR one = kDefaultTable[1];
    c.lineBundleIndex = 1;
    c.lineType = 1;
    // -1.0 marks the width as unset, and BEGIN PICTURE BODY then gives it a default worked out
    // from the extent, so the value must be exactly -1.0.
    c.lineWidth = -1.0f;
    c.lineColor = one;
    c.lineColorIndex = 1;
    c.markerBundleIndex = 1;
    c.markerType = 3;
    c.markerSize = -1.0f;
    c.markerColor = one;
    c.markerColorIndex = 1;
    c.textBundleIndex = 1;
    c.textFontIndex = 1;
    c.charExpansion = 1.0f;
    c.textPrecision = 0;
    c.charSpacing = 0.0f;
    c.textColor = one;
    c.textColorIndex = 1;
    // 0.0 marks the height as unset; BEGIN PICTURE BODY sets it to 1% of the extent's longer side.
    c.charHeight = 0.0f;
    // The up vector (0,1) and base vector (1,0) give upright text along x.
    const float orientation[4] = {0, 1, 1, 0};
    std::copy(orientation, orientation + 4, c.charOrientation);
    c.textPath = 0;
    c.textAlignment[0] = c.textAlignment[1] = 0;
    c.textAlignmentContinuous[0] = c.textAlignmentContinuous[1] = 0.0f;
    c.charSetIndex = 1;
    c.altCharSetIndex = 1;
    c.fillBundleIndex = 1;
    c.interiorStyle = 0;
    c.fillColor = one;
    c.fillColorIndex = 1;
    c.hatchIndex = 1;
    c.patternIndex = 1;
    c.edgeBundleIndex = 1;
    c.edgeType = 1;
    c.edgeWidth = -1.0f;
    c.edgeColor = one;
    c.edgeColorIndex = 1;
    c.edgeVisibility = 0;
    c.fillReferencePoint[0] = c.fillReferencePoint[1] = 0.0f;
    std::fill(c.patternSize, c.patternSize + 4, 0.0f);
    // std::copy returns the end of the ten copied entries, so the fill makes entries 10 to 4095
    // black; highestColorIndex 9 is the last default entry.
    std::fill(std::copy(std::begin(kDefaultTable), std::end(kDefaultTable), c.colorTable),
              c.colorTable + kColorTableSize, kBlack);
    c.highestColorIndex = 9;
    std::fill(c.aspectSourceFlags, c.aspectSourceFlags + kAspectSourceFlags, 0);
}

void ControlDefaults(CGM& c)
{
    c.vdcIntegerPrecision = 16;
    c.vdcRealPrecision = 3;
    c.auxColor = kDefaultTable[1];
    c.auxColorIndex = 1;
    c.transparency = 1;
    std::fill(c.clipRectangle, c.clipRectangle + 4, 0.0f);
    c.clipIndicator = 1;
}

void PictureDescriptorDefaults(CGM& c)
{
    c.scalingMode = 0;
    // Kept only under metric scaling or an extent with no area; in abstract mode BEGIN PICTURE
    // BODY replaces it with 254 divided by the shorter side.
    c.scaleFactor = 0.127f;
    c.colorSelectionMode = 0;
    c.lineWidthMode = c.markerSizeMode = c.edgeWidthMode = 1;
    const float extent[4] = {0, 0, 32767, 32767};
    std::copy(extent, extent + 4, c.vdcExtent);
    // The unwidened copy is reset as well, because WidenBandedExtent always starts from it.
    std::copy(extent, extent + 4, c.vdcExtentSet);
    c.backgroundColor = kWhite;
    c.transparentColorFlag = 0;
    c.transparentColor = kWhite;
}

void BandedDefaults(CGM& c)
{
    c.banded = 0;
    c.bandCount = 0;
    c.bandStep = 0.0f;
    c.bandedChecked = 0;
}

void FurtherDefaults(CGM& c)
{
    c.xform = XFORM{};
    c.drawingMode = 0;
    c.textGroupPending = 0;
    c.textContinuation = nullptr;
    c.pictureNumber = 0;
    c.edited = 0;
    c.auxInUse = 0;
    // Any file handle stored in the state before Defaults is cleared here, so the handle must be
    // stored after this call.
    c.metafile = nullptr;
}

}  // namespace

// Frees the colour-table list first, then resets the structure, then reinitialises the other
// module tables and the allocation total; byteSwap is left unchanged.
void Defaults(CGM* cgm)
{
    ColorTableListFree();
    MetafileDescriptorDefaults(*cgm);
    AttributeDefaults(*cgm);
    ControlDefaults(*cgm);
    PictureDescriptorDefaults(*cgm);
    BandedDefaults(*cgm);
    FurtherDefaults(*cgm);
    PipInit();
    InitFontEntries();
    PatternListDestroy();
    ZeroMallocTotal();
}

}  // namespace cgm

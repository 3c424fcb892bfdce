#pragma once
// The metafile state: every value a metafile sets that a later element or a drawing callback
// needs. ScanCgm resets it (Defaults) and the element handlers fill it.
#include <cstdint>
#include <cstdio>

#include "cgm/geometry/map.h"

namespace cgm {

struct COLOR {
    std::uint8_t red, green, blue;
};

inline constexpr int kColorTableSize = 4096;
inline constexpr int kAspectSourceFlags = 18;

struct ContinueText;

struct CGM {
    // Metafile descriptor values.
    int vdcType;                 // 0 integer, 1 real
    int integerPrecision;        // bits
    int realPrecision;           // real precision index
    int indexPrecision;          // bits
    int colorPrecision;          // bits
    int colorIndexPrecision;     // bits
    int maxColorIndex;
    int colorValueExtent[6];     // minimum red, green, blue, maximum red, green, blue
    int enumeratedPrecision;     // always 16

    // Picture descriptor values.
    int scalingMode;             // 0 abstract, 1 metric
    float scaleFactor;           // millimetres per VDC unit
    int colorSelectionMode;      // 0 indexed, 1 direct
    int lineWidthMode;           // 0 absolute, 1 scaled
    int markerSizeMode;
    int edgeWidthMode;
    float vdcExtent[4];          // first corner x, y, second corner x, y; widened in a banded file
    COLOR backgroundColor;
    int transparentColorFlag;
    COLOR transparentColor;

    // Control values.
    int vdcIntegerPrecision;     // bits
    int vdcRealPrecision;        // real precision index
    COLOR auxColor;
    int auxColorIndex;
    int transparency;            // 0 off, 1 on
    float clipRectangle[4];      // x min, y min, x max, y max; all 0: none
    int clipIndicator;

    // Attributes.
    int lineBundleIndex;
    int lineType;
    float lineWidth;             // VDC; -1.0 unset until BEGIN PICTURE BODY
    COLOR lineColor;
    int lineColorIndex;
    int markerBundleIndex;
    int markerType;
    float markerSize;            // VDC; -1.0 unset
    COLOR markerColor;
    int markerColorIndex;
    int textBundleIndex;
    int textFontIndex;
    float charExpansion;
    int textPrecision;
    float charSpacing;
    COLOR textColor;
    int textColorIndex;
    float charHeight;            // VDC; 0.0 unset
    float charOrientation[4];    // up x, up y, base x, base y
    int textPath;
    int textAlignment[2];        // horizontal, vertical
    float textAlignmentContinuous[2];
    int charSetIndex;
    int altCharSetIndex;
    int fillBundleIndex;
    int interiorStyle;
    COLOR fillColor;
    int fillColorIndex;
    int hatchIndex;
    int patternIndex;
    int edgeBundleIndex;
    int edgeType;
    float edgeWidth;             // VDC; -1.0 unset
    COLOR edgeColor;
    int edgeColorIndex;
    int edgeVisibility;
    float fillReferencePoint[2];
    float patternSize[4];        // height vector x, y, width vector x, y; all 0 unset
    COLOR colorTable[kColorTableSize];
    int highestColorIndex;       // highest colour-table index defined
    int aspectSourceFlags[kAspectSourceFlags];

    // Device mapping, rebuilt at every BEGIN PICTURE BODY.
    XFORM xform;

    // Banded files.
    int banded;                  // escape -100 found and more than one picture follows it
    int bandCount;               // END PICTURE elements counted after the escape
    float bandStep;              // VDC width of one band plus 1
    int bandedChecked;           // the escape was handled
    float vdcExtentSet[4];       // the extent as VDC TYPE or VDC EXTENT last set it, before widening

    // Further state.
    int drawingMode;
    int textGroupPending;
    int byteSwap;                // 1 for a byte-swapped file; set by ValidateFile
    int pictureNumber;           // END PICTURE elements read so far
    float textEndPosition[2];
    int edited;
    int auxInUse;
    std::FILE* metafile;         // open from ScanCgm to FreeAllMemory
    ContinueText* textContinuation;
};

}  // namespace cgm

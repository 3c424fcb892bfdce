#pragma once
// The attribute records the drawing callbacks read: how to draw one primitive. Line, marker,
// shape and text records are shared through the attribute tables (display/hash.h): a display
// list record points at the table's copy. A cell-array row and a CGM+ trace have records of
// their own.
#include <cstdint>

#include "cgm/state/cgm.h"

namespace cgm {

struct PATTERN;
struct CGM_PLUS_TRACE_DISPLAY;

// POLYLINE, DISJOINT POLYLINE, the open arcs, ELLIPTICAL ARC; the fast-text line.
struct LINE_ATTRIBUTES {
    float width;
    std::uint8_t type;
    std::uint8_t transparency;   // 0 off, 1 on
    COLOR color;
    COLOR auxColor;              // white while TRANSPARENCY is on
};

// POLYMARKER.
struct MARKER_ATTRIBUTES {
    float size;
    COLOR color;
    std::uint8_t type;
};

// POLYGON, POLYGON SET, RECTANGLE, CIRCLE, the closed arcs, ELLIPSE, ELLIPTICAL ARC CLOSE.
struct SHAPE_ATTRIBUTES {
    std::uint8_t interiorStyle;  // 0 hollow, 1 solid, 2 pattern, 3 hatch, 4 empty
    std::uint8_t edgeVisibility; // 0 off, 1 on
    COLOR fillColor;
    COLOR auxColor;
    std::uint8_t transparency;
    std::uint8_t edgeType;
    float edgeWidth;
    COLOR edgeColor;
    std::uint8_t hatchIndex;
    PATTERN* pattern;            // interior style 2 only; compared by address
    float fillReferencePoint[2];
    float patternWidth;
    float patternHeight;
    std::int32_t transparentColorFlag;
};

// TEXT, RESTRICTED TEXT, APPEND TEXT.
struct TEXT_ATTRIBUTES {
    float height;
    int path;                    // 0 right, 1 left, 2 up, 3 down
    int horizontalAlignment;
    int verticalAlignment;
    float continuousHorizontal;
    float continuousVertical;
    float spacing;
    float expansion;
    float base[2];
    float up[2];
    COLOR color;
    int font;                    // stroke font number
    int trueType;                // follows from the font; not part of the record's identity
};

// One cell array as the device sees it, handed with every row.
struct X_CELL_ATTRIBUTES {
    int columns;                 // visible cells of a row
    int rows;                    // visible rows
    int left;                    // device x of the visible area's left edge
    int top;                     // device y of its top (smaller y) edge
    int* columnBoundaries;       // columns + 1 cell edges along a row, relative to left (orientation 0) or top
    int* rowBoundaries;          // rows + 1 row edges, relative to top (orientation 0) or left
    int orientation;             // 0: a row runs along device x; 1: along device y
    int width;                   // visible area: right - left + 1
    int height;                  // bottom - top + 1
    int transparentColorFlag;
    COLOR transparentColor;
};

// One seismic trace of a CGM+ trace display.
struct CGM_PLUS_ATTRIBUTES {
    int traceNumber;             // within its trace display, from 0
    COLOR largestColor;          // colour of the largest sample
    COLOR smallestColor;
    float smallest;
    float largest;
    CGM_PLUS_TRACE_DISPLAY* display;
};

}  // namespace cgm

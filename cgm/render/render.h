#pragma once
// The caller's drawing callbacks: 27 slots in a fixed order, each a function or empty (null).
// The interpreter draws nothing itself; it calls one slot per primitive with the caller's client
// pointer, plus the background, status, clip and drawing-mode slots.

namespace cgm {

struct CGM;
struct COLOR;
struct DATA;
struct XFORM;
struct LINE_ATTRIBUTES;
struct MARKER_ATTRIBUTES;
struct SHAPE_ATTRIBUTES;
struct TEXT_ATTRIBUTES;
struct X_CELL_ATTRIBUTES;
struct CGM_PLUS_ATTRIBUTES;
struct PIP_ATTRIBUTES;
struct render_struct;

using LineSlot = int (*)(LINE_ATTRIBUTES*, DATA*, CGM*, int points, void* client);
using MarkerSlot = int (*)(MARKER_ATTRIBUTES*, DATA*, CGM*, int points, void* client);
using ShapeSlot = int (*)(SHAPE_ATTRIBUTES*, DATA*, CGM*, int points, void* client);
using TextSlot = int (*)(TEXT_ATTRIBUTES*, DATA*, CGM*, render_struct*, void* client);
using CellRowSlot = int (*)(X_CELL_ATTRIBUTES*, DATA*, CGM*, int visibleRow, void* client);
using CgmPlusSlot = int (*)(CGM_PLUS_ATTRIBUTES*, DATA*, CGM*, int, void* client);
using PipSlot = int (*)(PIP_ATTRIBUTES*, DATA*, CGM*, int, void* client);
using StrokeSlot = int (*)(float* points, int count, CGM*, void* client);
using StrokeSetSlot = int (*)(float* points, int count, int* figureCounts, CGM*, void* client);
using SimplePolygonSlot = int (*)(COLOR*, DATA*, CGM*, int points, void* client);
using BackgroundSlot = int (*)(double rectangle[4], COLOR* background, XFORM*, void* client);
// Progress in per cent: 0 goes on, anything else stops the scan or redraw with that value.
using StatusSlot = int (*)(int percent, void* client);
using ClipSlot = int (*)(double rectangle[4], XFORM*, void* client);
using DrawingModeSlot = int (*)(int mode, void* client);

struct render_struct {
    LineSlot polyline;                  // 0
    LineSlot disjointPolyline;          // 1
    MarkerSlot polymarker;              // 2
    TextSlot text;                      // 3: TEXT, RESTRICTED TEXT, APPEND TEXT
    ShapeSlot polygon;                  // 4
    ShapeSlot polygonSet;               // 5: edge flags in the flag area
    CellRowSlot cellRow;                // 6: one row of a CELL ARRAY
    CgmPlusSlot cgmPlusTrace;           // 7: GDP -5
    PipSlot pipTrace;                   // 8: GDP -3000
    ShapeSlot rectangle;                // 9
    ShapeSlot circle;                   // 10
    LineSlot arc3Point;                 // 11
    ShapeSlot arc3PointClose;           // 12
    LineSlot arcCentre;                 // 13
    ShapeSlot arcCentreClose;           // 14
    ShapeSlot ellipse;                  // 15
    LineSlot ellipticalArc;             // 16
    ShapeSlot ellipticalArcClose;       // 17
    StrokeSlot strokeLine;              // 18: stroked text, handed to the text engine by slot 3
    StrokeSlot strokeFigure;            // 19
    StrokeSetSlot strokeFigureSet;      // 20
    LineSlot fastText;                  // 21: a text drawn as one line
    SimplePolygonSlot simplePolygon;    // 22: one colour, no edge (cell arrays not axis-aligned)
    BackgroundSlot background;          // 23: at the first picture of a scan and every redraw
    StatusSlot status;                  // 24: progress thresholds
    ClipSlot clip;                      // 25: the effective clip rectangle changed
    DrawingModeSlot drawingMode;        // 26
};

static_assert(sizeof(render_struct) == 27 * sizeof(void (*)()), "27 slots, no padding");

}  // namespace cgm

#pragma once
// The caller's drawing callbacks: 27 slots in a fixed order, each a function or empty (null).
// The interpreter draws nothing itself; it calls one slot per primitive with the caller's client
// pointer, plus the background, status, clip and drawing-mode slots.
//
// Order of calls for one drawn primitive. In a scan: the status slot before its element is read
// when the element's file position crosses a threshold, then clip when the effective clip
// changed, drawing mode when it changed, then the primitive's slot. In a redraw: clip, then
// status when a display-list primitive's element offset crosses a threshold, drawing mode, then
// the primitive's slot. A non-zero status result ends the scan or redraw before that primitive.
// Slots 18-20 are never called by the interpreter: the text slot hands them to the stroke text
// engine. The table belongs to the caller, who keeps it unchanged through the redraws of a file.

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

// Slot numbers, in the table's order.
enum RenderSlot : int {
    kPolylineSlot, kDisjointPolylineSlot, kPolymarkerSlot, kTextSlot, kPolygonSlot, kPolygonSetSlot, kCellRowSlot,
    kCgmPlusSlot, kPipSlot, kRectangleSlot, kCircleSlot, kArc3PointSlot, kArc3PointCloseSlot, kArcCentreSlot,
    kArcCentreCloseSlot, kEllipseSlot, kEllipticalArcSlot, kEllipticalArcCloseSlot, kStrokeLineSlot,
    kStrokeFigureSlot, kStrokeFigureSetSlot, kFastTextSlot, kSimplePolygonSlot, kBackgroundSlot, kStatusSlot,
    kClipSlot, kDrawingModeSlot, kSlotCount
};

// The slot that draws a display-list kind: kinds 1-3 slots 0-2, 4-6 slot 3, 7 slot 4, 8 slot 5,
// 9 slot 6, 10 slot 7, 11-19 slots 9-17, 20 slot 8; -1 for any other kind.
int SlotOfKind(int kind);

// 1 when the slot of the kind is filled, 0 when it is empty; any kind outside 1-20 counts as
// filled. An empty drawing slot means the primitive is recorded and bounded but never drawn, and
// the clip and drawing-mode slots are not called on its account.
int FunctionExists(int kind, const render_struct* render);

}  // namespace cgm

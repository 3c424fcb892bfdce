#pragma once
// Graphical primitive elements (class 4): each becomes a display-list record (GPE) with its
// shared attribute record and bounding box, and reaches its callback when its picture is
// selected and it is not clipped away.
#include <cstdint>
#include <cstdio>

namespace cgm {

struct CGM;
struct DATA;
struct FONT_DATA;
struct GPE;
struct HashTables;
struct TraceContext;
struct TEXT_ATTRIBUTES;
struct LINE_ATTRIBUTES;
struct render_struct;

inline constexpr int kCellArrayId = 9;  // never read whole: its partitions are streamed

// What the handler of one class-4 element works with during a scan.
struct PrimitiveScan {
    DATA* data;
    CGM* cgm;
    TraceContext* traces;
    std::int64_t elementOffset;  // the element's header word in the metafile
    int elementId;
    int elementLength;           // as GraphicalPrimitive receives it
    GPE** gpes;                  // the display list
    int* gpeCount;
    HashTables* hash;
    std::FILE* file;
    FONT_DATA* fonts;
    const float* vdcWindow;      // the caller's window, or the picture's extent
    render_struct* render;
    char* message;
    const int* pictureSelection;
    int pictureSelectionCount;
    int fastTextThreshold;       // the VIEWPORT's
    void* client;
};

// 0 or a status that ends the scan (2: memory). length is the parameter length, for a CELL
// ARRAY the header's length field (its parameters are still in the file).
int GraphicalPrimitive(int id, int length, DATA* data, CGM* cgm, TraceContext* traces, std::int64_t elementOffset,
                       GPE** gpes, int* gpeCount, HashTables* hash, std::FILE* file, FONT_DATA* fonts,
                       const float* vdcWindow, render_struct* render, char* message, const int* pictureSelection,
                       int pictureSelectionCount, int fastTextThreshold, void* client);

// A new GPE of a kind with its common fields and the element it comes from, at the end of the
// display list; null with the message when memory runs out. The pointer is valid until the list
// grows again.
GPE* NewGpe(PrimitiveScan& scan, int kind);

// The drawing gate of a recorded GPE: its slot filled, its picture selected and its box meeting
// the effective clip (the clip callback called when that changed); then the drawing-mode
// callback when the mode changed. True when its slot is to be called.
bool DrawGate(PrimitiveScan& scan, const GPE& gpe);

// The common fields of a GPE: 0, or 2 when its clip record cannot be shared.
int SetGpeAttributes(int kind, std::int64_t elementOffset, const CGM* cgm, GPE* gpe, HashTables* hash, char* message);
// 1 while CLIP INDICATOR is on and the clip rectangle is not all 0.
int ClipRectangleRelevant(const CGM* cgm);

// The shared attribute records of the current attributes, stored in the GPE: 0, or 2.
int SetLineAttributes(GPE* gpe, const CGM* cgm, HashTables* hash, char* message);
int SetMarkerAttributes(GPE* gpe, const CGM* cgm, HashTables* hash, char* message);
int SetShapeAttributes(GPE* gpe, const CGM* cgm, HashTables* hash, char* message);
int SetTextAttributes(GPE* gpe, const CGM* cgm, FONT_DATA* fonts, HashTables* hash, char* message);
// A text record from the current attributes, not shared.
void AssignTextAttributes(TEXT_ATTRIBUTES* out, const CGM* cgm, FONT_DATA* fonts);
// Shares a given text record into the GPE: 0 or 2.
int SetRestrictedTextAttributes(GPE* gpe, const TEXT_ATTRIBUTES* record, HashTables* hash, char* message);
// The cell-array record of a CELL ARRAY's GPE with its colour fields: 0 or 2.
int SetCellAttributes(GPE* gpe, const CGM* cgm, char* message);

// Draws a GPE's box with the polyline callback (width 10, black), five points.
void DrawBoundingBox(const GPE* gpe, DATA* data, CGM* cgm, int (*polyline)(LINE_ATTRIBUTES*, DATA*, CGM*, int, void*),
                     void* client);

}  // namespace cgm

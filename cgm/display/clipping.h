#pragma once
// Clipping and visibility shared by the scan and the redraw: which primitives are drawn, and the
// process-wide current clip rectangle and drawing mode that decide when the clip and
// drawing-mode callbacks are called.
#include "cgm/render/render.h"

namespace cgm {

struct GPE_GROUP;
struct XFORM;

// 1 when the two rectangles (corners in any order) meet, touching included, with their
// intersection in out when out is not null; 0 when apart. A NaN coordinate meets nothing.
int CheckIntersect(const float a[4], const float b[4], float* out);

// Ascending (NaN last).
void FloatSort(float* values, int n);

// The current clip rectangle becomes rect, its coordinates ordered.
void SetCurrentClip(const float rect[4]);
// 1 (and rect becomes current) when any coordinate differs from the current clip rectangle.
int ClipChanged(const float rect[4]);

// 1 when the box meets the effective clip rectangle (the window, intersected with the clip
// record when there is one), with the visible part in visible when not null; 0 otherwise. With
// a clip callback, calls it with the effective rectangle when that differs from the current one.
int ProcessClipping(const float window[4], const float* clipRecord, const float box[4], float* visible,
                    ClipSlot clipCallback, XFORM* xform, void* client);

// 1 unless the group record hides the primitive.
int IsObjectVisible(const GPE_GROUP* group);

void SetCurrentDrawingMode(int mode);
// 1 (and mode becomes current) when mode differs from the current drawing mode.
int DrawingModeChanged(int mode);

// 1 when there is no selection list (null), the file is banded, or the picture is in the list.
int PictureOK(const int* selection, int count, int banded, int pictureNumber);

}  // namespace cgm

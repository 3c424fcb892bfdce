#pragma once
// Redraw: any window of the picture drawn again from the display list, without a new scan. Each
// primitive that is selected, visible, has a callback and meets the window is read again from
// the file by its element offset and handed to its callback.
#include <cstdio>

#include "cgm/geometry/map.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/state/records.h"
#include "cgm/stream/data.h"

namespace cgm {

// 0 or a status: 1 when the aux metafile (in use after an insert) or the metafile cannot be
// read, the status callback's non-zero result, or a primitive's failure; the message says why.
// vdcWindow is the visible part of the picture; keepMapping non-zero keeps the current XFORM.
int ReScanCgm(const char* path, GPE* gpes, int gpeCount, DATA* data, CGM* cgm, const float vdcWindow[4],
              VIEWPORT* viewport, render_struct* render, const int* pictureSelection, int pictureSelectionCount,
              char* message, AddedGpeLists* added, int keepMapping, HashTables* hash, void* client);

// One primitive again from its element: drawing mode, then its slot. 0 or a status.
int ReScanGpe(std::FILE* file, GPE* gpe, DATA* data, CGM* cgm, const float vdcWindow[4], render_struct* render,
              char* message, int* traceRestart, int fastTextThreshold, HashTables* hash, void* client);

// Reads a GPE's element again, header and parameters (length receives the parameter length): a
// display-list record's only while the metafile still holds the element the scan recorded there
// (ReReadKnownElement); an added one's from the aux metafile, which only this process writes.
// 0, or 1 with the message.
int ReReadGpe(std::FILE* file, const GPE& gpe, int swapFlag, DATA* data, int* length, char* message);

// 1 when the GPE is to be drawn: picture selected, not hidden, slot filled, box meeting the
// effective clip (tested in that order; the clip callback is called by the last test).
int RenderThisGpe(const float vdcWindow[4], GPE* gpe, render_struct* render, XFORM* xform, const int* pictureSelection,
                  int pictureSelectionCount, int banded, void* client);

}  // namespace cgm

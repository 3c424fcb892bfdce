#pragma once
// The interpreter's entry: reads one binary metafile from its first element to END METAFILE.
#include "cgm/geometry/map.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/state/records.h"
#include "cgm/stream/data.h"
#include "cgm/stream/messages.h"

namespace cgm {

// Results: 0 END METAFILE reached; 1 the file cannot be opened, is not a binary CGM, cannot be
// read or has an element too large; 2 memory exhausted; otherwise the non-zero value the status
// callback returned or an element handler's status. message (512 bytes) receives the text of a
// failure and is emptied first. data, cgm and the hash tables are the caller's storage; viewport
// the device; vdcWindow the part of the picture wanted (null: all); vdcExtent receives the
// picture's extent (at the start and at every BEGIN PICTURE BODY); render the callbacks, client
// handed to each. The drawing starts at the body of the first picture the selection draws (its
// background); at END METAFILE, vdcExtent and the state's extent, background colour, scaling and
// mapping are again those of that picture, which redraws show. The attribute tables are emptied
// and *gpes receives a new display list (null until then) that the scan grows and *gpeCount
// counts. The file stays open in the state until FreeAllMemory.
int ScanCgm(const char* path, char* message, GPE** gpes, int* gpeCount, DATA* data, CGM* cgm, HashTables* hash,
            VIEWPORT* viewport, FONT_DATA* fonts, float* vdcWindow, float vdcExtent[4], render_struct* render,
            int* pictureSelection, int pictureSelectionCount, AddedGpeLists* added, int countFirst, void* client);

// Frees the colour-table snapshots and the pattern table.
void FreeOtherStuff();

// Ends a metafile's life: frees the attribute tables' records and the display list with what its
// records own (the caller's pointer is then invalid), and closes the metafile.
void FreeAllMemory(HashTables* hash, CGM* cgm, GPE* gpes, int gpeCount);

}  // namespace cgm

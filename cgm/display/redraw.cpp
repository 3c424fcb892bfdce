/*
 * Draws a window of the picture again from the display list. ReScanCgm first opens the aux
 * metafile when inserts have made one and checks that the metafile is open. It then sets up
 * progress, the mapping, the background, the clip and the drawing mode, and walks the added-before
 * list, the display list and the added-after list, in that order. RenderThisGpe filters each GPE.
 * ReScanGpe then reads the element again and sends it by kind to the text, trace or cell-array
 * rescans, or to Deliver. The first non-zero status ends the walk and is returned.
 */
#include "cgm/display/redraw.h"

#include <memory>
#include <string>
#include <sys/types.h>

#include "cgm/cells/cell_array.h"
#include "cgm/display/clipping.h"
#include "cgm/display/gpe.h"
#include "cgm/editing/added.h"
#include "cgm/primitives/forms.h"
#include "cgm/primitives/text.h"
#include "cgm/stream/element.h"
#include "cgm/stream/messages.h"
#include "cgm/stream/progress.h"
#include "cgm/traces/gdp.h"

namespace cgm {

namespace {

// Closes the aux metafile on every return path of ReScanCgm, including the early error returns.
struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Null when there is no group or both offsets are zero, so Deliver is told that no translation
// applies. Otherwise (dx, dy) is written into out and out is returned.
const float* Offset(const GPE& gpe, float out[2])
{
    if (!gpe.group || (gpe.group->dx == 0 && gpe.group->dy == 0)) return nullptr;
    out[0] = gpe.group->dx;
    out[1] = gpe.group->dy;
    return out;
}

// The element as the scan recorded it, so that ReReadKnownElement can check that the metafile
// still holds that element at the offset.
KnownElement Known(const GPE& gpe)
{
    return {gpe.offset, gpe.elementClass, gpe.elementId, gpe.length};
}

}  // namespace

int ReReadGpe(std::FILE* file, const GPE& gpe, int swapFlag, DATA* data, int* length, char* message)
{
    // An added GPE has only an offset into the aux metafile, so it is read back by that offset
    // alone.
    if (gpe.added) return ReReadElement(gpe.offset, swapFlag, data, file, length, message);
    return ReReadKnownElement(file, Known(gpe), swapFlag, data, length, message);
}

int RenderThisGpe(const float vdcWindow[4], GPE* gpe, render_struct* render, XFORM* xform, const int* pictureSelection,
                  int pictureSelectionCount, int banded, void* client)
{
    // The && chain short-circuits, so ProcessClipping, which calls the clip callback, runs only
    // for a GPE that passed the three cheaper tests.
    return PictureOK(pictureSelection, pictureSelectionCount, banded, static_cast<int>(gpe->picture)) &&
           IsObjectVisible(gpe->group) && FunctionExists(gpe->kind, render) &&
           ProcessClipping(vdcWindow, gpe->clip, gpe->box, nullptr, render->clip, xform, client);
}

int ReScanGpe(std::FILE* file, GPE* gpe, DATA* data, CGM* cgm, const float vdcWindow[4], render_struct* render,
              char* message, int* traceRestart, int fastTextThreshold, HashTables* hash, void* client)
{
    if (render->drawingMode && DrawingModeChanged(gpe->drawingMode)) render->drawingMode(gpe->drawingMode, client);
    // The aux metafile is written in the standard byte order.
    const int swap = gpe->added ? 0 : cgm->byteSwap;
    // The precisions recorded with the GPE are restored before the element is parsed, because the
    // shared CGM state may still hold another GPE's values.
    cgm->vdcIntegerPrecision = gpe->vdcIntegerPrecision;
    cgm->vdcRealPrecision = gpe->vdcRealPrecision;
    // The picture number, passed to the cell-array scans as their band.
    const int band = static_cast<int>(gpe->picture);
    int length = 0;
    switch (gpe->kind) {
    case kTextKind: return ReScanText(*gpe, data, cgm, render, fastTextThreshold, client);
    case kCgmPlusKind:
    case kPipKind: return ReScanTrace(file, gpe, data, cgm, vdcWindow, render, message, traceRestart, hash, client);
    case kCellArrayKind: {
        const int read = gpe->added ? ReadOctets(file, gpe->offset, swap, &length, message)
                                    : ReadKnownOctets(file, Known(*gpe), swap, &length, message);
        // A failed octet read returns 1, and the message is left as the reader set it.
        if (read) return 1;
        const auto* cells = static_cast<const CELL_ARRAY_ATTRIBUTES*>(gpe->record);
        // With a row table kept from an earlier scan, CellArrayReScan reuses it. Without one, the
        // array is scanned again in full.
        if (cells && cells->rowTable)
            return CellArrayReScan(length, data, cgm, gpe, file, gpe->offset, band, render, vdcWindow, hash, message, client);
        return CellArrayScan(length, data, cgm, gpe, file, gpe->offset, band, render, vdcWindow, message, 1, hash, client);
    }
    default: {
        if (ReReadGpe(file, *gpe, swap, data, &length, message)) return 1;
        // The buffer lives until Deliver returns. Offset hands back either this buffer or null.
        float translation[2];
        Deliver(*gpe, data, length, cgm, Offset(*gpe, translation), render, client);
        return 0;
    }
    }
}

int ReScanCgm(const char*, GPE* gpes, int gpeCount, DATA* data, CGM* cgm, const float vdcWindow[4], VIEWPORT* viewport,
              render_struct* render, const int* pictureSelection, int pictureSelectionCount, char* message,
              AddedGpeLists* added, int keepMapping, HashTables* hash, void* client)
{
    // The message is cleared so that a successful redraw leaves it empty.
    message[0] = '\0';
    // Held for the whole redraw, so it spans every cell array drawn below.
    const CellArrayWorkScope cellWork;
    File aux;
    // The aux metafile is needed only after an insert. Failing to open it is an error only in that
    // case.
    if (cgm->auxInUse) {
        std::string name;
        if (GetAuxFileName(name, message)) return 1;
        aux.reset(OpenAuxFileForReading(name));
        if (!aux) {
            SetMessage(message, "%%YQB-E-FOPEN, Could not open aux file: %s", name.c_str());
            return 1;
        }
    }
    std::FILE* file = cgm->metafile;
    if (!file) {
        SetMessage(message, "%s", "%YQB-E-ERROR, The metafile is not open.");
        return 1;
    }
    // The file size becomes the progress total. Every later read positions itself by the element
    // offset.
    fseeko(file, 0, SEEK_END);
    const std::int64_t size = ftello(file);
    StatusInit(size);
    // A non-zero keepMapping, or no viewport, leaves cgm->xform as it was.
    if (!keepMapping && viewport) GetMap(vdcWindow, &cgm->xform, viewport);
    if (render->background) {
        double rectangle[4] = {vdcWindow[0], vdcWindow[1], vdcWindow[2], vdcWindow[3]};
        render->background(rectangle, &cgm->backgroundColor, &cgm->xform, client);
    }
    // The clip and drawing-mode state start from the window and mode 0, so the first GPE is
    // compared against known values.
    if (render->clip) SetCurrentClip(vdcWindow);
    if (render->drawingMode) SetCurrentDrawingMode(0);

    // Without a viewport the fast-text threshold passed on is -1.
    const int threshold = viewport ? viewport->fastText : -1;
    // Starts at 1 and is shared through ReScanTrace by every trace GPE of this redraw.
    int traceRestart = 1;
    // A GPE that fails the filters is skipped with 0. Only display-list GPEs report progress,
    // because their offsets lie in the metafile counted by StatusInit.
    auto redraw = [&](GPE* gpe, bool listed) -> int {
        if (!RenderThisGpe(vdcWindow, gpe, render, &cgm->xform, pictureSelection, pictureSelectionCount, cgm->banded, client))
            return 0;
        if (listed)
            if (int stop = CheckStatus(render->status, gpe->offset, client)) return stop;
        std::FILE* from = gpe->added ? aux.get() : file;
        // Without an open aux metafile, an added GPE is skipped rather than read from the wrong
        // file.
        if (!from) return 0;  // an added primitive without its aux metafile
        return ReScanGpe(from, gpe, data, cgm, vdcWindow, render, message, &traceRestart,
                         threshold, hash, client);
    };
    for (AddedGpe* node = added ? added->before : nullptr; node; node = node->next)
        if (int status = redraw(&node->gpe, false)) return status;
    for (int i = 0; i < gpeCount; ++i)
        if (int status = redraw(&gpes[i], true)) return status;
    for (AddedGpe* node = added ? added->after : nullptr; node; node = node->next)
        if (int status = redraw(&node->gpe, false)) return status;
    // Reports completion at the full size. This result is ignored because drawing is already over.
    CheckStatus(render->status, size, client);
    return 0;
}

}  // namespace cgm

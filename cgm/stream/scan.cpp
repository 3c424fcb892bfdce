#include "cgm/stream/scan.h"

#include <algorithm>
#include <cstdio>
#include <sys/types.h>

#include "cgm/attributes/attribute.h"
#include "cgm/attributes/color_table.h"
#include "cgm/attributes/pattern.h"
#include "cgm/cells/cell_array.h"
#include "cgm/display/clipping.h"
#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/editing/added.h"
#include "cgm/escapes/escape.h"
#include "cgm/primitives/primitive.h"
#include "cgm/primitives/text.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/element.h"
#include "cgm/stream/header.h"
#include "cgm/stream/messages.h"
#include "cgm/stream/progress.h"
#include "cgm/traces/gdp.h"

namespace cgm {

namespace {

constexpr int kBeginPictureBody = 4;
constexpr int kGpeBlock = 1000;

// The drawing of a scan starts at the body of the first picture it draws: its background, and the
// clip and drawing mode that the first drawn primitive is compared with.
void FirstPictureBody(CGM* cgm, const render_struct* render, const float* area, void* client)
{
    if (render && render->background) {
        double rectangle[4] = {area[0], area[1], area[2], area[3]};
        render->background(rectangle, &cgm->backgroundColor, &cgm->xform, client);
    }
    if (render && render->clip) SetCurrentClip(area);
    SetCurrentDrawingMode(0);
}

// The values of the picture on screen (the first the selection draws) that outlive the scan: the
// scan reads on to END METAFILE, and every later picture body sets them anew, yet the redraws,
// the caller's conversions between pixels and VDC and the callbacks want those of the picture
// shown.
struct ShownPicture {
    bool taken = false;
    float vdcExtent[4];
    COLOR backgroundColor;
    int scalingMode;
    float scaleFactor;
    XFORM xform;

    void take(const CGM& cgm)
    {
        taken = true;
        std::copy(cgm.vdcExtent, cgm.vdcExtent + 4, vdcExtent);
        backgroundColor = cgm.backgroundColor;
        scalingMode = cgm.scalingMode;
        scaleFactor = cgm.scaleFactor;
        xform = cgm.xform;
    }
    void restore(CGM& cgm, float callerExtent[4]) const
    {
        if (!taken) return;
        std::copy(vdcExtent, vdcExtent + 4, cgm.vdcExtent);
        std::copy(vdcExtent, vdcExtent + 4, callerExtent);
        cgm.backgroundColor = backgroundColor;
        cgm.scalingMode = scalingMode;
        cgm.scaleFactor = scaleFactor;
        cgm.xform = xform;
    }
};

// What the scan hands the element handlers besides the state.
struct ScanContext {
    DATA* data;
    HashTables* hash;
    VIEWPORT* viewport;
    FONT_DATA* fonts;
    float* vdcWindow;
    float* vdcExtent;
    render_struct* render;
    const int* pictureSelection;
    int pictureSelectionCount;
    TraceContext traces;
    GPE** gpes;
    int* gpeCount;
    void* client;
    ShownPicture shown;
};

// Reads one element and hands it to the handler of its class: 0, -1 at END METAFILE, or a status.
int Element(CGM* cgm, ScanContext& s, char* message)
{
    DATA* data = s.data;
    HashTables* hash = s.hash;
    std::FILE* file = cgm->metafile;
    const std::int64_t offset = ftello(file);
    int elementClass, id, length;
    if (ReadHeader(file, cgm->byteSwap, &elementClass, &id, &length, message)) return 1;
    // A cell array's parameters are streamed from the file by its handler.
    const bool streamed = elementClass == 4 && id == kCellArrayId;
    if (!streamed && ReadElement(cgm->byteSwap, file, &length, data, message)) return 1;
    switch (elementClass) {
    case 0:
        if (IsEndMetafile(elementClass, id)) return -1;
        Delimiter(id, length, data, cgm, s.viewport, s.vdcWindow, s.vdcExtent);
        if (id == kBeginPictureBody && !s.shown.taken &&
            PictureOK(s.pictureSelection, s.pictureSelectionCount, cgm->banded, cgm->pictureNumber)) {
            FirstPictureBody(cgm, s.render, s.vdcWindow ? s.vdcWindow : s.vdcExtent, s.client);
            s.shown.take(*cgm);
        }
        return 0;
    case 1: return MetafileDescriptor(id, length, data, cgm, hash, message);
    case 2: return PictureDescriptor(id, length, data, cgm, hash, message);
    case 3: return Control(id, length, data, cgm, hash, message);
    case 4:
        return GraphicalPrimitive(id, length, data, cgm, &s.traces, offset, s.gpes, s.gpeCount, hash, file, s.fonts,
                                  s.vdcWindow ? s.vdcWindow : s.vdcExtent, s.render, message, s.pictureSelection,
                                  s.pictureSelectionCount, s.viewport ? s.viewport->fastText : -1, s.client);
    case 5: return Attribute(id, length, data, cgm, hash, message);
    case 6: return Escape(id, length, data, cgm, file, hash, message);
    case 7: return 0;  // external elements
    default: UndefinedClass(); return 0;
    }
}

}  // namespace

int ScanCgm(const char* path, char* message, GPE** gpes, int* gpeCount, DATA* data, CGM* cgm, HashTables* hash,
            VIEWPORT* viewport, FONT_DATA* fonts, float* vdcWindow, float vdcExtent[4], render_struct* render,
            int* pictureSelection, int pictureSelectionCount, AddedGpeLists* added, int countFirst, void* client)
{
    message[0] = '\0';
    const CellArrayWorkScope cellWork;
    *gpeCount = 0;
    *gpes = nullptr;
    HashInit(hash);
    if (added) AddedGpesInit(added);
    Defaults(cgm);
    // Primitives of a file without BEGIN PICTURE BODY must not clip against unset values.
    std::copy(cgm->vdcExtent, cgm->vdcExtent + 4, vdcExtent);

    cgm->metafile = std::fopen(path, "rb");
    if (!cgm->metafile) {
        SetMessage(message, "%%YQB-E-ERROR, Could not open file: %s.", path);
        return 1;
    }
    std::FILE* file = cgm->metafile;
    if (int status = ValidateFile(file, &cgm->byteSwap, message)) return status;
    fseeko(file, 0, SEEK_END);
    const off_t size = ftello(file);
    fseeko(file, 0, SEEK_SET);

    int block = kGpeBlock;
    if (countFirst) {
        std::printf("%%YQB-I-SCAN, Counting the graphical elements in the file\n");
        std::printf("-scanning ...\n\n");
        if (int status = QuickScanCgm(file, cgm->byteSwap, 4, -1, &block, message)) return status;
        std::printf("%%YQB-I-SCAN, Finished scanning, %d graphical elements found\n\n", block);
    }
    SetGpeBlock(block);
    if (int status = GpeInit(gpes, message)) return status;

    StatusInit(size);
    ErrorDataInit();
    StatusSlot status = render ? render->status : nullptr;
    ScanContext context{data, hash, viewport, fonts, vdcWindow, vdcExtent, render, pictureSelection,
                        pictureSelectionCount, TraceContext{}, gpes, gpeCount, client, ShownPicture{}};
    for (;;) {
        if (int stop = CheckStatus(status, ftello(file), client)) return stop;
        const int result = Element(cgm, context, message);
        if (result == -1) break;
        if (result) return result;
    }
    context.shown.restore(*cgm, vdcExtent);
    CheckStatus(status, size, client);  // the 100 per cent report
    ErrorSummary();
    return 0;
}

void FreeOtherStuff()
{
    ColorTableListFree();
    PatternListDestroy();
}

void FreeAllMemory(HashTables* hash, CGM* cgm, GPE* gpes, int gpeCount)
{
    FreeOtherStuff();
    CellArrayCleanUp();
    EndTextGroup(cgm);
    if (hash) HashFreeAll(hash);
    GpeFree(gpes, gpeCount);
    if (cgm->metafile) std::fclose(cgm->metafile);
    cgm->metafile = nullptr;
}

}  // namespace cgm

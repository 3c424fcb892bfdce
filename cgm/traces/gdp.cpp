// The trace GDPs in a scan and in a redraw: GDP -4 makes the current CGM+ trace display, each
// GDP -5 after it a CGM+ trace of that display, each GDP -3000 a PIP trace.
#include "cgm/traces/gdp.h"

#include <algorithm>

#include "cgm/display/gpe.h"
#include "cgm/display/redraw.h"
#include "cgm/primitives/primitive.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/values.h"
#include "cgm/traces/cgm_plus.h"
#include "cgm/traces/pip.h"
#include "cgm/traces/records.h"

namespace cgm {

namespace {

constexpr int kBackgroundModes = 8 | 16;  // displays whose traces are never thinned

// Samples are decoded before the GPE is made, so both the box and the drawing read them from DATA.
// Without a current display, because no GDP -4 came first or it failed, the trace counts as an
// invalid GDP and the scan goes on with 0.
int CgmPlusTrace(PrimitiveScan& s, std::size_t length, std::size_t at)
{
    CGM_PLUS_TRACE_DISPLAY* display = s.traces->display;
    if (!display) {
        InvalidGdp();
        return 0;
    }
    // A traceCounter of 0 marks the display's first trace, so the attributes are captured once and
    // every later trace of the display reuses them.
    if (display->traceCounter == 0) SetCgmPlusDrawAttributes(display, s.cgm);
    GetCgmPlusData(display, s.data->element + at, length - at, s.data->points(), s.data->flags);
    GPE* gpe = NewGpe(s, kCgmPlusKind);
    // A GPE that cannot be made ends the scan with status 2.
    if (!gpe) return 2;
    if (int status = SetCgmPlusAttributes(gpe, display, s.message)) return status;
    // SetCgmPlusAttributes fills the GPE's record, so the record is only read after that call.
    auto* record = static_cast<CGM_PLUS_ATTRIBUTES*>(gpe->record);
    CgmPlusGdpBoundingBox(record, s.data, gpe->box);
    if (DrawGate(s, *gpe)) s.render->cgmPlusTrace(record, s.data, s.cgm, 0, s.client);
    return 0;
}

// Parse, build the attributes, then scale the samples. If any step fails, or no GPE can be made,
// the attribute block is freed and the status, or 2 when the steps succeeded, is returned.
int PipTrace(PrimitiveScan& s, std::size_t length, std::size_t at)
{
    GetPipData(s.data, at, length, s.cgm, s.cgm->pictureNumber);
    PIP_ATTRIBUTES* pip;
    float smallest, largest;
    int direct;
    int status = GetPipAttributes(&pip, s.data, s.cgm, s.hash, s.message);
    if (!status) status = ProcessPipData(s.data, pip, s.cgm, &smallest, &largest, &direct, s.hash, s.message);
    GPE* gpe = status ? nullptr : NewGpe(s, kPipKind);
    if (!gpe) {
        Free(pip);
        return status ? status : 2;
    }
    // SetCgmPipAttributes attaches `pip` to the GPE before it can fail, so the GPE keeps the block
    // whatever status it returns.
    s.traces->pip = pip;
    if ((status = SetCgmPipAttributes(gpe, pip, s.cgm, direct, s.message))) return status;
    PipGdpBoundingBox(pip, smallest, largest, gpe->box);
    if (DrawGate(s, *gpe)) s.render->pipTrace(pip, s.data, s.cgm, 0, s.client);
    return 0;
}

}  // namespace

TraceContext::~TraceContext()
{
    // A display that no trace took is the scan's to free; the others belong to their first trace.
    if (display && !display->inUse) Free(display);
}

int TraceGdp(int identifier, PrimitiveScan& s, int length, std::size_t at)
{
    // A negative length counts as 0, and `at` is held to it so that `n - at` cannot wrap. For
    // example, a length of -1 with `at` 4 leaves an empty parameter list.
    const std::size_t n = static_cast<std::size_t>(std::max(length, 0));
    at = std::min(at, n);
    switch (identifier) {
    case -4:
        return GetCgmPlusAttributes(s.cgm, &s.traces->display, s.data->element + at, n - at, s.cgm->pictureNumber,
                                    s.message);
    case -5: return CgmPlusTrace(s, n, at);
    case -3000: return PipTrace(s, n, at);
    default: return 0;
    }
}

// GPEs with no record are skipped.
int ReScanTrace(std::FILE* file, GPE* gpe, DATA* data, CGM* cgm, const float*, render_struct* render, char* message,
                int* traceRestart, HashTables* hash, void* client)
{
    if (!gpe->record) return 0;
    auto* trace = static_cast<CGM_PLUS_ATTRIBUTES*>(gpe->record);
    if (gpe->kind == kCgmPlusKind) {
        CGM_PLUS_TRACE_DISPLAY* display = trace->display;
        // The thinning step is recomputed at the display's first trace, or when the caller asks
        // for a restart. The restart flag is then cleared, so the following traces reuse that
        // step.
        if (trace->traceNumber == 0 || *traceRestart) {
            CgmPlusSetxModulus(display, cgm);
            *traceRestart = 0;
        }
        // For example, a step of 3 draws traces 0, 3 and 6 and skips the others without reading
        // the file, unless the display mode has bit 8 or 16.
        if (!(display->displayMode & kBackgroundModes) && trace->traceNumber % display->thinningStep) return 0;
    }
    int length = 0;
    // A GPE marked `added` is re-read with no byte swap; any other GPE is re-read with the file's
    // byte swap. A failed read returns 1.
    if (ReReadGpe(file, *gpe, gpe->added ? 0 : cgm->byteSwap, data, &length, message)) return 1;
    int identifier;
    const std::size_t n = static_cast<std::size_t>(std::max(length, 0));
    const std::size_t at = std::min(GetGdpType(data->element, n, cgm, &identifier), n);
    if (gpe->kind == kCgmPlusKind) {
        GetCgmPlusData(trace->display, data->element + at, n - at, data->points(), data->flags);
        render->cgmPlusTrace(trace, data, cgm, 0, client);
        return 0;
    }
    // Any GPE kind other than CGM+ is handled as PIP. Its samples are parsed again, using the
    // picture number stored in the GPE, and scaled with the attributes kept from the scan.
    auto* pip = static_cast<PIP_ATTRIBUTES*>(gpe->record);
    GetPipData(data, at, n, cgm, static_cast<int>(gpe->picture));
    float smallest, largest;
    int direct;
    if (int status = ProcessPipData(data, pip, cgm, &smallest, &largest, &direct, hash, message)) return status;
    render->pipTrace(pip, data, cgm, 0, client);
    return 0;
}

}  // namespace cgm

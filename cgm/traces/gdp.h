#pragma once
// Where the seismic trace extensions meet the interpreter: the GDPs -4 (CGM+ trace display),
// -5 (CGM+ trace) and -3000 (PIP trace), the PIP escapes, their redraw and their defaults.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace cgm {

struct CGM;
struct DATA;
struct GPE;
struct HashTables;
struct PrimitiveScan;
struct render_struct;
struct CGM_PLUS_TRACE_DISPLAY;
struct PIP_ATTRIBUTES;

// Owned by the scan: the current CGM+ trace display and PIP attributes. A display no trace took
// is freed with the context; the others belong to their first trace's GPE.
struct TraceContext {
    CGM_PLUS_TRACE_DISPLAY* display;
    PIP_ATTRIBUTES* pip;
    ~TraceContext();
};

// The PIP trace settings at their defaults; part of every scan's defaults.
void PipInit();

// A GDP of the traces (identifier -4, -5 or -3000) whose parameters after the identifier start
// at byte `at` of the element area; it records its GPE (NewGpe) and draws it (DrawGate) itself.
// 0 or a status that ends the scan.
int TraceGdp(int identifier, PrimitiveScan& scan, int length, std::size_t at);

// A PIP escape: its data record (the decoded string, SDR members) sets the trace settings.
void PipEscape(int identifier, const std::uint8_t* record, std::size_t length, CGM* cgm);

// Redraw of a trace GPE (kind 10 or 20): as ReScanGpe.
int ReScanTrace(std::FILE* file, GPE* gpe, DATA* data, CGM* cgm, const float vdcWindow[4], render_struct* render,
                char* message, int* traceRestart, HashTables* hash, void* client);

}  // namespace cgm

// The traces' side of the interpreter until the trace extensions are built: a trace display is
// never set up, so every CGM+ trace counts as a GDP that cannot be drawn; PIP traces and the
// PIP escapes are passed over.
#include "cgm/stream/counters.h"
#include "cgm/traces/gdp.h"

namespace cgm {

void PipInit() {}

int TraceGdp(int identifier, PrimitiveScan&, int, std::size_t)
{
    if (identifier == -5) InvalidGdp();
    return 0;
}

void PipEscape(int, const std::uint8_t*, std::size_t, CGM*) {}

int ReScanTrace(std::FILE*, GPE*, DATA*, CGM*, const float*, render_struct*, char*, int*, HashTables*, void*) { return 0; }

}  // namespace cgm

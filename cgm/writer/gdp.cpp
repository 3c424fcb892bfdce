// GENERALIZED DRAWING PRIMITIVE for the seismic trace records of the context: CGM+ trace
// initialisation (-4) and trace data (-5), and PIP traces (-3000).
#include <memory>
#include <new>

#include "elements.h"
#include "encode.h"
#include "kit.h"
#include "params.h"

namespace cgm {
namespace {

// Writes element class 4, id 10, with identifier -4, four points, a zero, six reals, the three
// modes, two limits and four extra integers. The trace_init_written flag is set only when the
// write succeeds, and TraceDataGdp depends on it.
int TraceInitGdp(Context& c, char* message)
{
    const TraceInit& t = c.trace_init;
    const int modes[3] = {t.display_mode, t.data_type, t.samples};
    if (!Params(c, message)
             .integer(-4)
             .point(t.start)
             .point(t.base)
             .point(t.amplitude)
             .point(t.step)
             .integer(0)
             .reals(t.scales, 6, c.real_precision)
             .ints(modes, 3, c.integer_precision)
             .reals(t.limits, 2, c.real_precision)
             .ints(t.extra, 4, c.integer_precision)
             .write(4, 10))
        return 0;
    c.trace_init_written = true;
    return 1;
}

int TraceDataGdp(Context& c, char* message)
{
    // Trace data takes its format and sample count from the last trace initialisation written, so
    // that element must come first.
    if (!c.trace_init_written) return Fail(message, "Trace Data Must Be Preceeded By Trace Init Gdp\n");
    const TraceData& d = c.trace_data;
    const int type = c.trace_init.data_type;
    // A negative sample count is treated as none.
    const int samples = c.trace_init.samples > 0 ? c.trace_init.samples : 0;
    // Sample bits by format; formats 4 and 5 carry a colour index after each sample.
    static const int kBits[6] = {16, 32, 32, 8, 16, 8};
    Params p(c, message);
    p.integer(-5);
    // For a data type outside 0 to 5, only the identifier is written.
    if (type >= 0 && type <= 5) {
        const size_t values = size_t(samples) * (type >= 4 ? 2 : 1);
        const size_t held = type == 2 ? d.reals.size() : d.ints.size();
        if (held < values) return Fail(message, "Trace data holds %zu of its %zu samples\n", held, values);
        // Reals are written at precision index 1, 32-bit IEEE.
        if (type == 2) p.reals(d.reals.data(), samples, 1);
        else p.ints(d.ints.data(), int(values), kBits[type]);
    }
    return p.write(4, 10);
}

// Builds five members: the group id, the normaliser, and the trace's three members. It encodes
// them one after another into a record sized from their bit sizes, and passes the record as a
// string parameter.
int PipTraceGdp(Context& c, char* message)
{
    const PipTrace& t = c.pip_trace;
    SdrMember members[5];
    members[0].type = 6, members[0].count = 1, members[0].ints = {t.group_id};
    members[1].type = 12, members[1].count = 1, members[1].reals = {t.normaliser};
    for (int i = 0; i < 3; ++i) members[i + 2] = t.members[i];
    // The record's size from the members' bit sizes: type, count and values of each.
    size_t bits = 0;
    for (const SdrMember& m : members)
        bits += size_t(c.index_precision) + size_t(c.integer_precision) +
                size_t(m.count > 0 ? m.count : 0) * size_t(GetSDRTypePrecision(m.type, c));
    const size_t size = (bits + 7) / 8;
    // At least one byte is allocated, so the array is never empty. With nothrow, a failed
    // allocation gives null instead of throwing.
    std::unique_ptr<unsigned char[]> record(new (std::nothrow) unsigned char[size ? size : 1]);
    if (!record) return Fail(message, "%%YQB-F-MALLOC, TempBuffer (%zu bytes)\n", size);
    int ok = 1;
    size_t length = 0;
    for (const SdrMember& m : members) {
        // Each member is written after the previous one, into what is left of the record.
        length += size_t(EncodeSDR(record.get() + length, size - length, m, c, &ok, message));
        if (!ok) return 0;
    }
    return Params(c, message)
        .integer(-3000)
        .integer(1)
        .point(t.position)
        .string(record.get(), int(length))
        .write(4, 10);
}

}  // namespace

// Any other identifier is refused with the identifier in the message.
int yGdp(int identifier, Context& c, char* message)
{
    switch (identifier) {
    case -4: return TraceInitGdp(c, message);
    case -5: return TraceDataGdp(c, message);
    case -3000: return PipTraceGdp(c, message);
    default: return Fail(message, "Unrecognized Gdp Identifier: %d\n", identifier);
    }
}

}  // namespace cgm

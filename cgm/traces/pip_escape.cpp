// The PIP escapes: each data record's SDR members handed to the setter of the escape.

#include "cgm/escapes/sdr.h"
#include "cgm/traces/gdp.h"
#include "cgm/traces/numbers.h"
#include "cgm/traces/settings.h"

namespace cgm {

namespace {

// One decoded member: its values as integers and as floats, whatever its type.
struct Member {
    // The SDR type as the decoder reported it; SdrIsReal on it decides which of the two arrays was
    // filled.
    int type = 0;
    int count = 0;                // values (a direct colour counts three)
    // Both arrays hold at most six values, enough for two direct colours; a member with more keeps
    // only the first six.
    int ints[6] = {};
    float reals[6] = {};
};

// Reads a data record's SDR members one after another through SdrMembers, so each escape takes its
// arguments in order.
class Record {
public:
    Record(const std::uint8_t* at, std::size_t left, const CGM* cgm) : members_(at, left, cgm), cgm_(cgm) {}

    // The next member, cut to `expected` items; false when there is none (or it cannot be decoded).
    bool next(int expected, Member* m)
    {
        *m = Member{};
        int count = 0;
        // The decoder is asked for at most six values and `expected` items; on failure m stays the
        // zeroed Member set just above.
        if (!members_.next(m->ints, m->reals, 6, &count, expected, &m->type)) return false;
        // For a direct colour the decoder's count is of colours, so two colours make a count of 6.
        m->count = m->type == kSdrDirectColor ? 3 * count : count;
        const bool real = SdrIsReal(m->type, cgm_);
        // Fills the other representation from the decoded one, stopping at six: three direct
        // colours count 9, but only six values exist.
        for (int i = 0; i < m->count && i < 6; ++i) {
            if (real) m->ints[i] = ToInt(m->reals[i]);
            else m->reals[i] = static_cast<float>(m->ints[i]);
        }
        // A member with no values is treated as missing.
        return m->count > 0;
    }

private:
    SdrMembers members_;
    const CGM* cgm_;
};

}  // namespace

// Decodes the parameters of one PIP escape and calls its setter. Unknown identifiers and short
// records change nothing, and the setters make their own checks on the values.
void PipEscape(int identifier, const std::uint8_t* bytes, std::size_t length, CGM* cgm)
{
    Record record(bytes, length, cgm);
    Member m, more;
    // A member with fewer values than its setter takes leaves the setting alone.
    auto take = [&](int expected, int needed) { return record.next(expected, &m) && m.count >= needed; };
    switch (identifier) {
    case -3000:
        if (take(4, 4)) PipSetTraceOrientation(m.reals);
        break;
    case -3001:
        if (take(2, 2)) PipSetTraceScaleFactors(m.reals);
        break;
    case -3002:
        if (take(4, 1)) PipSetDisplayModes(m.ints, m.count);
        break;
    case -3003:
        if (take(1, 1)) PipSetTraceMaxSamples(m.ints[0]);
        break;
    case -3010:
        if (take(2, 2)) PipSetWiggleAmpLimits(m.reals);
        break;
    case -3020:
        if (take(2, 2)) PipSetPosVaFillBounds(m.reals);
        break;
    case -3021:
        if (take(2, 2)) PipSetNegVaFillBounds(m.reals);
        break;
    case -3022:
        if (take(1, 1)) PipSetRecVaFillMode(m.ints[0]);
        break;
    case -3023:
        if (take(1, 1)) PipSetVaFillStyle(m.ints[0]);
        break;
    case -3024:
        // Two items are asked for: two indexes give a count of 2 and two direct colours a count of
        // 6, so either passes; m.type tells the setter which kind it got.
        if (take(2, 2)) PipSetVaFillConstCol(m.ints, m.type);
        break;
    case -3025:
        if (take(2, 2)) PipSetVaFillConstPattern(m.ints);
        break;
    case -3026:
        if (take(1, 1)) PipSetVaFillAlign(m.ints[0]);
        break;
    case -3030:
        if (take(2, 2)) PipSetBkFillBounds(m.reals);
        break;
    case -3031:
        if (take(1, 1)) PipSetBkFillCiMode(m.ints[0]);
        break;
    case -3032:
        if (take(1, 1)) PipSetBkFillStyle(m.ints[0]);
        break;
    case -3033:
        // The indicator is one member and the colour a second one; for an index colour,
        // more.ints[1] and [2] are the zeros of the reset Member.
        if (take(1, 1) && record.next(1, &more)) {
            const int values[4] = {m.ints[0], more.ints[0], more.ints[1], more.ints[2]};
            PipSetBkFillNullCol(values, more.type);
        }
        break;
    case -3034:
        if (take(1, 1)) PipSetBkFillConstCol(m.ints, m.type);
        break;
    case -3035:
        if (take(1, 1)) PipSetBkFillAlign(m.ints[0]);
        break;
    case -3040: {
        int values[5];
        for (int& v : values) {
            // All five integers must be present; a short record returns before the group is begun.
            if (!take(1, 1)) return;
            v = m.ints[0];
        }
        PipSetBeginTraceGroup(values);
        break;
    }
    case -3041: PipSetEndTraceGroup(); break;
    case -3050:
        if (take(1, 1)) PipSetRenderingDir(m.ints[0]);
        break;
    case -3051:
        // The coordinate is read as a real from the first member and the flag as an integer from
        // the second.
        if (take(1, 1) && record.next(1, &more)) PipSetDataCompleteCoord(m.reals[0], more.ints[0]);
        break;
    default: break;
    }
}

}  // namespace cgm

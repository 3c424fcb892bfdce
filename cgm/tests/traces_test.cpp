// Seismic traces from byte-built parameters: the PIP settings through their escapes, trace
// groups, PIP trace records and boxes, CGM+ trace displays, samples of every format, thinning
// and the CGM+ boxes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/attributes/color_table.h"
#include "cgm/display/gpe.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/data.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/memory.h"
#include "cgm/traces/cgm_plus.h"
#include "cgm/traces/gdp.h"
#include "cgm/traces/pip.h"
#include "cgm/traces/records.h"
#include "cgm/traces/settings.h"
#include "cgm_builder.h"
#include "color_compare.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm::COLOR;
using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::Real32;

cgm::DATA* Work()
{
    // A function-local static, made on the first call and kept until exit, so every caller gets
    // the same DATA. Tests read points() and integers() after Decode, and they see what the last
    // decode left there.
    static const auto data = std::make_unique<cgm::DATA>();
    return data.get();
}

// An SDR member at the default index and integer precisions (16 bits): type, count, values.
Bytes Member(int type, int count, const Bytes& values) { return Cat({Int(type, 16), Int(count, 16), values}); }
// Appends in place: long sample runs are built in linear time.
void Append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }
// Each value becomes a 4-byte IEEE single from Real32, appended in order. This matches the real
// precision the fixture sets.
Bytes Reals(std::initializer_list<float> values)
{
    Bytes out;
    for (float v : values) Append(out, Real32(v));
    return out;
}

// Metafile state at the defaults, with IEEE single reals and 16-bit colour indexes.
class Traces : public testing::Test {
protected:
    // Defaults runs first because it would overwrite the two precisions set after it. PipInit
    // resets the PIP settings, which the PipGet functions read without any state argument, so one
    // test's escapes cannot carry into the next.
    void SetUp() override
    {
        cgm::Defaults(&state);
        state.realPrecision = 1;
        state.colorIndexPrecision = 16;
        cgm::PipInit();
    }
    // ColorTableListFree takes no argument, so the list it releases is not held by the fixture's
    // state.
    void TearDown() override { cgm::ColorTableListFree(); }

    // Returns everything PipEscape printed. The tests compare its warnings character for
    // character, and an empty string means the record was accepted silently.
    std::string escape(int identifier, const Bytes& record)
    {
        testing::internal::CaptureStdout();
        cgm::PipEscape(identifier, record.data(), record.size(), &state);
        return testing::internal::GetCapturedStdout();
    }

    // Value-initialised here; SetUp fills it before each test body runs.
    cgm::CGM state{};
};

TEST_F(Traces, EscapesSetOnlyWhatPassesTheirChecks)
{
    // One escape record, the exact text it must print, and a check that reads the settings back to
    // see what was kept.
    struct Case {
        int identifier;
        Bytes record;
        std::string out;
        std::function<void()> check;
    };
    const Case cases[] = {
        {-3001, Member(12, 2, Reals({2.0f, -1.0f})), "%YQB-W-PIP, AmpScale must be positive: (-1.000000)\n",
         [] {
             // The case above sends scales 2 and -1: the positive first value is stored, and the
             // negative second keeps the value PipInit left.
             float s[2];
             cgm::PipGetTraceScaleFactors(s);
             EXPECT_EQ(s[0], 2.0f);
             EXPECT_EQ(s[1], 1.0f);
         }},
        {-3002, Member(6, 3, Ints({1, 7, 4}, 16)), "%YQB-W-PIP, Unknown display mode: (7)\n",
         [] {
             int modes[4];
             // Of the modes 1, 7 and 4, only 7 is rejected, so two modes remain in their given
             // order.
             ASSERT_EQ(cgm::PipGetDisplayModes(modes), 2);
             EXPECT_EQ(modes[0], 1);
             EXPECT_EQ(modes[1], 4);
         }},
        {-3002, Member(6, 2, Ints({0, -1}, 16)),
         "%YQB-W-PIP, Unknown display mode: (0)\n%YQB-W-PIP, Unknown display mode: (-1)\n",
         [] {
             int modes[4];
             ASSERT_EQ(cgm::PipGetDisplayModes(modes), 1);  // no good value: the list stays
             EXPECT_EQ(modes[0], 1);
         }},
        {-3024, Member(2, 2, Ints({5000, 2}, 16)), "%YQB-W-PIP, Va fill const color out of range: (5000 / 2)\n",
         [] {
             // Index 5000 is out of range and warned about, yet both indexes are stored with the
             // colour-index kind.
             int colors[6];
             EXPECT_EQ(cgm::PipGetVaFillConstCol(colors), cgm::kSdrColorIndex);
             EXPECT_EQ(colors[0], 5000);  // stored all the same
             EXPECT_EQ(colors[1], 2);
         }},
        {-3024, Member(3, 2, Ints({1, 2, 3, 4, 5, 6}, 8)), "",
         [] {
             // Type 3 with count 2 and six 8-bit values is two direct colours of three components,
             // so colors[5] is the second colour's last component.
             int colors[6];
             EXPECT_EQ(cgm::PipGetVaFillConstCol(colors), cgm::kSdrDirectColor);
             EXPECT_EQ(colors[5], 6);
         }},
        {-3024, Member(6, 2, Ints({7, -3}, 16)), "%YQB-W-PIP, Va fill const color out of range: (-3)\n",
         [] {
             int colors[6];
             EXPECT_EQ(cgm::PipGetVaFillConstCol(colors), cgm::kSdrDirectColor);  // the mode changes
             EXPECT_EQ(colors[0], 1);                                             // the colours do not
         }},
        {-3000, Member(16, 4, Ints({1, 1, 0, 2}, 16)),
         "%YQB-E-PIP, Baseline and Amplitude vectors must be\n-orthogonal and axis-aligned: (1.000000, 1.000000, "
         "0.000000, 2.000000)\n",
         [] {
             // The vectors (1, 1) and (0, 2) are not orthogonal and axis-aligned, so the
             // orientation keeps its initial value.
             float v[4];
             cgm::PipGetTraceOrientation(v);
             EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{0, 1, -1, 0}));
         }},
        {-3000, Member(16, 4, Ints({3, 0, 0, -2}, 16)), "",
         [] {
             // Baseline (3, 0) and amplitude (0, -2) are orthogonal and axis-aligned, so they are
             // stored as given, sign and length included.
             float v[4];
             cgm::PipGetTraceOrientation(v);
             EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{3, 0, 0, -2}));
         }},
        {-3003, Member(6, 1, Int(0, 16)), "%YQB-W-PIP, MaxSamples must be > 0 (0)\n",
         [] { EXPECT_EQ(cgm::PipGetTraceMaxSamples(), 16384); }},
        {-3010, Member(12, 2, Reals({-1.0f, 1.0f})),
         "%YQB-W-PIP, Max wiggle amp limit (-1.000000) must be >=\n-wiggle amp limit (1.000000)\n", [] {}},
        {-3020, Member(12, 2, Reals({2.0f, 1.0f})),
         "%YQB-W-PIP, Min pos va fill bound (2.000000) must be <=\n-max pos va fill bound (1.000000)\n", [] {}},
        {-3022, Member(6, 1, Int(-1, 16)), "%YQB-W-PIP, Rectified va fill mode should be 0 or 1 (-1)\n",
         [] { EXPECT_EQ(cgm::PipGetRecVaFillMode(), 0); }},
        {-3023, Member(6, 1, Int(2, 16)), "", [] { EXPECT_EQ(cgm::PipGetVaFillStyle(), 2); }},
        {-3025, Member(6, 2, Ints({-1, 2}, 16)), "%YQB-W-PIP, Va fill pattern indices must be > 0 (-1, 2)\n", [] {}},
        {-3030, Member(12, 2, Reals({-1.0f, 1.0f})),
         "%YQB-W-PIP, Pos bk fill bound must be >=\nneg bk fill bound: (-1.000000, 1.000000)\n", [] {}},
        {-3033, Cat({Member(6, 1, Int(1, 16)), Member(2, 1, Int(5000, 16))}),
         "%YQB-W-PIP, Bk fill null color out of range: (1 / 5000)\n", [] {}},
        {-3033, Cat({Member(6, 1, Int(2, 16)), Member(2, 1, Int(5, 16))}),
         "%YQB-W-PIP, Invalid null color indicator: (2)\n", [] {}},
        {-3033, Cat({Member(6, 1, Int(1, 16)), Member(3, 1, Ints({17, 34, 51}, 8))}), "",
         [] {
             // Indicator 1 with a type 3 member stores a direct null colour; the third component,
             // 51, comes back unchanged.
             int indicator, color[3];
             EXPECT_EQ(cgm::PipGetBkFillNullCol(&indicator, color), cgm::kSdrDirectColor);
             EXPECT_EQ(indicator, 1);
             EXPECT_EQ(color[2], 51);
         }},
        {-3034, Member(2, 1, Int(4096, 16)), "%YQB-W-PIP, Bk fill const color out of range: (4096)\n",
         [] {
             // Index 4096 is rejected, so the constant colour keeps index 1 and the colour-index
             // kind.
             int color[3];
             EXPECT_EQ(cgm::PipGetBkFillConstCol(color), cgm::kSdrColorIndex);
             EXPECT_EQ(color[0], 1);
         }},
        {-3050, Member(6, 1, Int(4, 16)), "%YQB-W-PIP, Illegal value for rendering direction: (4)\n", [] {}},
        {-3051, Cat({Member(16, 1, Int(25, 16)), Member(6, 1, Int(1, 16))}), "",
         [] {
             // A type 16 member carries the coordinate and a type 6 member the flag; both are read
             // back as sent.
             float where;
             int flag;
             cgm::PipGetDataCompleteCoord(&where, &flag);
             EXPECT_EQ(where, 25.0f);
             EXPECT_EQ(flag, 1);
         }},
        // A string member: the unsupported type is reported and the setting keeps its value.
        {-3003, Member(13, 1, cgm_test::Str("x")), "%YQB-W-ESC, Unsupported data type in sdr: 13\n",
         [] { EXPECT_EQ(cgm::PipGetTraceMaxSamples(), 16384); }},
    };
    // PipInit runs before every case, so each case starts from the same settings whatever ran
    // before it. Several identifiers repeat, so the trace alone does not say which case failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        cgm::PipInit();
        // The output is checked before the settings, so a wrong warning is reported even when the
        // check passes.
        EXPECT_EQ(escape(c.identifier, c.record), c.out);
        c.check();
    }
}

TEST_F(Traces, AGroupKeepsTheSettingsOfItsBeginning)
{
    // This scale of 2 and 3 is current when the group begins, so the group keeps it.
    escape(-3001, Member(12, 2, Reals({2.0f, 3.0f})));
    Bytes begin;
    // Five integer members: the group id 7 first, then 1, 2, 3 and 4.
    for (int v : {7, 1, 2, 3, 4}) begin = Cat({begin, Member(6, 1, Int(v, 16))});
    escape(-3040, begin);
    // Changed after the group began: only ids other than 7 see 5 and 6.
    escape(-3001, Member(12, 2, Reals({5.0f, 6.0f})));
    float s[2];
    // For the open group's id, successive selects return 1 and then 2; any other id returns 0 and
    // reads the current settings.
    EXPECT_EQ(cgm::PipSelectAttributes(7), 1);
    cgm::PipGetTraceScaleFactors(s);
    EXPECT_EQ(s[0], 2.0f);  // the group's
    EXPECT_EQ(cgm::PipSelectAttributes(7), 2);
    EXPECT_EQ(cgm::PipSelectAttributes(8), 0);
    cgm::PipGetTraceScaleFactors(s);
    EXPECT_EQ(s[0], 5.0f);  // another group id reads the current set
    int group[5];
    cgm::PipGetBeginTraceGroup(group);
    EXPECT_EQ(group[0], 7);
    // Ending the group takes an empty record. Afterwards id 7 selects nothing and the stored
    // beginning reads back as kNoTraceGroup followed by zeros.
    escape(-3041, {});
    EXPECT_EQ(cgm::PipSelectAttributes(7), 0);
    cgm::PipGetBeginTraceGroup(group);
    EXPECT_EQ(std::vector<int>(group, group + 5), (std::vector<int>{cgm::kNoTraceGroup, 0, 0, 0, 0}));
}

// The parameters of a GDP -3000 after its identifier: an integer, the position, the SDR string.
Bytes PipParams(int x, int y, const Bytes& sdr) { return Cat({Int(-3000, 16), Int(1, 16), Ints({x, y}, 16), cgm_test::Str(std::string(sdr.begin(), sdr.end()))}); }

// Three SDR members in order: the group id (type 6), the normaliser (type 12, one IEEE single) and
// the samples (type 9, one 16-bit integer each). Any extra members in more follow them.
Bytes PipRecord(int group, float normaliser, const std::vector<long long>& samples, const Bytes& more = {})
{
    Bytes values;
    for (long long s : samples) Append(values, Int(s, 16));
    return Cat({Member(6, 1, Int(group, 16)), Member(12, 1, Real32(normaliser)),
                Member(9, static_cast<int>(samples.size()), values), more});
}

// A PIP trace decoded and processed: its record (the caller frees it), extremes and box.
struct PipTrace {
    // Filled by GetPipAttributes in Decode and released by the destructor.
    cgm::PIP_ATTRIBUTES* pip = nullptr;
    float smallest = 0, largest = 0, box[4] = {};
    // Stays -1 unless ProcessPipData writes it. In these tests it becomes 1 wherever a direct
    // colour member or background is involved.
    int direct = -1;
    std::string out;
    ~PipTrace() { cgm::Free(pip); }
};

// Runs the three decoding steps in their required order on the shared DATA, capturing what all
// three print, then derives the box from the extremes. The box step runs outside the capture, so
// its output is not in t->out.
void Decode(const Bytes& params, cgm::CGM* state, PipTrace* t)
{
    cgm::DATA* data = Work();
    // The decoders read the parameters from data->element, so the bytes must be copied there
    // first.
    std::copy(params.begin(), params.end(), data->element);
    char message[512];
    testing::internal::CaptureStdout();
    cgm::GetPipData(data, 2, params.size(), state, 0);
    ASSERT_EQ(cgm::GetPipAttributes(&t->pip, data, state, nullptr, message), 0);
    ASSERT_EQ(cgm::ProcessPipData(data, t->pip, state, &t->smallest, &t->largest, &t->direct, nullptr, message), 0);
    // Holds the warnings of all three steps together; the tests compare them as one string.
    t->out = testing::internal::GetCapturedStdout();
    cgm::PipGdpBoundingBox(t->pip, t->smallest, t->largest, t->box);
}

TEST_F(Traces, PipTraceRecordFromTheSettings)
{
    escape(-3000, Member(16, 4, Ints({1, 0, 0, 2}, 16)));  // baseline along x, amplitude along y
    escape(-3001, Member(12, 2, Reals({3.0f, 0.5f})));     // a = 2 x 0.5 = 1, spacing 1 x 3
    escape(-3002, Member(6, 3, Ints({1, 2, 3}, 16)));
    escape(-3022, Member(6, 1, Int(1, 16)));
    escape(-3024, Member(2, 2, Ints({2, 3}, 16)));
    PipTrace t;
    // Group 9 was never begun, so its trace number is 0. Normaliser 4 with a = 1 gives a factor of
    // 0.25.
    Decode(PipParams(100, 200, PipRecord(9, 4.0f, {8, -8, 2, 100})), &state, &t);
    const cgm::PIP_ATTRIBUTES& p = *t.pip;
    EXPECT_EQ(t.out, "");
    EXPECT_EQ(p.groupId, 9);
    EXPECT_EQ(p.groupTraceNumber, 0);
    EXPECT_EQ(p.amplitudeAxis, 1);
    EXPECT_EQ(p.amplitudeFactor, 0.25f);
    EXPECT_EQ(p.traceSpacing, 3.0f);
    EXPECT_EQ(p.wiggleUpper, 1.0f);
    EXPECT_EQ(p.wiggleLower, -1.0f);
    EXPECT_EQ(p.positiveFillLower, 0.0f);
    EXPECT_EQ(p.positiveFillUpper, 1.0f);
    // Modes 1, 2 and 3 give 1 | 2 | 4. The 128 appears here with the rectified fill mode set at
    // -3022, and it is absent from the next test, which does not set that mode.
    EXPECT_EQ(p.displayFlags, 1 | 2 | 4 | 128);
    EXPECT_EQ(p.positiveFillColor, state.colorTable[2]);
    EXPECT_EQ(p.negativeFillColor, state.colorTable[3]);
    EXPECT_EQ(p.fillOrder[0], 2);
    EXPECT_EQ(p.samples, 4);
    // Samples times 0.25, clamped to the wiggle limits.
    const float* P = Work()->points();
    // 8 x 0.25 = 2 is clamped to 1, -8 x 0.25 = -2 to -1, 2 x 0.25 = 0.5 is kept, and 100 x 0.25 =
    // 25 is clamped to 1.
    EXPECT_EQ(std::vector<float>(P + cgm::kPipSamples, P + cgm::kPipSamples + 4), (std::vector<float>{1, -1, 0.5f, 1}));
    // The extremes are taken after clamping, so they are the wiggle limits and not 25 or -2.
    EXPECT_EQ(t.smallest, -1.0f);
    EXPECT_EQ(t.largest, 1.0f);
    // Samples 3 apart along x from the position, the amplitude range along y.
    EXPECT_EQ(std::vector<float>(t.box, t.box + 4), (std::vector<float>{100, 199, 109, 201}));
}

TEST_F(Traces, DefaultOrientationFlipsTheFills)
{
    escape(-3002, Member(6, 2, Ints({2, 4}, 16)));
    escape(-3024, Member(2, 2, Ints({2, 3}, 16)));
    escape(-3034, Member(3, 1, Ints({255, 34, 0}, 8)));
    PipTrace t;
    Decode(PipParams(0, 0, PipRecord(1, 1.0f, {1, 2})), &state, &t);
    const cgm::PIP_ATTRIBUTES& p = *t.pip;
    // Amplitude (-1, 0): along x and pointing the negative way.
    EXPECT_EQ(p.amplitudeAxis, 0);
    // Compared with the modes 2 and 4 that were sent, the bits come out as 4 | 8 under this
    // orientation.
    EXPECT_EQ(p.displayFlags, 4 | 8);
    EXPECT_EQ(p.fillOrder[0], 1);
    EXPECT_EQ(p.fillOrder[1], 2);
    // The positive and negative fill colours trade places: index 3, set second, becomes the
    // positive fill.
    EXPECT_EQ(p.positiveFillColor, state.colorTable[3]);
    EXPECT_EQ(p.negativeFillColor, state.colorTable[2]);
    // The negative bounds (-1, 0) times a = -1 are the positive fill.
    EXPECT_EQ(p.positiveFillLower, 0.0f);
    EXPECT_EQ(p.positiveFillUpper, 1.0f);
    // A direct background colour is its cube code, spread over the samples.
    EXPECT_EQ(p.backgroundConstant, 1);
    // The components 255, 34 and 0 become 15, 2 and 0, packed as 256, 16 and 1 times each.
    EXPECT_EQ(p.backgroundColor, 15 * 256 + 2 * 16 + 0);
    const std::int32_t* W = Work()->integers();
    // The integers at kPipBackgroundColors hold a count, the direct-colour kind and the packed
    // code; the slot at +2 is not checked.
    EXPECT_EQ(W[cgm::kPipBackgroundColors], 2);
    EXPECT_EQ(W[cgm::kPipBackgroundColors + 1], cgm::kSdrDirectColor);
    EXPECT_EQ(W[cgm::kPipBackgroundColors + 3], p.backgroundColor);
    EXPECT_EQ(t.direct, 1);
    // The background bounds widen the amplitude range of the box.
    EXPECT_EQ(t.box[0], -1.0f);
    EXPECT_EQ(t.box[2], 1.0f);
}

TEST_F(Traces, PipNormaliserZeroDrawsFlatAndMembersAreBoundedToTheirWords)
{
    PipTrace flat;
    // A normaliser of 0 is warned about, and the factor becomes 0, so every sample and both
    // extremes are 0.
    Decode(PipParams(0, 0, PipRecord(1, 0.0f, {5, -5})), &state, &flat);
    EXPECT_EQ(flat.out, "%YQB-W-PIP, Trace normaliser (0.000000) must be finite and not 0: the trace is drawn flat\n");
    EXPECT_EQ(flat.pip->amplitudeFactor, 0.0f);
    EXPECT_EQ(flat.smallest, 0.0f);
    EXPECT_EQ(flat.largest, 0.0f);

    // 16,385 samples and a colour member that would run past its words.
    std::vector<long long> samples(16385, 3);
    Bytes colors;
    for (int i = 0; i < 16385; ++i) Append(colors, Ints({34, 51, 68}, 8));
    PipTrace big;
    // The colour member is passed as extra members after the samples.
    Decode(PipParams(0, 0, PipRecord(1, 1.0f, samples, Member(3, 16385, colors))), &state, &big);
    // Both members are cut to 16,384 items, and each cut prints its own warning.
    EXPECT_EQ(big.out, "%YQB-W-SDR, Expected 16384 items, 16385 available\n%YQB-W-SDR, Expected 16384 items, 16385 available\n");
    // The kept sample count is stored as a float among the points.
    EXPECT_EQ(Work()->points()[cgm::kPipSampleCount], 16384.0f);
    EXPECT_EQ(Work()->integers()[cgm::kPipFillColors], 16384);
    EXPECT_EQ(big.pip->samples, 16384);
    EXPECT_EQ(big.direct, 1);
    // The last kept colour, (34, 51, 68), packed as 2 x 256 + 3 x 16 + 4.
    EXPECT_EQ(Work()->integers()[cgm::kPipFillColors + 2 + 16383], 2 * 256 + 3 * 16 + 4);
}

// The parameters of a GDP -4 after its identifier (16-bit VDC and integers, IEEE reals).
struct Init {
    // Four pairs in VDC: a start point and the base, amplitude and step vectors. Each must be
    // axis-aligned, as the error cases show.
    std::vector<long long> start{10, 20}, base{1, 0}, amplitude{0, 1}, step{0, 1};
    // The error messages name r[0], r[1] and r[2] BaseScale, AmpScale and StepScale, so the
    // defaults give a base scale of 2, an amplitude scale of 100 and a step scale of 4.
    std::vector<float> r{2.0f, 100.0f, 4.0f, 0.0f, 1.0f, 1.0f};
    // The mode's bits select the drawing, format picks one of the six sample layouts, and samples
    // is the count each trace holds.
    int mode = 1, format = 0, samples = 4;
    std::vector<float> q{0.5f, 0.5f};
    std::vector<long long> t{2, 3, 1};

    // Every value is 16 bits or an IEEE single, in the order the parser reads them. Each step
    // rebuilds out through Cat, which is fine at these sizes.
    Bytes bytes() const
    {
        Bytes out;
        for (const auto& v : {start, base, amplitude, step})
            for (long long c : v) out = Cat({out, Int(c, 16)});
        out = Cat({out, Int(0, 16)});
        for (float v : r) out = Cat({out, Real32(v)});
        out = Cat({out, Ints({mode, format, samples}, 16)});
        for (float v : q) out = Cat({out, Real32(v)});
        out = Cat({out, Int(0, 16)});
        for (long long v : t) out = Cat({out, Int(v, 16)});
        return out;
    }
};

class CgmPlus : public Traces {
protected:
    void SetUp() override
    {
        Traces::SetUp();
        // Maps a 1000-unit VDC square onto a 100-pixel viewport, the scale the thinning cases are
        // computed against.
        const float vdc[4] = {0, 0, 1000, 1000};
        const cgm::VIEWPORT viewport{{0, 0, 100, 100}, 100, 100, 0, -1, 1, 0};
        cgm::GetMap(vdc, &state.xform, &viewport);  // 0.1 pixel a VDC unit
    }
    void TearDown() override
    {
        // A display with inUse set has been taken by a trace record and is freed with that record,
        // so it is freed here only when no trace holds it.
        if (display && !display->inUse) cgm::Free(display);
        Traces::TearDown();
    }
    std::string init(const Init& i)
    {
        const Bytes b = i.bytes();
        testing::internal::CaptureStdout();
        // Even invalid parameters return 0; the error shows only in the printed text and a null
        // display, as the error cases check.
        EXPECT_EQ(cgm::GetCgmPlusAttributes(&state, &display, b.data(), b.size(), 0, message), 0);
        return testing::internal::GetCapturedStdout();
    }

    cgm::CGM_PLUS_TRACE_DISPLAY* display = nullptr;
    char message[512] = "";
};

TEST_F(CgmPlus, DisplayFromGdp4)
{
    Init i;
    i.r = {-2.0f, -100.0f, 5.0f, 9.0f, -1.0f, 1.0f};  // r0, r1 made positive, r4 not negative, r5 not positive
    // With these values the display reports one trace a position and further values of 1 and 0.
    i.t = {0, -3, 0};
    EXPECT_EQ(init(i), "");
    ASSERT_NE(display, nullptr);
    const cgm::CGM_PLUS_TRACE_DISPLAY& d = *display;
    EXPECT_EQ(d.orientation, 1);
    EXPECT_EQ(d.start[0], 10.0f);
    EXPECT_EQ(d.sampleSpacing, 2.0f);
    EXPECT_EQ(d.traceSpacing, 5.0f);
    // The amplitude scale divided by the 16-bit full scale of format 0, 32767.
    EXPECT_EQ(d.amplitudeScale, 100.0f / 32767);
    EXPECT_EQ(d.upperClip, 100.0f);
    EXPECT_EQ(d.lowerClip, -100.0f);
    // Half of the amplitude scale of 100, from the two 0.5 values in q.
    EXPECT_EQ(d.upperLimit, 50.0f);
    EXPECT_EQ(d.lowerLimit, -50.0f);
    EXPECT_EQ(d.samplesPerTrace, 4);
    EXPECT_EQ(d.tracesPerPosition, 1);
    EXPECT_EQ(d.further[0], 1);
    EXPECT_EQ(d.further[1], 0);
    EXPECT_EQ(d.thinningStep, 10);  // traces 0.5 pixels apart: 5 / 0.5 + 0.5
    EXPECT_EQ(d.colorTable, nullptr);
}

TEST_F(CgmPlus, Gdp4ErrorsLeaveNoDisplay)
{
    struct Case {
        const char* name;
        std::function<void(Init&)> change;
        std::string out;
    };
    const Case cases[] = {
        {"step along x", [](Init& i) { i.step = {1, 0}; },
         "%YQB-E-GDP, BaseVector must be orthogonal to AmpVector\n-and StepVector.  All three must be axis-aligned\n"
         "-AmpVector:  (0.000000, 1.000000)\n-BaseVector: (1.000000, 0.000000)\n-StepVector: (1.000000, 0.000000)\n"},
        {"zero step scale", [](Init& i) { i.r[2] = 0; },
         "%YQB-E-GDP, AmpScale, BaseScale, StepScale must be non-zero\n"
         "-AmpScale: 100.000000, BaseScale: 2.000000, StepScale: 0.000000\n"},
        {"display mode", [](Init& i) { i.mode = 4096; }, "%YQB-E-GDP, Invalid DisplayMode: 4096\n"},
        {"samples", [](Init& i) { i.samples = 0; }, "%YQB-E-GDP, Invalid NumberOfSamples: 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid display is made first, so each case shows that an invalid one releases the
        // display it replaces.
        EXPECT_EQ(init(Init{}), "");
        ASSERT_NE(display, nullptr);
        Init i;
        c.change(i);
        EXPECT_EQ(init(i), c.out);  // the unused display before it is freed
        EXPECT_EQ(display, nullptr);
    }
}

TEST_F(CgmPlus, SamplesOfEveryFormatScaledAndClipped)
{
    struct Case {
        int format;
        Bytes samples;
        std::vector<float> values;  // before scaling
        std::vector<int> colors;
    };
    // The full-scale value of each format, indexed by format number, from 0 to 5.
    const float full[6] = {32767, 2147483647.0f, 2147483647.0f, 127, 32767, 127};
    // Formats 4 and 5 interleave each sample with a colour index. In format 4, 5000 is kept as
    // 5000 & 4095 and 65535 reads as -1; in format 5, colours 200 and 255 stay unsigned while
    // samples read as signed.
    const Case cases[] = {
        {0, Ints({16384, -32768, 0}, 16), {16384, -32768, 0}, {}},
        {1, Ints({1 << 30, -(1LL << 31), 5}, 32), {1 << 30, -2147483648.0f, 5}, {}},
        {2, Cat({Real32(1073741824.0f), Real32(-4e9f), Real32(5.0f)}), {1073741824.0f, -4e9f, 5}, {}},
        {3, Ints({64, -128, 1}, 8), {64, -128, 1}, {}},
        {4, Ints({16384, 5000, -1, 65535, 3, 7}, 16), {16384, -1, 3}, {5000 & 4095, -1, 7}},
        {5, Ints({64, 200, -2, 255, 3, 7}, 8), {64, -2, 3}, {200, 255, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Init i;
        i.format = c.format;
        i.samples = 3;
        init(i);
        ASSERT_NE(display, nullptr);
        const float a = 100;
        EXPECT_EQ(display->amplitudeScale, a / full[c.format]);
        float samples[4] = {};
        int colors[4] = {};
        cgm::GetCgmPlusData(display, c.samples.data(), c.samples.size(), samples, colors);
        for (int k = 0; k < 3; ++k) {
            // For example, in format 2, -4e9 x 100 / 2147483647 is about -186, which clamps to
            // -100.
            const float want = std::clamp(c.values[k] * display->amplitudeScale, -a, a);
            EXPECT_EQ(samples[k], want) << k;
        }
        // Every case's first sample is about half its format's full scale: 16384 x 100 / 32767 is
        // about 50.0, and 64 x 100 / 127 is about 50.4.
        EXPECT_NEAR(samples[0], a / 2, 0.5);  // half the full scale is about a / 2
        if (!c.colors.empty()) {
            EXPECT_EQ(std::vector<int>(colors, colors + 3), c.colors);
        }
    }
    // Samples the element does not hold are 0.
    float samples[3] = {9, 9, 9};
    int colors[3];
    testing::internal::CaptureStdout();
    // The last case left format 5, which uses two bytes a sample with its colour, so one byte
    // holds none of the three samples.
    cgm::GetCgmPlusData(display, Int(64, 8).data(), 1, samples, colors);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-GDP, Trace holds 0 of its 3 samples\n");
    EXPECT_EQ(samples[0], 0.0f);
}

TEST_F(CgmPlus, ThinningFromTheTraceSpacingOnTheDevice)
{
    init(Init{});
    ASSERT_NE(display, nullptr);
    const struct {
        float spacing;  // VDC units, 0.1 pixel each
        int step;
    } cases[] = {{20, 3}, {100, 1}, {-20, 3}, {0.001f, 50000}, {0, INT_MAX}, {1e-30f, INT_MAX}};
    for (const auto& c : cases) {
        display->traceSpacing = c.spacing;
        cgm::CgmPlusSetxModulus(display, &state);
        EXPECT_EQ(display->thinningStep, c.step) << c.spacing;
    }
}

TEST_F(CgmPlus, TraceBoxesAndTheirColours)
{
    cgm::GPE first{}, second{};
    Init i;
    i.t = {1, 0, 2};  // two traces a position
    i.format = 4;
    // With bit 32 in the mode the display gets a colour table; DisplayFromGdp4 used mode 1 alone
    // and got a null table.
    i.mode = 1 | 32;
    state.highestColorIndex = 20;
    state.colorTable[7] = {7, 7, 7};
    state.colorTable[9] = {9, 9, 9};
    init(i);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->colorTable, nullptr);
    // The first trace record takes ownership of the display and the second only borrows it, as the
    // two flags show.
    ASSERT_EQ(cgm::SetCgmPlusAttributes(&first, display, message), 0);
    ASSERT_EQ(cgm::SetCgmPlusAttributes(&second, display, message), 0);
    EXPECT_EQ(first.borrowed & cgm::kOwnsTraceDisplay, cgm::kOwnsTraceDisplay);
    EXPECT_EQ(second.borrowed & cgm::kOwnsTraceDisplay, 0);
    auto* one = static_cast<cgm::CGM_PLUS_ATTRIBUTES*>(second.record);
    EXPECT_EQ(one->traceNumber, 1);

    cgm::DATA* data = Work();
    // Samples go in the DATA's points, and their colour indexes in its flags at the same
    // positions.
    const float samples[4] = {5, -30, 12, -30};
    const int colors[4] = {1, 7, 9, 8};
    std::copy(samples, samples + 4, data->points());
    std::copy(colors, colors + 4, data->flags);
    float box[4];
    cgm::CgmPlusGdpBoundingBox(one, data, box);
    // Trace 1 of 2 a position sits at position 0: x from 10 over 3 samples 2 apart, y 20 + samples.
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{10, -10, 16, 32}));
    EXPECT_EQ(one->smallest, -30.0f);
    EXPECT_EQ(one->largest, 12.0f);
    // Both samples of -30 carry colours 7 and 8, and the first one's colour, 7, is kept.
    EXPECT_EQ(one->smallestColor, (COLOR{7, 7, 7}));  // the first of two equal samples
    EXPECT_EQ(one->largestColor, (COLOR{9, 9, 9}));
    cgm::Free(first.record);
    cgm::Free(second.record);
    cgm::Free(display);  // its traces' records are gone
    display = nullptr;
}

// A metafile with IEEE single reals and a 1000 x 1000 VDC extent (a device pixel a unit) whose
// picture holds body, in either byte order.
Bytes TraceFile(const Bytes& body, bool swapped = false)
{
    // swapped is passed on to bytes() and changes only the byte order of the written metafile.
    return cgm_test::CgmBuilder()
        .beginMetafile()
        .add(1, 5, Ints({0, 9, 23}, 16))
        .beginPicture()
        .add(2, 6, Ints({0, 0, 1000, 1000}, 16))
        .beginBody()
        .raw(body)
        .endPicture()
        .endMetafile()
        .bytes(swapped);
}

// A GDP element (class 4, id 10) whose parameters begin with the 16-bit identifier.
Bytes Gdp(int identifier, const Bytes& params) { return cgm_test::CgmBuilder().add(4, 10, Cat({Int(identifier, 16), params})).bytes(); }

struct Scanned : cgm_test::RecordedScan {
    using RecordedScan::RecordedScan;
    // The calls recorded during the scan for that callback slot, in order.
    std::vector<const cgm_test::RecordedCall*> traces(int slot) const { return recorder.of(slot); }
    // Redraws the whole picture with a fresh recorder; the calls of one slot.
    std::vector<cgm_test::RecordedCall> redrawn(int slot)
    {
        // Swapping in a fresh table and client before the redraw keeps the scan's calls out of the
        // result.
        cgm_test::Recorder again;
        scan.render = again.table();
        scan.client = &again;
        const float window[4] = {0, 0, 1000, 1000};
        EXPECT_EQ(scan.redraw(window), 0) << scan.message;
        std::vector<cgm_test::RecordedCall> out;
        for (const auto* call : again.of(slot)) out.push_back(*call);
        return out;
    }
};

TEST(TraceScan, CgmPlusSamplesOfEveryFormatInBothByteOrders)
{
    struct Case {
        int format;
        Bytes samples;                    // three samples, and their colour indexes
        std::vector<float> values;        // before scaling
        std::vector<std::int32_t> colors;
    };
    const Case cases[] = {
        {0, Ints({16384, -32768, 7}, 16), {16384, -32768, 7}, {}},
        {1, Ints({1 << 30, -5, 65536}, 32), {1 << 30, -5, 65536}, {}},
        // A NaN sample counts as 0.
        {2, Cat({Real32(1073741824.0f), Real32(-1.5e9f), Real32(NAN)}), {1073741824.0f, -1.5e9f, 0}, {}},
        {3, Ints({64, -128, 1}, 8), {64, -128, 1}, {}},  // an odd element: its pad byte
        {4, Ints({16384, 4097, -2, 65535, 3, 12}, 16), {16384, -2, 3}, {1, -1, 12}},
        {5, Ints({64, 200, -2, 255, 3, 7}, 8), {64, -2, 3}, {200, 255, 7}},
    };
    const float full[6] = {32767, 2147483647.0f, 2147483647.0f, 127, 32767, 127};
    for (const Case& c : cases) {
        Init init;
        init.format = c.format;
        init.samples = 3;
        // One display (-4) and then one trace (-5) that holds the three samples.
        const Bytes body = Cat({Gdp(-4, init.bytes()), Gdp(-5, c.samples)});
        // Both byte orders must decode to the same points and colours.
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << c.format << (swapped ? " swapped" : ""));
            Scanned r(TraceFile(body, swapped));
            ASSERT_EQ(r.result, 0) << r.scan.message;
            const auto calls = r.traces(cgm::kCgmPlusSlot);
            ASSERT_EQ(calls.size(), 1u);
            std::vector<float> want;
            for (float v : c.values) want.push_back(std::clamp(v * (100.0f / full[c.format]), -100.0f, 100.0f));
            EXPECT_EQ(calls[0]->points, want);
            EXPECT_EQ(calls[0]->flags, c.colors);
        }
    }
}

TEST(TraceScan, CgmPlusTracesThinnedOnRedrawUnlessTheBackgroundIsFilled)
{
    // Traces 2 units apart on a device of one pixel a unit: every third is drawn again.
    for (int mode : {1, 1 | 8, 1 | 16}) {
        SCOPED_TRACE(mode);
        Init init;
        // A step scale of 2 puts traces 2 units apart, and 2 units is 2 pixels at this picture's
        // scale.
        init.r = {1.0f, 100.0f, 2.0f, 0.0f, 1.0f, 1.0f};
        init.mode = mode;
        init.samples = 2;
        Bytes body = Gdp(-4, init.bytes());
        for (int t = 0; t < 7; ++t) {
            body = Cat({body, Gdp(-5, Ints({t, -t}, 16))});
            // A polyline after trace 3 does not change the seven trace calls. The traces before it
            // keep GPE indexes 0 to 3.
            if (t == 3) body = Cat({body, cgm_test::CgmBuilder().add(4, 1, Ints({1, 1, 5, 5}, 16)).bytes()});
        }
        Scanned r(TraceFile(body));
        ASSERT_EQ(r.result, 0) << r.scan.message;
        ASSERT_EQ(r.traces(cgm::kCgmPlusSlot).size(), 7u);
        // The first trace owns the display; the later ones borrow it.
        const auto& first = r.scan.gpes[0];
        EXPECT_EQ(first.kind, cgm::kCgmPlusKind);
        EXPECT_EQ(first.borrowed & cgm::kOwnsTraceDisplay, cgm::kOwnsTraceDisplay);
        const auto* display = static_cast<const cgm::CGM_PLUS_ATTRIBUTES*>(first.record)->display;
        EXPECT_EQ(display->thinningStep, 3);
        // Trace 2 sits 4 units above trace 0; its samples 2 and -2 scaled by 100 / 32767.
        const float* box = r.scan.gpes[2].box;
        EXPECT_FLOAT_EQ(box[1], 20 + 4 - 200.0f / 32767);
        EXPECT_FLOAT_EQ(box[3], 20 + 4 + 200.0f / 32767);
        std::vector<int> numbers;
        for (const auto& call : r.redrawn(cgm::kCgmPlusSlot)) numbers.push_back(call.cgmPlus().traceNumber);
        // Step 3 on mode 1 redraws traces 0, 3 and 6. Modes with 8 or 16 redraw all seven.
        EXPECT_EQ(numbers, mode == 1 ? (std::vector<int>{0, 3, 6}) : (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
}

TEST(TraceScan, DisplaysWithoutTracesAndTracesWithoutADisplay)
{
    Init bad;
    bad.step = {1, 0};
    // An unused display replaced, a display no trace takes at the end, a trace after a bad one.
    const Bytes body = Cat({Gdp(-4, Init{}.bytes()), Gdp(-4, Init{}.bytes()), Gdp(-5, Ints({1, 2, 3, 4}, 16)),
                            Gdp(-4, Init{}.bytes()), Gdp(-4, bad.bytes()), Gdp(-5, Ints({1, 2, 3, 4}, 16)),
                            Gdp(-4, Init{}.bytes())});
    Scanned r(TraceFile(body));
    ASSERT_EQ(r.result, 0) << r.scan.message;
    EXPECT_EQ(r.scan.gpeCount, 1);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::InvalidGdp), 1);
    EXPECT_NE(r.scan.out.find("%YQB-E-GDP, BaseVector must be orthogonal to AmpVector\n"), std::string::npos);
}

// PipParams already begins with the -3000 identifier, so params are used as they are.
Bytes PipGdp(const Bytes& params) { return cgm_test::CgmBuilder().add(4, 10, params).bytes(); }

// An ESCAPE element: the identifier, then the data record as a string.
Bytes Escape(int identifier, const Bytes& record)
{
    // The record is written as a string parameter after the 16-bit identifier.
    return cgm_test::CgmBuilder().add(6, 1, Cat({Int(identifier, 16), cgm_test::Str(std::string(record.begin(), record.end()))})).bytes();
}

TEST(TraceScan, PipSettingsFromEscapesAndTracesRedrawnWithTheirRecord)
{
    const Bytes begin = Cat({Member(6, 1, Int(7, 16)), Member(6, 1, Int(0, 16)), Member(6, 1, Int(0, 16)),
                             Member(6, 1, Int(0, 16)), Member(6, 1, Int(0, 16))});
    // The second scale, 3 and 4, is set after group 7 begins, so only the trace of group 8 sees
    // it.
    const Bytes body = Cat({Escape(-3000, Member(16, 4, Ints({1, 0, 0, 2}, 16))),
                            Escape(-3001, Member(12, 2, Reals({3.0f, 0.5f}))), Escape(-3040, begin),
                            Escape(-3001, Member(12, 2, Reals({3.0f, 4.0f}))),
                            PipGdp(PipParams(100, 200, PipRecord(7, 2.0f, {1, -4, 2}))),
                            PipGdp(PipParams(300, 200, PipRecord(8, 2.0f, {1})))});
    Scanned r(TraceFile(body));
    ASSERT_EQ(r.result, 0) << r.scan.message;
    const auto calls = r.traces(cgm::kPipSlot);
    ASSERT_EQ(calls.size(), 2u);
    // The group's trace: a = 2 x 0.5 = 1, factor 1 / 2, samples clamped to the wiggle limits.
    const cgm::PIP_ATTRIBUTES& inGroup = calls[0]->pip();
    // Group 7 is open, so its first trace is numbered 1.
    EXPECT_EQ(inGroup.groupTraceNumber, 1);
    EXPECT_EQ(inGroup.amplitudeFactor, 0.5f);
    // The samples start after the first five points: 1 x 0.5 = 0.5, -4 x 0.5 = -2 clamped to -1,
    // and 2 x 0.5 = 1.
    EXPECT_EQ(std::vector<float>(calls[0]->points.begin() + 5, calls[0]->points.end()), (std::vector<float>{0.5f, -1, 1}));
    EXPECT_EQ(std::vector<float>(r.scan.gpes[0].box, r.scan.gpes[0].box + 4), (std::vector<float>{100, 199, 106, 201}));
    // Another group id: the amplitude scale set after the group began, a = 8.
    EXPECT_EQ(calls[1]->pip().groupTraceNumber, 0);
    // a = 2 x 4 = 8, divided by the normaliser 2, gives a factor of 4.
    EXPECT_EQ(calls[1]->pip().amplitudeFactor, 4.0f);
    const auto again = r.redrawn(cgm::kPipSlot);
    ASSERT_EQ(again.size(), 2u);
    // The redraw hands over the record kept at scan time rather than decoding a new one, so its
    // points match the scan's.
    EXPECT_EQ(again[0].recordAddress, r.scan.gpes[0].record);
    EXPECT_EQ(again[0].points, calls[0]->points);
    EXPECT_EQ(again[1].points, calls[1]->points);
}

}  // namespace

/*
 * Keeps the one set of PIP settings behind the PIP escapes. Setters check a value and change the
 * current set, and getters read whichever set PipSelectAttributes last chose. Beginning a trace
 * group copies the current set into the group set, so traces of that group keep the settings in
 * force when it began even if setters change the current set later. PipInit restores every default
 * and ends any group. PipSelectAttributes is called for each trace with its group id before the
 * getters are read, and it numbers the traces of the active group.
 */
#include "cgm/traces/settings.h"

#include <algorithm>
#include <cstdio>

namespace cgm {

namespace {

// Colour indexes are checked against 0 to this value.
constexpr unsigned kMaxColorIndex = 4095;

// groupBegun is set by the begin-group setter and cleared by the end-group one. groupSelected is
// recomputed for each trace by PipSelectAttributes, and groupTrace counts the selected traces of
// the group.
struct PipState {
    TraceAttributes current;
    TraceAttributes group;
    bool groupBegun;
    int groupTrace;
    bool groupSelected;
};

// A single state shared by every setter and getter; as a namespace-scope object it starts zeroed
// until PipInit resets it.
PipState pip;

TraceAttributes& Current() { return pip.current; }
// Every getter goes through this, so its result depends on the last PipSelectAttributes call.
const TraceAttributes& Selected() { return pip.groupSelected ? pip.group : pip.current; }

// The integer checks take the value as unsigned: a negative value fails them.
bool Within(int value, unsigned high) { return static_cast<unsigned>(value) <= high; }

// Fields not set below keep the zero of the value-initialised struct, such as the fill style,
// patterns and rendering direction.
void ResetSettings(TraceAttributes& t)
{
    t = TraceAttributes{};
    // Baseline (0, 1) with amplitude (-1, 0) is one of the axis-aligned orthogonal pairs that
    // PipSetTraceOrientation accepts.
    t.baseline[0] = 0, t.baseline[1] = 1;
    t.amplitude[0] = -1, t.amplitude[1] = 0;
    t.baseScale = t.amplitudeScale = 1.0f;
    t.displayModes[0] = 1;
    t.displayModeCount = 1;
    t.maxSamples = 16384;
    t.wiggleUpper = 1.0f, t.wiggleLower = -1.0f;
    t.positiveFill[0] = 0.0f, t.positiveFill[1] = 1.0f;
    t.negativeFill[0] = -1.0f, t.negativeFill[1] = 0.0f;
    t.fillColors[0] = t.fillColors[1] = 1;
    t.fillColorMode = kSdrColorIndex;
    // A positive bound of 1 over a negative bound of -1 keeps the order that PipSetBkFillBounds
    // requires.
    t.backgroundBounds[0] = 1.0f, t.backgroundBounds[1] = -1.0f;
    t.nullColorMode = kSdrColorIndex;
    t.backgroundColor[0] = 1;
    t.backgroundColorMode = kSdrColorIndex;
    t.group[0] = kNoTraceGroup;
}

// The first negative of n components, or null.
const int* FirstNegative(const int* values, int n)
{
    const int* found = std::find_if(values, values + n, [](int v) { return v < 0; });
    return found == values + n ? nullptr : found;
}

// Copies a lower, upper pair when lower <= upper, equal values included; otherwise it warns and
// leaves out untouched.
bool Bounds(const float values[2], float out[2], const char* name)
{
    if (values[0] <= values[1]) {
        std::copy(values, values + 2, out);
        return true;
    }
    // The %% prints a single % through printf.
    std::printf("%%YQB-W-PIP, Min %s va fill bound (%f) must be <=\n", name, values[0]);
    std::printf("-max %s va fill bound (%f)\n", name, values[1]);
    return false;
}

// A setting of one integer from 0 to high.
void Choice(int value, unsigned high, int& setting, const char* warning)
{
    // The warning text is the printf format and takes the rejected value. high is inclusive, so a
    // high of 1 allows 0 and 1.
    if (Within(value, high)) setting = value;
    else std::printf(warning, value);
}

}  // namespace

void PipInit()
{
    ResetSettings(pip.current);
    PipSetEndTraceGroup();
}

void PipSetTraceOrientation(const float v[4])
{
    const float bx = v[0], by = v[1], ax = v[2], ay = v[3];
    // Each vector must have exactly one nonzero component, and the two must lie on different axes.
    // (0, 1, -1, 0) passes, while (1, 1, 0, 1) and (1, 0, 1, 0) fail. Both vectors change together
    // or not at all.
    if ((bx != 0 && ay != 0 && by == 0 && ax == 0) || (by != 0 && ax != 0 && bx == 0 && ay == 0)) {
        std::copy(v, v + 2, Current().baseline);
        std::copy(v + 2, v + 4, Current().amplitude);
        return;
    }
    std::printf("%%YQB-E-PIP, Baseline and Amplitude vectors must be\n");
    std::printf("-orthogonal and axis-aligned: (%f, %f, %f, %f)\n", bx, by, ax, ay);
}

void PipSetTraceScaleFactors(const float v[2])
{
    // The two factors are checked separately, so one can be taken while the other is rejected;
    // zero counts as not positive.
    if (v[0] > 0) Current().baseScale = v[0];
    else std::printf("%%YQB-W-PIP, BaseScale must be positive: (%f)\n", v[0]);
    if (v[1] > 0) Current().amplitudeScale = v[1];
    else std::printf("%%YQB-W-PIP, AmpScale must be positive: (%f)\n", v[1]);
}

void PipSetDisplayModes(const int* modes, int n)
{
    int good[4], count = 0;
    // Only the first four values are looked at; accepted ones keep their order and rejected ones
    // are dropped.
    for (int i = 0; i < std::min(n, 4); ++i) {
        // The unsigned subtraction accepts only 1 to 4: 0 becomes 0 - 1u, the largest unsigned
        // value, and negatives wrap too.
        if (static_cast<unsigned>(modes[i]) - 1u <= 3u) good[count++] = modes[i];
        else std::printf("%%YQB-W-PIP, Unknown display mode: (%d)\n", modes[i]);
    }
    // When every mode is rejected, the old modes stay.
    if (count == 0) return;
    std::copy(good, good + count, Current().displayModes);
    Current().displayModeCount = count;
}

void PipSetTraceMaxSamples(int n)
{
    // There is no upper limit here.
    if (n >= 1) Current().maxSamples = n;
    else std::printf("%%YQB-W-PIP, MaxSamples must be > 0 (%d)\n", n);
}

void PipSetWiggleAmpLimits(const float v[2])
{
    // The upper limit comes first and may equal the lower one.
    if (v[0] >= v[1]) {
        Current().wiggleUpper = v[0];
        Current().wiggleLower = v[1];
        return;
    }
    std::printf("%%YQB-W-PIP, Max wiggle amp limit (%f) must be >=\n", v[0]);
    std::printf("-wiggle amp limit (%f)\n", v[1]);
}

void PipSetPosVaFillBounds(const float v[2]) { Bounds(v, Current().positiveFill, "pos"); }
void PipSetNegVaFillBounds(const float v[2]) { Bounds(v, Current().negativeFill, "neg"); }

void PipSetRecVaFillMode(int mode)
{
    Choice(mode, 1, Current().rectifiedFill, "%%YQB-W-PIP, Rectified va fill mode should be 0 or 1 (%d)\n");
}

void PipSetVaFillStyle(int style) { Choice(style, 2, Current().fillStyle, "%%YQB-W-PIP, Va fill style must be 0, 1 or 2 (%d)\n"); }

void PipSetVaFillConstCol(const int* v, int sdrType)
{
    TraceAttributes& t = Current();
    // Any type other than a colour index is treated as direct.
    if (sdrType == kSdrColorIndex) {
        // Indexes out of range are reported and stored all the same.
        if (!Within(v[0], kMaxColorIndex) || !Within(v[1], kMaxColorIndex))
            std::printf("%%YQB-W-PIP, Va fill const color out of range: (%d / %d)\n", v[0], v[1]);
        // Both indexes are stored even when the check above failed.
        t.fillColors[0] = v[0];
        t.fillColors[1] = v[1];
        t.fillColorMode = kSdrColorIndex;
        return;
    }
    // A rejected direct colour keeps the colours but makes the mode direct.
    t.fillColorMode = kSdrDirectColor;
    // All six components are checked for a negative, and the first one found is reported; there is
    // no upper limit.
    if (const int* bad = FirstNegative(v, 6)) std::printf("%%YQB-W-PIP, Va fill const color out of range: (%d)\n", *bad);
    else std::copy(v, v + 6, t.fillColors);
}

void PipSetVaFillConstPattern(const int v[2])
{
    // Each pattern index must be zero or more.
    if (v[0] >= 0 && v[1] >= 0) std::copy(v, v + 2, Current().fillPatterns);
    else std::printf("%%YQB-W-PIP, Va fill pattern indices must be > 0 (%d, %d)\n", v[0], v[1]);
}

void PipSetVaFillAlign(int alignment)
{
    Choice(alignment, 1, Current().fillAlignment, "%%YQB-W-PIP, Illegal value for va fill alignment: (%d)\n");
}

void PipSetBkFillBounds(const float v[2])
{
    // The first value is the positive bound and must be at least the negative one.
    if (v[0] >= v[1]) {
        std::copy(v, v + 2, Current().backgroundBounds);
        return;
    }
    std::printf("%%YQB-W-PIP, Pos bk fill bound must be >=\n");
    std::printf("neg bk fill bound: (%f, %f)\n", v[0], v[1]);
}

void PipSetBkFillCiMode(int mode)
{
    Choice(mode, 1, Current().backgroundInterpolation, "%%YQB-W-PIP, Interpolation mode must be 0 or 1 (%d)\n");
}

void PipSetBkFillStyle(int style)
{
    Choice(style, 1, Current().backgroundStyle, "%%YQB-W-PIP, Background fill style is invalid: (%d)\n");
}

void PipSetBkFillNullCol(const int v[4], int sdrType)
{
    TraceAttributes& t = Current();
    const int indicator = v[0];
    if (!Within(indicator, 1)) {
        std::printf("%%YQB-W-PIP, Invalid null color indicator: (%d)\n", indicator);
        return;
    }
    // Unlike the fill colour setters, any rejection here returns before anything is stored, so the
    // indicator, colour and mode stay as they were.
    if (sdrType == kSdrColorIndex) {
        if (!Within(v[1], kMaxColorIndex)) {
            std::printf("%%YQB-W-PIP, Bk fill null color out of range: (%d / %d)\n", indicator, v[1]);
            return;
        }
    } else if (const int* bad = FirstNegative(v + 1, 3)) {
        std::printf("%%YQB-W-PIP, Bk fill null color out of range: (%d)\n", *bad);
        return;
    }
    t.nullColorIndicator = indicator;
    // Three values are copied whatever the type; for an index, only the first holds the colour.
    std::copy(v + 1, v + 4, t.nullColor);
    t.nullColorMode = sdrType == kSdrColorIndex ? kSdrColorIndex : kSdrDirectColor;
}

void PipSetBkFillConstCol(const int* v, int sdrType)
{
    TraceAttributes& t = Current();
    if (sdrType == kSdrColorIndex) {
        if (!Within(v[0], kMaxColorIndex)) {
            std::printf("%%YQB-W-PIP, Bk fill const color out of range: (%d)\n", v[0]);
            return;
        }
        // Only the first component is set for an index; the other two keep their old values.
        t.backgroundColor[0] = v[0];
        t.backgroundColorMode = kSdrColorIndex;
        return;
    }
    // A rejected direct colour keeps the colour but makes the mode direct.
    t.backgroundColorMode = kSdrDirectColor;
    // All three components must be non-negative.
    if (const int* bad = FirstNegative(v, 3)) std::printf("%%YQB-W-PIP, Bk fill const color out of range: (%d)\n", *bad);
    else std::copy(v, v + 3, t.backgroundColor);
}

void PipSetBkFillAlign(int alignment)
{
    Choice(alignment, 1, Current().backgroundAlignment, "%%YQB-W-PIP, Illegal value for bk fill alignment: (%d)\n");
}

void PipSetBeginTraceGroup(const int v[5])
{
    // The group values go into the current set before the copy below, so the group set carries its
    // own id, which PipSelectAttributes compares.
    std::copy(v, v + 5, Current().group);
    pip.groupBegun = true;
    // Trace numbering restarts with each new group.
    pip.groupTrace = 0;
    // From here the group set is fixed until the next group begins; setters keep changing only the
    // current set.
    pip.group = pip.current;
}

void PipSetEndTraceGroup()
{
    // Only the current set's group is cleared. The group set keeps its copy, but with groupBegun
    // false it can no longer be selected.
    Current().group[0] = kNoTraceGroup;
    std::fill(Current().group + 1, Current().group + 5, 0);
    pip.groupBegun = false;
    // With groupSelected false, the getters fall back to the current set at once.
    pip.groupSelected = false;
    pip.groupTrace = 0;
}

void PipSetRenderingDir(int direction)
{
    // Directions 0 to 3 are accepted.
    Choice(direction, 3, Current().renderingDirection, "%%YQB-W-PIP, Illegal value for rendering direction: (%d)\n");
}

void PipSetDataCompleteCoord(float coordinate, int flag)
{
    // The coordinate is taken unchecked, but only together with a valid flag of 0 or 1.
    if (!Within(flag, 1)) {
        std::printf("%%YQB-W-PIP, Illegal value for data complete flag: (%d)\n", flag);
        return;
    }
    Current().dataCompleteCoordinate = coordinate;
    Current().dataCompleteFlag = flag;
}

void PipGetTraceOrientation(float v[4])
{
    std::copy(Selected().baseline, Selected().baseline + 2, v);
    std::copy(Selected().amplitude, Selected().amplitude + 2, v + 2);
}

void PipGetTraceScaleFactors(float v[2])
{
    v[0] = Selected().baseScale;
    v[1] = Selected().amplitudeScale;
}

int PipGetDisplayModes(int modes[4])
{
    // Only displayModeCount entries are written; the rest of modes is left as it was.
    std::copy(Selected().displayModes, Selected().displayModes + Selected().displayModeCount, modes);
    return Selected().displayModeCount;
}

int PipGetTraceMaxSamples() { return Selected().maxSamples; }

void PipGetWiggleAmpLimits(float v[2])
{
    v[0] = Selected().wiggleUpper;
    v[1] = Selected().wiggleLower;
}

void PipGetPosVaFillBounds(float v[2]) { std::copy(Selected().positiveFill, Selected().positiveFill + 2, v); }
void PipGetNegVaFillBounds(float v[2]) { std::copy(Selected().negativeFill, Selected().negativeFill + 2, v); }
int PipGetRecVaFillMode() { return Selected().rectifiedFill; }
int PipGetVaFillStyle() { return Selected().fillStyle; }

int PipGetVaFillConstCol(int v[6])
{
    // All six values are copied whatever the mode; with indexes, only the first two hold colours.
    std::copy(Selected().fillColors, Selected().fillColors + 6, v);
    return Selected().fillColorMode;
}

void PipGetVaFillConstPattern(int v[2]) { std::copy(Selected().fillPatterns, Selected().fillPatterns + 2, v); }
int PipGetVaFillAlign() { return Selected().fillAlignment; }
void PipGetBkFillBounds(float v[2]) { std::copy(Selected().backgroundBounds, Selected().backgroundBounds + 2, v); }
int PipGetBkFillCiMode() { return Selected().backgroundInterpolation; }
int PipGetBkFillStyle() { return Selected().backgroundStyle; }

int PipGetBkFillNullCol(int* indicator, int color[3])
{
    *indicator = Selected().nullColorIndicator;
    std::copy(Selected().nullColor, Selected().nullColor + 3, color);
    return Selected().nullColorMode;
}

int PipGetBkFillConstCol(int color[3])
{
    std::copy(Selected().backgroundColor, Selected().backgroundColor + 3, color);
    return Selected().backgroundColorMode;
}

int PipGetBkFillAlign() { return Selected().backgroundAlignment; }
void PipGetBeginTraceGroup(int v[5]) { std::copy(Selected().group, Selected().group + 5, v); }
int PipGetRenderingDir() { return Selected().renderingDirection; }

void PipGetDataCompleteCoord(float* coordinate, int* flag)
{
    *coordinate = Selected().dataCompleteCoordinate;
    *flag = Selected().dataCompleteFlag;
}

int PipSelectAttributes(int groupId)
{
    // This is recomputed on every call. When no group has begun, or the id is another one, the
    // current set is selected and 0 is returned.
    pip.groupSelected = pip.groupBegun && groupId == pip.group.group[0];
    if (!pip.groupSelected) return 0;
    // Trace numbers start at 1, and a mismatch does not reset them: after beginning group 7, the
    // ids 7, 7, 3, 7 return 1, 2, 0, 3.
    return ++pip.groupTrace;
}

}  // namespace cgm

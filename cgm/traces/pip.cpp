/*
 * Parses and prepares PIP traces, which are GDP -3000. GetPipData unpacks the parameters into
 * DATA's point area: the position, then the SDR members group id, normaliser, samples and two
 * per-sample colour lists. GetPipAttributes combines those values with the current PIP settings
 * into a newly allocated PIP_ATTRIBUTES. ProcessPipData then scales the samples and turns direct
 * colours into cube codes. SetCgmPipAttributes attaches the record to the GPE, and
 * PipGdpBoundingBox gives its box. The calls must run in that order, because each one reads what
 * the one before it left in the point area. That area is used both as floats (points) and as
 * 32-bit words (integers) at the same offsets.
 */
#include "cgm/traces/pip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cgm/attributes/color_table.h"
#include "cgm/display/gpe.h"
#include "cgm/escapes/sdr.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/values.h"
#include "cgm/traces/numbers.h"
#include "cgm/traces/records.h"
#include "cgm/traces/settings.h"

namespace cgm {

namespace {

// The number of 32-bit words in the point area; the background colour list may fill it up to this
// end.
constexpr int kPointWords = static_cast<int>(DATA::kPointBytes / 4);
// Display flags.
enum : int {
    kWiggle = 1,
    kPositiveFill = 2,
    kNegativeFill = 4,
    kBackground = 8,
    kInterpolated = 16,
    kPositiveColors = 32,
    kNegativeColors = 64,
    kRectified = 128,
    kNegativeStyle2 = 256,
    kRectifiedFlipped = 512,
    kPositiveStyle2 = 1024,
};

// The SDR members of a trace, one after another.
struct Members {
    SdrMembers record;
    const CGM* cgm;

    // Up to `capacity` values of the next member into the 32-bit words from `to` on, as floats
    // (real types) or integers; its count and type. False when the record has no more members.
    bool next(void* to, std::size_t capacity, int* count, int* type)
    {
        // The member's values go into the same words whichever type it has, and the caller uses
        // `type` to decide whether to read them as ints or floats.
        return record.next(static_cast<int*>(to), static_cast<float*>(to), capacity, count, 0, type);
    }
    // One value as a float (0 when absent).
    float one()
    {
        // The union lets one word be filled and then read as either an int or a float, depending
        // on the member's type.
        union {
            int i;
            float f;
        } v{0};
        int count, type;
        // A missing member, or one with no values, reads as 0.
        if (!next(&v, 1, &count, &type) || count < 1) return 0.0f;
        return SdrIsReal(type, cgm) ? v.f : static_cast<float>(v.i);
    }
};

// Direct components of COLOUR PRECISION as 0-255 and then their cube code.
int DirectCode(const int* c, const CGM* cgm, HashTables* hash, char* message, int* code)
{
    // The components are first brought to 0-255, whatever the COLOUR PRECISION, so that CubeCode
    // always sees the same range.
    COLOR rgb;
    if (int status = ToRGB255(c[0], c[1], c[2], &rgb, cgm, hash, message)) return status;
    *code = CubeCode(rgb.red, rgb.green, rgb.blue);
    return 0;
}

// A colour setting: an index stays an index, a direct colour becomes its cube code.
int IndexOrCode(const int* c, int mode, const CGM* cgm, HashTables* hash, char* message, int* out)
{
    if (mode == kSdrColorIndex) {
        *out = c[0];
        return 0;
    }
    return DirectCode(c, cgm, hash, message, out);
}

// Per-sample direct colours (three values each) replaced in place by their cube codes.
int CodesInPlace(std::int32_t* values, int count, const CGM* cgm, HashTables* hash, char* message)
{
    // Working in place is possible because code i is written to word i. For i of 1 or more, that
    // word belongs to a triple already converted; for i of 0, triple 0 is read before its code is
    // written.
    for (int i = 0; i < count; ++i)
        if (int status = DirectCode(values + 3 * i, cgm, hash, message, values + i)) return status;
    return 0;
}

// Multiplying bounds by a negative factor swaps them, so they are put back in order. For example,
// limits (-1, 2) times -3 give (3, -6), which become low -6 and high 3.
void Ordered(float a, float b, float* low, float* high)
{
    *low = std::min(a, b);
    *high = std::max(a, b);
}

// The display flags of the mode list.
int DisplayFlags(const int* modes, int n, int style, bool flip, int backgroundStyle, int interpolation,
                 int rectified, PIP_ATTRIBUTES* pip)
{
    // Modes 2 and 3 add fills according to style: 0 gives a plain fill, 1 gives colours, 2 gives
    // style 2 plus the fill. A style outside 0-2 adds nothing, and unknown modes are ignored. For
    // example, modes {1, 2} with style 1 and flip give 1 | 64 = 65, and with rectified set they
    // give 577.
    int flags = 0;
    for (int i = 0; i < n; ++i) {
        switch (modes[i]) {
        case 1: flags |= kWiggle; break;
        case 2:
        case 3: {
            // Mode 3 fills the other side; a flipped amplitude exchanges the sides.
            const bool negative = (modes[i] == 3) != flip;
            static const int kPositive[3] = {kPositiveFill, kPositiveColors, kPositiveStyle2 | kPositiveFill};
            static const int kNegative[3] = {kNegativeFill, kNegativeColors, kNegativeStyle2 | kNegativeFill};
            if (style >= 0 && style <= 2) flags |= negative ? kNegative[style] : kPositive[style];
            break;
        }
        case 4:
            // Background style 0 means a constant background colour, which ProcessPipData then
            // spreads over every sample.
            if (backgroundStyle == 0) {
                flags |= kBackground;
                pip->backgroundConstant = 1;
            } else {
                flags |= interpolation ? kInterpolated : kBackground;
            }
            break;
        }
    }
    // Rectification is added only when the trace actually draws a wiggle or a fill.
    if (rectified && (flags & (kWiggle | kPositiveFill | kNegativeFill | kPositiveColors | kNegativeColors)))
        flags |= flip ? kRectifiedFlipped : kRectified;
    return flags;
}

}  // namespace

// Each 0-255 component is divided by 17 to give a 4-bit digit from 0 to 15. For example, (255,
// 128, 0) gives 15*256 + 7*16 + 0 = 3952.
int CubeCode(int red, int green, int blue) { return red / 17 * 256 + green / 17 * 16 + blue / 17; }

void GetPipData(DATA* data, std::size_t at, std::size_t length, const CGM* cgm, int bandNumber)
{
    float* P = data->points();
    std::int32_t* W = data->integers();
    // The header words and both colour counts start at zero, so any member the record lacks reads
    // as zero later.
    std::fill(P, P + kPipSamples, 0.0f);
    W[kPipFillColors] = W[kPipFillColors + 1] = W[kPipBackgroundColors] = W[kPipBackgroundColors + 1] = 0;
    ParamCursor in{data->element + std::min(at, length), length - std::min(at, length)};
    // The leading integer is read and dropped; only the position and the string are kept.
    in.integer(cgm->integerPrecision, 1);
    float position[2];
    in.advance(GetVdcFloats(in.at, in.left, 2, position, cgm));
    float shift;
    if (NeedBandedAdjustment(cgm, bandNumber, &shift)) position[0] += shift;
    P[0] = position[0];
    P[1] = position[1];
    int characters = 0;
    // The decoded string replaces the element bytes, and the SDR members below are then read from
    // it.
    ygtstr(in.at, in.left, reinterpret_cast<char*>(data->element), DATA::kElementSize, &characters);

    Members m{{data->element, static_cast<std::size_t>(characters), cgm}, cgm};
    P[kPipGroupId] = m.one();
    P[kPipNormaliser] = m.one();
    int count, type;
    m.next(P + kPipSamples, kPipMostSamples, &count, &type);
    // Integer samples are converted to floats in place, word by word, because the same words back
    // both areas.
    if (!SdrIsReal(type, cgm))
        std::transform(W + kPipSamples, W + kPipSamples + count, P + kPipSamples, [](std::int32_t v) { return static_cast<float>(v); });
    P[kPipSampleCount] = static_cast<float>(count);
    // Per-sample colours: each member up to the words of the next.
    const int first[2] = {kPipFillColors, kPipBackgroundColors};
    const int end[2] = {kPipBackgroundColors, kPointWords};
    for (int k = 0; k < 2; ++k) {
        m.next(W + first[k] + 2, static_cast<std::size_t>(end[k] - first[k] - 2), &count, &type);
        W[first[k]] = count;
        W[first[k] + 1] = type;
    }
}

int GetPipAttributes(PIP_ATTRIBUTES** out, DATA* data, const CGM* cgm, HashTables* hash, char* message)
{
    *out = nullptr;
    const float* P = data->points();
    std::int32_t* W = data->integers();
    void* block;
    if (int status = yMalloc(&block, sizeof(PIP_ATTRIBUTES), 1, message)) return status;
    // The block is zeroed and handed to `*out` before anything can fail, so on an error status the
    // caller still has it to free.
    auto* pip = static_cast<PIP_ATTRIBUTES*>(std::memset(block, 0, sizeof(PIP_ATTRIBUTES)));
    *out = pip;
    pip->groupId = ToInt(P[kPipGroupId]);
    pip->groupTraceNumber = PipSelectAttributes(pip->groupId);

    float orientation[4], scales[2], wiggle[2], positive[2], negative[2], background[2];
    PipGetTraceOrientation(orientation);
    PipGetTraceScaleFactors(scales);
    const float *baseline = orientation, *amplitude = orientation + 2;
    // If the amplitude vector has no y component, the amplitude runs along x (axis 0); otherwise
    // it runs along y. For example, an amplitude of (0, -2) with scale 1.5 gives axis 1, a = -3
    // and flip true.
    pip->amplitudeAxis = amplitude[1] == 0 ? 0 : 1;
    const float component = amplitude[pip->amplitudeAxis];
    const float a = component * scales[1];
    pip->traceSpacing = baseline[1 - pip->amplitudeAxis] * scales[0];
    const bool flip = component < 0;
    pip->position[0] = P[0];
    pip->position[1] = P[1];
    pip->normaliser = P[kPipNormaliser];
    if (pip->normaliser != 0 && std::isfinite(pip->normaliser)) {
        // For example, a normaliser of 4 with a = -3 gives a factor of -0.75, so a sample of 8 is
        // drawn at -6.
        pip->amplitudeFactor = a / pip->normaliser;
    } else {
        // The factor would be infinite and every record and box undefined: the trace lies flat.
        std::printf("%%YQB-W-PIP, Trace normaliser (%f) must be finite and not 0: the trace is drawn flat\n",
                    pip->normaliser);
        pip->amplitudeFactor = 0;
    }

    PipGetWiggleAmpLimits(wiggle);
    PipGetPosVaFillBounds(positive);
    PipGetNegVaFillBounds(negative);
    PipGetBkFillBounds(background);
    // The limits are given in normalised sample units, so multiplying by `a` puts them in the same
    // units as the scaled samples.
    Ordered(wiggle[0] * a, wiggle[1] * a, &pip->wiggleLower, &pip->wiggleUpper);
    const float* positiveSide = flip ? negative : positive;
    const float* negativeSide = flip ? positive : negative;
    Ordered(positiveSide[0] * a, positiveSide[1] * a, &pip->positiveFillLower, &pip->positiveFillUpper);
    Ordered(negativeSide[0] * a, negativeSide[1] * a, &pip->negativeFillLower, &pip->negativeFillUpper);
    Ordered(background[0] * a, background[1] * a, &pip->backgroundLower, &pip->backgroundUpper);

    int fill[6];
    COLOR colors[2];
    // The setting holds either two colour indices or two RGB triples, in that order: first the
    // positive colour, then the negative one.
    if (PipGetVaFillConstCol(fill) == kSdrColorIndex) {
        for (int k = 0; k < 2; ++k) LookupColor(fill[k], &colors[k], cgm->colorTable, cgm->highestColorIndex);
    } else {
        for (int k = 0; k < 2; ++k)
            if (int status = ToRGB255(fill[3 * k], fill[3 * k + 1], fill[3 * k + 2], &colors[k], cgm, hash, message))
                return status;
    }
    pip->positiveFillColor = colors[flip ? 1 : 0];
    pip->negativeFillColor = colors[flip ? 0 : 1];
    // The wiggle is drawn in the line colour in force when the trace is read.
    GetRGBColor(&pip->wiggleColor, &cgm->lineColor, cgm->lineColorIndex, cgm);
    int color[3];
    const int backgroundMode = PipGetBkFillConstCol(color);
    if (int status = IndexOrCode(color, backgroundMode, cgm, hash, message, &pip->backgroundColor)) return status;
    const int nullMode = PipGetBkFillNullCol(&pip->nullColorIndicator, color);
    if (int status = IndexOrCode(color, nullMode, cgm, hash, message, &pip->nullColor)) return status;

    int modes[4];
    const int n = PipGetDisplayModes(modes);
    pip->displayFlags = DisplayFlags(modes, n, PipGetVaFillStyle(), flip, PipGetBkFillStyle(), PipGetBkFillCiMode(),
                                     PipGetRecVaFillMode(), pip);
    // When the background is constant and direct, the list is marked as direct, so that
    // ProcessPipData reports direct colours.
    if (pip->backgroundConstant && backgroundMode == kSdrDirectColor) W[kPipBackgroundColors + 1] = kSdrDirectColor;
    // The trace is as long as the longest of its sample list and its two colour lists. For
    // example, 100 samples with 120 fill colours give 120.
    pip->samples = std::max({ToInt(P[kPipSampleCount]), W[kPipFillColors], W[kPipBackgroundColors]});
    pip->fillOrder[0] = flip ? 1 : 2;
    pip->fillOrder[1] = flip ? 2 : 1;
    return 0;
}

int ProcessPipData(DATA* data, const PIP_ATTRIBUTES* pip, const CGM* cgm, float* smallest, float* largest,
                   int* directColors, HashTables* hash, char* message)
{
    float* P = data->points();
    std::int32_t* W = data->integers();
    // The count is held to the room for samples, so a count that is corrupt or NaN cannot run past
    // the area.
    const int n = std::clamp(ToInt(P[kPipSampleCount]), 0, static_cast<int>(kPipMostSamples));
    float* samples = P + kPipSamples;
    *smallest = *largest = 0;
    // With no wiggle or fill, only a background is drawn, so the samples lie flat and both
    // extremes stay 0.
    if (!(pip->displayFlags & ~(kBackground | kInterpolated))) {
        std::fill(samples, samples + n, 0.0f);
    } else {
        for (int i = 0; i < n; ++i) {
            // For example, with a factor of -0.75 and limits [-6, 3], a sample of -8 becomes 6 and
            // is then clamped to 3.
            samples[i] = ClampSample(samples[i] * pip->amplitudeFactor, pip->wiggleLower, pip->wiggleUpper);
            if (i == 0 || samples[i] < *smallest) *smallest = samples[i];
            if (i == 0 || samples[i] > *largest) *largest = samples[i];
        }
    }
    *directColors = 0;
    std::int32_t* fill = W + kPipFillColors;
    // The fill colours are turned into cube codes, and `*directColors` reports this so that the
    // colour table is built for direct colours.
    if (fill[1] == kSdrDirectColor) {
        if (int status = CodesInPlace(fill + 2, fill[0], cgm, hash, message)) return status;
        *directColors = 1;
    }
    std::int32_t* background = W + kPipBackgroundColors;
    // A per-sample background list is used as it was read, but only when the background is not
    // constant.
    if (!pip->backgroundConstant) {
        if (background[1] == kSdrDirectColor) {
            if (int status = CodesInPlace(background + 2, background[0], cgm, hash, message)) return status;
            *directColors = 1;
        }
        return 0;
    }
    // The constant background colour is written once for each trace sample, capped by the words
    // left before the end of the point area.
    const int spread = std::clamp(pip->samples, 0, kPointWords - kPipBackgroundColors - 2);
    std::fill(background + 2, background + 2 + spread, pip->backgroundColor);
    background[0] = spread;
    if (background[1] == kSdrDirectColor) *directColors = 1;
    return 0;
}

int SetCgmPipAttributes(GPE* gpe, PIP_ATTRIBUTES* pip, const CGM* cgm, int directColors, char* message)
{
    // The record is attached first, so the GPE holds it even if building the colour table fails.
    gpe->record = pip;
    // A copy of the colour table is taken only for flags that draw with colour lists or a
    // background colour.
    if (!(pip->displayFlags & (kBackground | kInterpolated | kPositiveColors | kNegativeColors))) return 0;
    return ColorTableGetCurrent(&pip->colorTable, cgm->highestColorIndex, cgm->colorTable, directColors, message);
}

void PipGdpBoundingBox(const PIP_ATTRIBUTES* pip, float smallest, float largest, float box[4])
{
    // Each sample step moves traceSpacing along the sample axis, and the spacing may be negative.
    // For example, position (10, 50) with amplitude axis 0, 5 samples and spacing -2 gives y from
    // 42 to 50. Extremes of -3 and 6 then give x from 7 to 16.
    const float length = static_cast<float>(pip->samples - 1) * pip->traceSpacing;
    // The amplitude runs along its axis, the samples along the other.
    const int across = pip->amplitudeAxis, along = 1 - across;
    const float* p = pip->position;
    box[along] = std::min(p[along], p[along] + length);
    box[along + 2] = std::max(p[along], p[along] + length);
    float low = smallest, high = largest;
    // A background fills across to its bounds even where the samples stay inside them, so the box
    // widens to include those bounds.
    if (pip->displayFlags & kBackground) {
        low = std::min({low, pip->backgroundLower, pip->backgroundUpper});
        high = std::max({high, pip->backgroundLower, pip->backgroundUpper});
    }
    box[across] = p[across] + low;
    box[across + 2] = p[across] + high;
}

}  // namespace cgm

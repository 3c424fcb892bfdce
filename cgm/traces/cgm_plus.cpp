/*
 * Turns the parameters of GDP -4 into a trace display, decodes each trace's samples against it,
 * gives each trace an attributes record, and bounds a trace's drawing. GetCgmPlusAttributes reads
 * the parameters, checks them, builds the display, sets its thinning step and, for colour modes,
 * loads a colour table. GetCgmPlusData scales and clips one trace's samples and colour indices.
 * SetCgmPlusAttributes numbers the trace from the display's counter and marks the display in use,
 * which keeps the next GetCgmPlusAttributes from freeing it. CgmPlusGdpBoundingBox then places
 * that numbered trace.
 */
#include "cgm/traces/cgm_plus.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cgm/attributes/color_table.h"
#include "cgm/display/gpe.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/values.h"
#include "cgm/traces/numbers.h"
#include "cgm/traces/records.h"

namespace cgm {

namespace {

// Display modes: bits 1 to 1024 are known; 8 and 16 fill a background from a colour table, 32
// and 64 colour by amplitude.
constexpr int kKnownModes = 2047;
// Modes that need a colour table loaded when the display is built.
constexpr int kColorTableModes = 8 | 16 | 32 | 64;
// Samples one trace can hand its callback: the point area's floats, or with a colour index each
// the flag area's values.
constexpr int kMostSamples = static_cast<int>(DATA::kPointBytes / sizeof(float));
constexpr int kMostColoredSamples = static_cast<int>(DATA::kFlagCount);

// What GDP -4 carries after its identifier.
struct TraceInit {
    // Each pair is a VDC point read from the record; r, q and t are read as stored and then
    // normalised by ReadTraceInit.
    float start[2], base[2], amplitude[2], step[2];
    float r[6];                  // amplitude, base and step scales, unused, clip limits
    int displayMode, format, samples;
    float q[2];                  // the second limits
    int t[3];
};

// Reads in a fixed order: four VDC points (the start x moved by any banded shift), two skipped
// bytes, six reals, three integers, two reals, one integer read and discarded, and three integers.
TraceInit ReadTraceInit(const std::uint8_t* bytes, std::size_t available, const CGM* cgm, int bandNumber)
{
    TraceInit t{};
    ParamCursor in{bytes, available};
    for (float* point : {t.start, t.base, t.amplitude, t.step}) in.advance(GetVdcFloats(in.at, in.left, 2, point, cgm));
    float shift;
    if (NeedBandedAdjustment(cgm, bandNumber, &shift)) t.start[0] += shift;
    in.advance(2);
    for (float& r : t.r) r = in.real(cgm->realPrecision);
    t.displayMode = in.integer(cgm->integerPrecision, 1);
    t.format = in.integer(cgm->integerPrecision, 1);
    t.samples = in.integer(cgm->integerPrecision, 1);
    for (float& q : t.q) q = in.real(cgm->realPrecision);
    in.integer(cgm->integerPrecision, 1);
    for (int& v : t.t) v = in.integer(cgm->integerPrecision, 1);
    // Floors t at 1, 0 and 1, so for example t[0] = 0 becomes 1 and t[1] = -3 becomes 0.
    t.t[0] = std::max(t.t[0], 1);
    t.t[1] = std::max(t.t[1], 0);
    t.t[2] = std::max(t.t[2], 1);
    // Scales and upper limits become non-negative, and lower limits non-positive. The step scale
    // r[2] keeps its sign, so trace spacing may be negative.
    for (float* v : {&t.r[0], &t.r[1], &t.r[4], &t.q[0]}) *v = std::fabs(*v);
    t.r[5] = -std::fabs(t.r[5]);
    t.q[1] = -std::fabs(t.q[1]);
    return t;
}

// 0 along x, 1 along y, -1 when not exactly one component is non-zero.
int Axis(const float v[2])
{
    // Examples: (3, 0) gives 0, (0, 0) gives -1, (1, 1) gives -1.
    if (v[0] != 0 && v[1] == 0) return 0;
    if (v[0] == 0 && v[1] != 0) return 1;
    return -1;
}

// The checks of GDP -4, each failure with its message.
bool Valid(const TraceInit& t)
{
    const int base = Axis(t.base);
    // The base lies on one axis, and the amplitude and step both lie on the other. Base (1, 0)
    // with amplitude (0, 2) and step (0, 5) passes.
    if (base < 0 || Axis(t.amplitude) != 1 - base || Axis(t.step) != 1 - base) {
        BadVectorMessage(t.amplitude, t.base, t.step);
        return false;
    }
    if (t.r[0] == 0 || t.r[1] == 0 || t.r[2] == 0) {
        // r0 scales the base vector and r1 the amplitude: each is printed under its own name.
        std::printf("%%YQB-E-GDP, AmpScale, BaseScale, StepScale must be non-zero\n");
        std::printf("-AmpScale: %f, BaseScale: %f, StepScale: %f\n", t.r[1], t.r[0], t.r[2]);
        return false;
    }
    // Passes when any known bit is set, even if unknown bits are set too.
    if (!(t.displayMode & kKnownModes)) {
        std::printf("%%YQB-E-GDP, Invalid DisplayMode: %d\n", t.displayMode);
        return false;
    }
    if (t.samples < 1) {
        std::printf("%%YQB-E-GDP, Invalid NumberOfSamples: %d\n", t.samples);
        return false;
    }
    return true;
}

void Build(const TraceInit& t, CGM_PLUS_TRACE_DISPLAY* d)
{
    // 1 when the amplitude has no x component, so orientation is the index of the amplitude's
    // axis.
    d->orientation = t.amplitude[0] == 0 ? 1 : 0;
    const int along = d->orientation;  // the amplitude's axis; samples run along the other
    d->start[0] = t.start[0];
    d->start[1] = t.start[1];
    d->sampleSpacing = t.base[1 - along] * t.r[0];
    const float a = t.amplitude[along] * t.r[1];
    d->traceSpacing = t.step[along] * t.r[2];
    // A full-scale sample maps to the scaled amplitude a. For format 0 with a = 100, a sample of
    // 32767 gives 100.
    d->amplitudeScale = a / CgmPlusFullScale(t.format);
    d->upperClip = std::fabs(a * t.r[4]);
    d->lowerClip = -std::fabs(a * t.r[5]);
    d->upperLimit = std::fabs(a * t.q[0]);
    d->lowerLimit = -std::fabs(a * t.q[1]);
    d->displayMode = t.displayMode;
    d->sampleFormat = t.format;
    // Formats 4 and 5 carry a colour index per sample, so they are capped by the flag area instead
    // of the point area.
    const int most = t.format == 4 || t.format == 5 ? kMostColoredSamples : kMostSamples;
    d->samplesPerTrace = std::min(t.samples, most);
    if (t.samples > most)
        std::printf("%%YQB-W-GDP, NumberOfSamples %d cut to the %d a trace can hold\n", t.samples, most);
    d->tracesPerPosition = t.t[2];
    d->further[0] = t.t[0];
    d->further[1] = t.t[1];
}

}  // namespace

float CgmPlusFullScale(int format)
{
    switch (format) {
    case 0:
    case 4: return 32767.0f;
    case 1:
    case 2: return 2147483647.0f;
    case 3:
    case 5: return 127.0f;
    default: return 1.0f;
    }
}

int CgmPlusSampleBytes(int format)
{
    // Bytes per sample; formats 4 and 5 hold a sample followed by an index of the same width.
    static const int kBytes[6] = {2, 4, 4, 1, 4, 2};
    return format >= 0 && format <= 5 ? kBytes[format] : 0;
}

int GetCgmPlusAttributes(CGM* cgm, CGM_PLUS_TRACE_DISPLAY** current, const std::uint8_t* bytes, std::size_t available,
                         int bandNumber, char* message)
{
    // A display in use belongs to a trace record and is freed with the display list. current is
    // null after any failure, and an invalid record returns 0 after printing its message.
    if (*current && !(*current)->inUse) Free(*current);
    *current = nullptr;
    const TraceInit t = ReadTraceInit(bytes, available, cgm, bandNumber);
    if (!Valid(t)) return 0;
    void* block;
    if (int status = yMalloc(&block, sizeof(CGM_PLUS_TRACE_DISPLAY), 1, message)) return status;
    // Zeroing starts traceCounter and inUse at 0 and leaves colorTable null.
    auto* display = static_cast<CGM_PLUS_TRACE_DISPLAY*>(std::memset(block, 0, sizeof(CGM_PLUS_TRACE_DISPLAY)));
    Build(t, display);
    // Must follow Build, since it reads the traceSpacing that Build sets.
    CgmPlusSetxModulus(display, cgm);
    if (display->displayMode & kColorTableModes) {
        if (int status = ColorTableGetCurrent(&display->colorTable, cgm->highestColorIndex, cgm->colorTable,
                                              cgm->colorSelectionMode == 1, message)) {
            Free(display);
            return status;
        }
    }
    *current = display;
    return 0;
}

void GetCgmPlusData(const CGM_PLUS_TRACE_DISPLAY* d, const std::uint8_t* bytes, std::size_t available, float* samples,
                    int* colors)
{
    const int width = CgmPlusSampleBytes(d->sampleFormat);
    if (width == 0) return;
    // Decodes only as many samples as whole samples fit in available.
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(d->samplesPerTrace), available / width));
    const bool colored = d->sampleFormat >= 4;
    const int sampleBits = d->sampleFormat == 3 || d->sampleFormat == 5 ? 8 : d->sampleFormat == 0 || d->sampleFormat == 4 ? 16 : 32;
    for (int i = 0; i < n; ++i, bytes += width) {
        float value;
        if (d->sampleFormat == 2) {
            int one = 1;
            ygtr(bytes, 4, &one, &value, nullptr, 1);
        } else {
            int v = 0, one = 1;
            ygtint(bytes, 4, &one, &v, sampleBits, 1);
            value = static_cast<float>(v);
        }
        samples[i] = ClampSample(value * d->amplitudeScale, d->lowerClip, d->upperClip);
        if (!colored) continue;
        int index = 0, one = 1;
        ygtint(bytes + sampleBits / 8, 2, &one, &index, sampleBits, 0);
        // An 8-bit index is taken as read; a 16-bit index of 65535 becomes -1 (no colour), and any
        // other keeps its low 12 bits, so 4097 becomes 1.
        colors[i] = sampleBits == 8 ? index : index == 65535 ? -1 : index & 4095;
    }
    if (n == d->samplesPerTrace) return;
    std::printf("%%YQB-W-GDP, Trace holds %d of its %d samples\n", n, d->samplesPerTrace);
    // A short trace is padded with zero samples and, when coloured, with -1 indices up to
    // samplesPerTrace.
    std::fill(samples + n, samples + d->samplesPerTrace, 0.0f);
    if (colored) std::fill(colors + n, colors + d->samplesPerTrace, -1);
}

// Copies the current line width and the fill and line colours into the display.
void SetCgmPlusDrawAttributes(CGM_PLUS_TRACE_DISPLAY* d, const CGM* cgm)
{
    d->lineWidth = cgm->lineWidth;
    GetRGBColor(&d->fillColor, &cgm->fillColor, cgm->fillColorIndex, cgm);
    GetRGBColor(&d->lineColor, &cgm->lineColor, cgm->lineColorIndex, cgm);
}

void CgmPlusSetxModulus(CGM_PLUS_TRACE_DISPLAY* d, const CGM* cgm)
{
    float device;
    xFormScaleCgmPtr(&d->traceSpacing, &device, 1, cgm);
    // 5 / d + 0.5 grows without bound as traces close up on the device.
    const double step = 5.0 / std::fabs(static_cast<double>(device)) + 0.5;
    // For a device spacing of 2 the step is 3.0, giving 3; for 10 it is 1.0, giving 1. A spacing
    // of 0 gives INT_MAX, and NaN gives 1.
    d->thinningStep = !(step >= 1) ? 1 : step >= INT_MAX ? INT_MAX : static_cast<int>(step);
}

void BadVectorMessage(const float amplitude[2], const float base[2], const float step[2])
{
    std::printf("%%YQB-E-GDP, BaseVector must be orthogonal to AmpVector\n");
    std::printf("-and StepVector.  All three must be axis-aligned\n");
    std::printf("-AmpVector:  (%f, %f)\n", amplitude[0], amplitude[1]);
    std::printf("-BaseVector: (%f, %f)\n", base[0], base[1]);
    std::printf("-StepVector: (%f, %f)\n", step[0], step[1]);
}

// Each trace gets its own zeroed record numbered from the display's counter, which stops at
// INT_MAX, so traces past that share the last number.
int SetCgmPlusAttributes(GPE* gpe, CGM_PLUS_TRACE_DISPLAY* display, char* message)
{
    void* block;
    if (int status = yMalloc(&block, sizeof(CGM_PLUS_ATTRIBUTES), 1, message)) return status;
    auto* record = static_cast<CGM_PLUS_ATTRIBUTES*>(std::memset(block, 0, sizeof(CGM_PLUS_ATTRIBUTES)));
    record->traceNumber = display->traceCounter;
    if (display->traceCounter < INT_MAX) ++display->traceCounter;
    record->display = display;
    display->inUse = 1;
    gpe->record = record;
    // Its first trace frees the display with the display list, whatever lies between its traces.
    if (record->traceNumber == 0) gpe->borrowed |= kOwnsTraceDisplay;
    return 0;
}

void CgmPlusGdpBoundingBox(CGM_PLUS_ATTRIBUTES* record, const DATA* data, float box[4])
{
    const CGM_PLUS_TRACE_DISPLAY& d = *record->display;
    const float* samples = reinterpret_cast<const float*>(data->pointArea);
    const bool colored = d.sampleFormat == 4 || d.sampleFormat == 5;
    // With one sample the loop does not run, and both extremes are sample 0.
    int low = 0, high = 0;
    for (int i = 1; i < d.samplesPerTrace; ++i) {
        if (samples[i] < samples[low]) low = i;
        if (samples[i] > samples[high]) high = i;
    }
    record->smallest = samples[low];
    record->largest = samples[high];
    record->smallestColor = record->largestColor = COLOR{0, 0, 0};
    if ((d.displayMode & (32 | 64)) && d.colorTable && colored) {
        const int highest = ColorTableGetNumEntries(d.colorTable) - 1;
        // A negative index means no colour, and black is kept.
        if (data->flags[low] >= 0) LookupColor(data->flags[low], &record->smallestColor, d.colorTable, highest);
        if (data->flags[high] >= 0) LookupColor(data->flags[high], &record->largestColor, d.colorTable, highest);
    }
    // With three traces per position, trace 7 has k = 2 and sits two trace spacings from the
    // start.
    const int k = d.tracesPerPosition > 1 ? record->traceNumber / d.tracesPerPosition : record->traceNumber;
    const float offset = static_cast<float>(k) * d.traceSpacing;
    const float length = static_cast<float>(d.samplesPerTrace - 1) * d.sampleSpacing;
    // Samples run along the axis other than the amplitude's, from the start point.
    const int along = d.orientation == 1 ? 0 : 1, across = 1 - along;
    const float base = d.start[across] + offset;
    // min and max keep the box ordered when sampleSpacing is negative.
    box[along] = std::min(d.start[along], d.start[along] + length);
    box[along + 2] = std::max(d.start[along], d.start[along] + length);
    box[across] = base + record->smallest;
    box[across + 2] = base + record->largest;
}

}  // namespace cgm

#pragma once
// CGM+ traces: GDP -4 sets up a trace display, which the GDP -5 traces after it share; each trace
// carries the samples of one seismic trace in one of six sample formats.
#include <cstddef>
#include <cstdint>

namespace cgm {

struct CGM;
struct CGM_PLUS_ATTRIBUTES;
struct CGM_PLUS_TRACE_DISPLAY;
struct DATA;
struct GPE;

// The sample formats' full scale (what GDP -4's amplitude is divided by; 1 for an unknown format)
// and bytes of one sample with its colour index (0 for an unknown format).
float CgmPlusFullScale(int format);
int CgmPlusSampleBytes(int format);

// GDP -4 from the parameters after its identifier: frees the current display unless a trace uses
// it, then makes the new one current, or leaves none after a printed error. 0, or 2 when memory
// runs out.
int GetCgmPlusAttributes(CGM* cgm, CGM_PLUS_TRACE_DISPLAY** current, const std::uint8_t* bytes, std::size_t available,
                         int bandNumber, char* message);

// GDP -5's samples from the parameters after its identifier: each scaled and clamped to the
// display's clips into `samples` (the point area), the colour index after each sample of formats 4
// and 5 into `colors` (the flag area). Samples the element does not hold are 0, with a warning.
void GetCgmPlusData(const CGM_PLUS_TRACE_DISPLAY* display, const std::uint8_t* bytes, std::size_t available,
                    float* samples, int* colors);

// The line width, fill and line colour in force at the display's first trace.
void SetCgmPlusDrawAttributes(CGM_PLUS_TRACE_DISPLAY* display, const CGM* cgm);

// The thinning step: traces closer than 5 device pixels are drawn only every step-th on redraw.
void CgmPlusSetxModulus(CGM_PLUS_TRACE_DISPLAY* display, const CGM* cgm);

// The message of three vectors that are not axis-aligned and orthogonal as a display needs.
void BadVectorMessage(const float amplitude[2], const float base[2], const float step[2]);

// The record of a trace's GPE: its number within the display, which it marks as used; the first
// trace owns the display. 0 or 2.
int SetCgmPlusAttributes(GPE* gpe, CGM_PLUS_TRACE_DISPLAY* display, char* message);

// A trace's box from its display and its samples in DATA; also its extreme samples and their colours.
void CgmPlusGdpBoundingBox(CGM_PLUS_ATTRIBUTES* record, const DATA* data, float box[4]);

}  // namespace cgm

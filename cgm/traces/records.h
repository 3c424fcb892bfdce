#pragma once
// Records of the seismic trace extensions: the state of a CGM+ trace display, which its traces
// share, and the record of one PIP trace.
#include <cstdint>

#include "cgm/state/cgm.h"

namespace cgm {

struct CGM_PLUS_TRACE_DISPLAY {
    std::uint8_t orientation;    // 1: amplitude along y (traces run along x)
    float start[2];              // first sample of trace 0
    float amplitudeScale;
    float sampleSpacing;
    float traceSpacing;
    float upperClip, lowerClip;
    float upperLimit, lowerLimit; // the second pair of limits
    float lineWidth;
    COLOR fillColor, lineColor;
    int sampleFormat;            // 0-5
    int displayMode;             // flags
    int samplesPerTrace;
    int tracesPerPosition;
    int further[2];
    int traceCounter;
    std::uint8_t inUse;          // a trace's display-list record refers to it
    int thinningStep;
    const COLOR* colorTable;     // snapshot, or null; not owned
};

struct PIP_ATTRIBUTES {
    int groupId;
    int groupTraceNumber;        // 1, 2, ... within the active group; 0 outside it
    std::uint8_t amplitudeAxis;  // 1 along y, 0 along x
    float position[2];
    float amplitudeFactor;
    float normaliser;
    float traceSpacing;
    float wiggleUpper, wiggleLower;
    float positiveFillLower, positiveFillUpper;
    float negativeFillLower, negativeFillUpper;
    float backgroundUpper, backgroundLower;
    COLOR positiveFillColor, negativeFillColor;
    COLOR wiggleColor;
    int backgroundConstant;      // 1: the background is filled with the constant colour
    int backgroundColor;         // colour index or 12-bit cube code
    int displayFlags;
    int samples;
    int nullColorIndicator;
    int nullColor;
    std::uint8_t fillOrder[2];   // 2, 1; 1, 2 when the amplitude vector points the negative way
    const COLOR* colorTable;     // not owned
};

}  // namespace cgm

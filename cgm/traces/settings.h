#pragma once
// The PIP trace display settings that the escapes -3000 to -3051 set and every PIP trace reads: a
// current set, and a group set copied from it when a trace group begins, which the traces of that
// group use. Each setter changes the current set only when the new value passes its check; a
// rejected value is reported on standard output and the setting stays as it was, unless noted.
// The settings are reset at the start of every scan (PipInit). The colour settings' modes are
// the SDR types of their values: kSdrColorIndex or kSdrDirectColor.
#include "cgm/escapes/sdr.h"

namespace cgm {

// The group id of "no group".
inline constexpr int kNoTraceGroup = 57005;

struct TraceAttributes {
    float baseline[2], amplitude[2];       // orientation vectors
    float baseScale, amplitudeScale;
    int displayModes[4];                   // 1 wiggle, 2 positive fill, 3 negative fill, 4 background
    int displayModeCount;
    int maxSamples;
    float wiggleUpper, wiggleLower;
    float positiveFill[2];                 // lower, upper
    float negativeFill[2];                 // lower, upper
    int rectifiedFill;
    int fillStyle;
    int fillColors[6];                     // positive then negative: an index each, or three components each
    int fillColorMode;                     // SDR type: 2 indexed, 3 direct
    int fillPatterns[2];
    int fillAlignment;
    float backgroundBounds[2];             // positive, negative
    int backgroundInterpolation;
    int backgroundStyle;                   // 0 constant colour, 1 per-sample colours
    int nullColorIndicator;
    int nullColor[3];                      // an index, or three components
    int nullColorMode;
    int backgroundColor[3];                // an index, or three components
    int backgroundColorMode;
    int backgroundAlignment;
    int group[5];                          // group id and four integers
    int renderingDirection;
    float dataCompleteCoordinate;
    int dataCompleteFlag;
};

// Every default, then the end of any trace group.
void PipInit();

// Setters, one per escape (values as its SDR members decoded them).
void PipSetTraceOrientation(const float values[4]);         // -3000: baseline x, y, amplitude x, y
void PipSetTraceScaleFactors(const float values[2]);        // -3001: base, amplitude
void PipSetDisplayModes(const int* modes, int n);           // -3002
void PipSetTraceMaxSamples(int n);                          // -3003
void PipSetWiggleAmpLimits(const float values[2]);          // -3010: upper, lower
void PipSetPosVaFillBounds(const float values[2]);          // -3020: lower, upper
void PipSetNegVaFillBounds(const float values[2]);          // -3021: lower, upper
void PipSetRecVaFillMode(int mode);                         // -3022
void PipSetVaFillStyle(int style);                          // -3023
void PipSetVaFillConstCol(const int* values, int sdrType);  // -3024: 2 indexes, or 6 components
void PipSetVaFillConstPattern(const int values[2]);         // -3025
void PipSetVaFillAlign(int alignment);                      // -3026
void PipSetBkFillBounds(const float values[2]);             // -3030: positive, negative
void PipSetBkFillCiMode(int mode);                          // -3031
void PipSetBkFillStyle(int style);                          // -3032
void PipSetBkFillNullCol(const int values[4], int sdrType); // -3033: indicator, then an index or 3 components
void PipSetBkFillConstCol(const int* values, int sdrType);  // -3034: an index or 3 components
void PipSetBkFillAlign(int alignment);                      // -3035
void PipSetBeginTraceGroup(const int values[5]);            // -3040
void PipSetEndTraceGroup();                                 // -3041
void PipSetRenderingDir(int direction);                     // -3050
void PipSetDataCompleteCoord(float coordinate, int flag);   // -3051

// Getters, from the selected set (current or group); colour getters return the colour mode.
void PipGetTraceOrientation(float values[4]);
void PipGetTraceScaleFactors(float values[2]);
int PipGetDisplayModes(int modes[4]);  // the number of modes
int PipGetTraceMaxSamples();
void PipGetWiggleAmpLimits(float values[2]);
void PipGetPosVaFillBounds(float values[2]);
void PipGetNegVaFillBounds(float values[2]);
int PipGetRecVaFillMode();
int PipGetVaFillStyle();
int PipGetVaFillConstCol(int values[6]);
void PipGetVaFillConstPattern(int values[2]);
int PipGetVaFillAlign();
void PipGetBkFillBounds(float values[2]);
int PipGetBkFillCiMode();
int PipGetBkFillStyle();
int PipGetBkFillNullCol(int* indicator, int color[3]);
int PipGetBkFillConstCol(int color[3]);
int PipGetBkFillAlign();
void PipGetBeginTraceGroup(int values[5]);
int PipGetRenderingDir();
void PipGetDataCompleteCoord(float* coordinate, int* flag);

// The set a trace of a group id reads: the group set when a group has begun and the id is its
// id (the group's trace number then grows by one and is returned), else the current set (0).
int PipSelectAttributes(int groupId);

}  // namespace cgm

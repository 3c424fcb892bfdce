#pragma once
// PIP traces (GDP -3000): one trace's position and structured data record decoded into the point
// area, and its attribute record computed from the PIP trace settings (traces/settings.h).
#include <cstddef>
#include <cstdint>

namespace cgm {

struct CGM;
struct DATA;
struct GPE;
struct HashTables;
struct PIP_ATTRIBUTES;

// Where GetPipData puts a trace, in 32-bit words of the point area: position x, y, group id,
// normaliser and sample count as floats, the samples as floats; then the per-sample colours of
// the variable-area fill and of the background (count, SDR type, values, as integers).
enum PipWord : int {
    kPipPosition = 0,
    kPipGroupId = 2,
    kPipNormaliser = 3,
    kPipSampleCount = 4,
    kPipSamples = 5,
    kPipMostSamples = 16384,
    kPipFillColors = 16389,        // count, type, values up to the background's
    kPipBackgroundColors = 65543,  // count, type, values up to the end of the point area
};

// GDP -3000 from the parameters after its identifier: an unused integer, the position (band
// shifted), then a string holding the SDR of up to five members, each cut to its words with a
// warning. The string is moved to the start of the element area.
void GetPipData(DATA* data, std::size_t at, std::size_t length, const CGM* cgm, int bandNumber);

// The attribute record of the trace in DATA from the settings of its group (or the current ones):
// 0, or 2 when memory runs out.
int GetPipAttributes(PIP_ATTRIBUTES** out, DATA* data, const CGM* cgm, HashTables* hash, char* message);

// The samples scaled and clamped (or all 0 for a background-only display) with the smallest and
// largest of them, direct per-sample colours made cube codes (directColors 1), a constant
// background colour spread over the samples. 0 or a colour-tracking failure.
int ProcessPipData(DATA* data, const PIP_ATTRIBUTES* pip, const CGM* cgm, float* smallest, float* largest,
                   int* directColors, HashTables* hash, char* message);

// The GPE takes the record, with a colour table when its fills need one: the cube for direct
// per-sample colours, else the current snapshot. 0 or 2.
int SetCgmPipAttributes(GPE* gpe, PIP_ATTRIBUTES* pip, const CGM* cgm, int directColors, char* message);

void PipGdpBoundingBox(const PIP_ATTRIBUTES* pip, float smallest, float largest, float box[4]);

// The 12-bit code of a colour's cell in the 4096-colour cube.
int CubeCode(int red, int green, int blue);

}  // namespace cgm

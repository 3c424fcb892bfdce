#pragma once
// The decoders' warnings, in the voice of the interpreter or of file identification.
#include "cgm/stream/decode.h"

namespace cgm {

enum class Warning {
    IntegerPrecision,  // a: precision
    RealIndex,         // a: precision index
    Float32,           // an undefined 32-bit float
    Float64,           // a 64-bit float with all exponent bits set
    ValuesCut,         // a: values decoded, b: values asked
    StringCut,         // a: characters present, b: characters announced
    StringCapacity,    // a: characters of the string, b: characters kept
};

void Warn(Voice voice, Warning warning, int a = 0, int b = 0);

}  // namespace cgm

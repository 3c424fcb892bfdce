#pragma once
// Row encoders of the RTL writer. Each works on length bytes of a row and returns the number
// of bytes written to out, which must hold 2 x length bytes.
#include <cstdint>

namespace raster {

// Method 0 copies, 1 run-length, 2 PackBits, 3 seed row; -1 for any other method.
int CompressBuffer(int method, const uint8_t* difference, const uint8_t* row, uint8_t* out, int length);

int encodeRLE(const uint8_t* row, uint8_t* out, int length);
int encodePackBits(const uint8_t* row, uint8_t* out, int length);
// difference[i] is non-zero where row[i] differs from the seed row.
int encodeSeedRow(const uint8_t* difference, const uint8_t* row, uint8_t* out, int length);

}  // namespace raster

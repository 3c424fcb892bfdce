#pragma once
// Bilevel scans: run-length coding and expansion of packed bits to grey or RGB bytes.
#include <cstddef>
#include <cstdint>

namespace raster {

// Writes the runs of a packed row (white first, possibly 0 long) to runs, which holds
// width + 1; *count receives the number of runs. Pad bits after the row do not count.
void rle_encode_scan(const uint8_t* packed, uint32_t width, int bit_order, uint32_t* runs, uint32_t* count);

// Decodes `count` runs of run_width bits (8, 16 or 32) into a most-significant-bit-first row
// of out_width pixels, scaling each run by `scale` and taking the runs last to first when
// mirrored. Pixels the runs do not reach are white.
void rle_decode_scan(const uint8_t* runs, uint32_t count, int run_width, double scale, bool mirror,
                     uint8_t* packed, uint32_t out_width);

// Sets `count` bits of a most-significant-bit-first row from first_bit on to value; returns
// the byte index of first_bit.
size_t set_bits_state(size_t first_bit, size_t count, int value, uint8_t* row);

// Packed bits to grey bytes: black 0, white 255.
void grey_convert_scan(const uint8_t* packed, uint32_t width, int bit_order, uint8_t* grey);

// Packed bits to three planes of width bytes: black the foreground, white the background.
void rgb_convert_scan(const uint8_t* packed, uint32_t width, int bit_order, const uint8_t foreground[3],
                      const uint8_t background[3], uint8_t* planes);

}  // namespace raster

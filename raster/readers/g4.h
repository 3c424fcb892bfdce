#pragma once
// CCITT Group 4 (ITU-T T.6) line decoding into run-length bilevel scans: run lengths that
// alternate white and black, beginning with a white run that may be 0 long.
#include <cstddef>
#include <cstdint>
#include <span>

namespace raster {

enum G4FillOrder { kMsbFirst = 1, kLsbFirst = 2 };

// Bit order of the compressed bytes for every later read: 2 least significant bit first,
// any other value most significant bit first.
void setFill(int order);

// The bit at *position (counted from the first byte's first bit), advancing the position;
// -1, with the position unchanged, at the end of the data.
int getBit(std::span<const uint8_t> data, size_t* position);

enum G4Result { kG4Line = 0, kG4Invalid = 1, kG4EndOfData = 2 };

// Decodes the line of `width` pixels that starts at bit *position, against the previous line's
// runs in `reference` (zero after its last run; a line of one white run before the first),
// into `output`. Both arrays hold width + 2 entries; a line has at most width + 1 runs.
// kG4Line: the output holds the line's runs, the reference is overwritten with them and
// their number is stored. kG4Invalid (a code word that is not one) or kG4EndOfData: the
// output holds the runs decoded so far with the rest of the line white, and their number is
// stored, but the reference keeps the previous line. The position is left after the last
// bit read.
int decode_g4(std::span<const uint8_t> data, size_t* position, std::span<uint32_t> reference, uint32_t width,
              uint32_t* run_count, std::span<uint32_t> output);

}  // namespace raster

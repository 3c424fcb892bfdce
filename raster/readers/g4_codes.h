#pragma once
// The modified Huffman code words of ITU-T T.4 that Group 4 horizontal mode uses.
#include <cstdint>

namespace raster {

constexpr int kG4Eol = -2;      // run length of the EOL code word
constexpr int kG4NoCode = -1;   // no code word of this colour has this value and length
constexpr int kG4MaxCodeLength = 13;

// The run length of the code word of `length` bits (most significant first) with value
// `code` among the words of the colour (terminating, make-up, extended make-up and EOL).
int g4_code_run(bool black, int length, uint32_t code);

}  // namespace raster

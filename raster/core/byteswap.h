#pragma once
// Byte reversal of 16-, 32- and 64-bit values read in the other byte order.
#include <bit>
#include <cstdint>

namespace raster {

inline uint16_t swap_word(uint16_t v) { return __builtin_bswap16(v); }
inline uint32_t swap_long(uint32_t v) { return __builtin_bswap32(v); }
inline double swap_double(double v) { return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(v))); }

}  // namespace raster

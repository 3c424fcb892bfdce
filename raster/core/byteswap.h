#pragma once
// Byte reversal of 16-, 32- and 64-bit values read in the other byte order.
#include <bit>
#include <cstdint>

namespace raster {

inline uint16_t swap_word(uint16_t v) { return __builtin_bswap16(v); }
inline uint32_t swap_long(uint32_t v) { return __builtin_bswap32(v); }
inline double swap_double(double v) { return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(v))); }

}  // namespace raster

namespace raster {

// Multi-byte fields decoded from their bytes in the file's order, whatever the host's.
inline uint16_t be16(const uint8_t* b) { return uint16_t(b[0] << 8 | b[1]); }
inline uint16_t le16(const uint8_t* b) { return uint16_t(b[1] << 8 | b[0]); }
inline uint32_t be32(const uint8_t* b) { return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]; }
inline uint32_t le32(const uint8_t* b) { return uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]; }

}  // namespace raster

#pragma once
// Multi-byte fields decoded from their bytes in the file's order, whatever the host's.
#include <cstdint>

namespace fileid {

inline std::uint16_t be16(const unsigned char* b) { return std::uint16_t(b[0] << 8 | b[1]); }
inline std::uint16_t le16(const unsigned char* b) { return std::uint16_t(b[1] << 8 | b[0]); }
inline std::uint32_t be32(const unsigned char* b)
{
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}
inline std::uint32_t le32(const unsigned char* b)
{
    return std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0];
}

}  // namespace fileid

#pragma once
// The interpreter's work buffer: one block the caller allocates and every element reuses.
#include <cstddef>
#include <cstdint>

namespace cgm {

struct COLOR;

struct DATA {
    static constexpr std::size_t kElementSize = 1024000;  // parameter bytes of one element
    static constexpr std::size_t kTextSize = 32768;       // a NUL-terminated string
    static constexpr std::size_t kFlagCount = 65536;      // one 32-bit value per point
    static constexpr std::size_t kPointBytes = 1024000;   // decoded values
    static constexpr std::size_t kPointCount = kPointBytes / (2 * sizeof(float));  // 128,000 x, y pairs
    static constexpr std::size_t kFontSlotSize = 512;     // one FONT LIST name in the point area

    // Parameter bytes of the current element, in the standard byte order whatever the file's.
    std::uint8_t element[kElementSize];
    char text[kTextSize];
    std::int32_t flags[kFlagCount];
    // Float x, y pairs, 32-bit integers, cell rows as COLOR triples or FONT LIST slots.
    alignas(8) unsigned char pointArea[kPointBytes];

    float* points() { return reinterpret_cast<float*>(pointArea); }
    std::int32_t* integers() { return reinterpret_cast<std::int32_t*>(pointArea); }
    COLOR* colors() { return reinterpret_cast<COLOR*>(pointArea); }
    char* fontSlot(std::size_t k) { return reinterpret_cast<char*>(pointArea) + k * kFontSlotSize; }
};

// Bytes an element's parameters may take with the pad byte: what the element area holds, less one.
inline constexpr std::size_t kMaxElementBytes = DATA::kElementSize - 1;

}  // namespace cgm

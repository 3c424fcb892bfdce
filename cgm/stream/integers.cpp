// Integers of 1 to 32 bits.
#include <algorithm>

#include "cgm/stream/decode.h"
#include "cgm/stream/warnings.h"

namespace cgm {

namespace {

// Only these widths are decoded; any other makes ygtint warn, zero the asked outputs and consume
// nothing.
bool ValidPrecision(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Value i as unsigned, most significant bits first: sub-byte widths pack from the high bits of
// each byte (bits 2, i 5: byte 1, shift 6 - 2 = 4); widths of 8 to 32 bits join whole bytes
// big-endian.
int Unsigned(const std::uint8_t* bytes, int bits, int i)
{
    switch (bits) {
    case 1: return bytes[i / 8] >> (7 - i % 8) & 1;
    case 2: return bytes[i / 4] >> (6 - 2 * (i % 4)) & 3;
    case 4: return bytes[i / 2] >> (i % 2 ? 0 : 4) & 15;
    default: {
        const std::uint8_t* b = bytes + i * (bits / 8);
        std::uint32_t v = 0;
        for (int k = 0; k < bits / 8; ++k) v = v << 8 | b[k];
        return static_cast<int>(v);
    }
    }
}

}  // namespace

std::size_t ygtint(const std::uint8_t* bytes, std::size_t available, int* count, int* out, int precisionBits,
                   int isSigned, Voice voice)
{
    const int asked = std::max(*count, 0);
    if (!ValidPrecision(precisionBits)) {
        Warn(voice, Warning::IntegerPrecision, precisionBits);
        std::fill(out, out + asked, 0);
        *count = 0;
        return 0;
    }
    const std::size_t fit = available * 8 / static_cast<std::size_t>(precisionBits);
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(asked), fit));
    if (n < asked) {
        Warn(voice, Warning::ValuesCut, n, asked);
        std::fill(out + n, out + asked, 0);
    }
    // The sign is applied by hand only for 8 to 24 bits; at 32 the joined word's conversion to int
    // already gives the signed value, and 1, 2 and 4 bits stay unsigned.
    const bool twos = isSigned && precisionBits >= 8 && precisionBits < 32;
    for (int i = 0; i < n; ++i) {
        int v = Unsigned(bytes, precisionBits, i);
        // For example 16 bits, 0xFFFE: the top bit is set, so 65534 - 65536 = -2.
        if (twos && v >> (precisionBits - 1) & 1) v -= 1 << precisionBits;
        out[i] = v;
    }
    *count = n;
    // Bytes consumed, rounded up: 3 values of 4 bits take (12 + 7) / 8 = 2 bytes.
    return (static_cast<std::size_t>(n) * static_cast<std::size_t>(precisionBits) + 7) / 8;
}

// One value, moving the cursor past its bytes; 0 when none fit.
int ParamCursor::integer(int precisionBits, int isSigned, Voice voice)
{
    int value = 0, count = 1;
    advance(ygtint(at, left, &count, &value, precisionBits, isSigned, voice));
    return value;
}

}  // namespace cgm

#include "writers/rtl_encode.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace raster {
namespace {

// Eight bytes with the first in the lowest bits, whatever the host.
uint64_t load_bytes(const uint8_t* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return std::endian::native == std::endian::little ? word : __builtin_bswap64(word);
}

// Index of the first byte of a word that is not 0 (the word is not 0).
int first_nonzero_byte(uint64_t word)
{
    return std::countr_zero(word) / 8;
}

// Number of leading bytes of at[0..most) equal to value, eight at a time.
int count_equal(const uint8_t* at, int most, uint8_t value)
{
    const uint64_t pattern = 0x0101010101010101u * value;
    int n = 0;
    for (; n + 8 <= most; n += 8) {
        const uint64_t differ = load_bytes(at + n) ^ pattern;
        if (differ != 0) return n + first_nonzero_byte(differ);
    }
    while (n < most && at[n] == value) ++n;
    return n;
}

// Number of leading i in [0, most) with at[i + 1] different from at[i]; reads at[0..most].
int count_changes(const uint8_t* at, int most)
{
    constexpr uint64_t kLow = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    int n = 0;
    for (; n + 8 <= most; n += 8) {
        const uint64_t x = load_bytes(at + n) ^ load_bytes(at + n + 1);
        // High bit of each byte of x that is 0, that is of each pair of equal neighbours;
        // the lowest one found is exact.
        const uint64_t equal = (x - kLow) & ~x & kHigh;
        if (equal != 0) return n + first_nonzero_byte(equal);
    }
    while (n < most && at[n + 1] != at[n]) ++n;
    return n;
}

}  // namespace

int encodeRLE(const uint8_t* row, uint8_t* out, int length)
{
    int n = 0;
    for (int p = 0; p < length;) {
        const int run = 1 + count_equal(row + p + 1, std::min(255, length - p - 1), row[p]);
        out[n++] = uint8_t(run - 1);
        out[n++] = row[p];
        p += run;
    }
    return n;
}

int encodePackBits(const uint8_t* row, uint8_t* out, int length)
{
    int n = 0;
    int p = 0;
    while (p < length) {
        if (length - p >= 2 && row[p + 1] == row[p]) {
            const int run = 2 + count_equal(row + p + 2, std::min(126, length - p - 2), row[p]);
            out[n++] = uint8_t(1 - run);
            out[n++] = row[p];
            p += run;
            continue;
        }
        if (length - p < 2) {
            out[n++] = 0;
            out[n++] = row[p++];
            continue;
        }
        // A literal stretch ends where a repeat begins, after 128 bytes, or before the
        // row's last byte; it always holds row[p], since row[p + 1] differs from it.
        const int count = 1 + count_changes(row + p + 1, std::min(128, length - 1 - p) - 1);
        out[n++] = uint8_t(count - 1);
        std::memcpy(out + n, row + p, size_t(count));
        n += count;
        p += count;
    }
    return n;
}

int encodeSeedRow(const uint8_t* difference, const uint8_t* row, uint8_t* out, int length)
{
    int n = 0;
    int p = 0;
    int offset = 0;  // unchanged bytes since the end of the previous piece
    while (p < length) {
        const int same = count_equal(difference + p, length - p, 0);
        p += same;
        offset += same;
        if (p == length) break;
        int count = 1;
        while (count < 8 && p + count < length && difference[p + count]) ++count;
        out[n++] = uint8_t(((count - 1) << 5) | std::min(offset, 31));
        if (offset >= 31) {
            int rest = offset - 31;
            for (; rest >= 255; rest -= 255) out[n++] = 255;
            out[n++] = uint8_t(rest);
        }
        std::memcpy(out + n, row + p, size_t(count));
        n += count;
        p += count;
        offset = 0;
    }
    return n;
}

int CompressBuffer(int method, const uint8_t* difference, const uint8_t* row, uint8_t* out, int length)
{
    switch (method) {
    case 0:
        std::memcpy(out, row, size_t(length));
        return length;
    case 1:
        return encodeRLE(row, out, length);
    case 2:
        return encodePackBits(row, out, length);
    case 3:
        return encodeSeedRow(difference, row, out, length);
    default:
        std::fprintf(stderr, "Unsupported compression method %d.\n", method);
        return -1;
    }
}

}  // namespace raster

#include "filters/flip_blocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace raster {
namespace {

// A block is 64 rows of 64 pixels: it is turned in a buffer of the first-level cache, and
// each of its columns then goes out in one piece, a cache line of the target.
constexpr uint32_t kBlock = 64;
constexpr uint32_t kGroup = 8;

// Eight bytes as a word whose lowest byte is the first, whatever the machine's byte order.
uint64_t load(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

void store(uint8_t* p, uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
}

// Exchanges the `bits`-wide fields of `a` that the mask leaves out with those of `b` it keeps.
template <int bits, uint64_t mask>
void exchange(uint64_t& a, uint64_t& b)
{
    const uint64_t t = ((a >> bits) ^ b) & mask;
    b ^= t;
    a ^= t << bits;
}

// Turns the 8 x 8 pixels from `source` (rows `stride` apart) into `target` (rows
// kBlock apart): pixel j of row i becomes pixel i of row j, or pixel 7 - i when reversed.
void turn_group(const uint8_t* source, size_t stride, uint8_t* target, bool reversed)
{
    uint64_t w0 = load(source), w1 = load(source + stride), w2 = load(source + 2 * stride),
             w3 = load(source + 3 * stride), w4 = load(source + 4 * stride), w5 = load(source + 5 * stride),
             w6 = load(source + 6 * stride), w7 = load(source + 7 * stride);
    constexpr uint64_t kBytes = 0x00FF00FF00FF00FFull, kPairs = 0x0000FFFF0000FFFFull, kQuads = 0xFFFFFFFFull;
    exchange<8, kBytes>(w0, w1);
    exchange<8, kBytes>(w2, w3);
    exchange<8, kBytes>(w4, w5);
    exchange<8, kBytes>(w6, w7);
    exchange<16, kPairs>(w0, w2);
    exchange<16, kPairs>(w1, w3);
    exchange<16, kPairs>(w4, w6);
    exchange<16, kPairs>(w5, w7);
    exchange<32, kQuads>(w0, w4);
    exchange<32, kQuads>(w1, w5);
    exchange<32, kQuads>(w2, w6);
    exchange<32, kQuads>(w3, w7);
    const uint64_t words[kGroup] = {w0, w1, w2, w3, w4, w5, w6, w7};
    for (uint32_t j = 0; j < kGroup; ++j)
        store(target + j * kBlock, reversed ? __builtin_bswap64(words[j]) : words[j]);
}

}  // namespace

void transpose_rows(const uint8_t* source, size_t source_stride, uint32_t width, uint32_t count, uint8_t* target,
                    const RowPlace& place)
{
    alignas(kBlock) uint8_t block[kBlock * kBlock];
    const bool reversed = place.column_step < 0;
    for (uint32_t k0 = 0; k0 < count; k0 += kBlock) {
        const uint32_t rows = std::min(kBlock, count - k0);
        // Row k of the block lies at this place of each block row, counted from its lowest
        // address in the target.
        const auto at = [&](uint32_t k) { return reversed ? rows - 1 - k : k; };
        const int64_t lowest = reversed ? -int64_t(k0 + rows - 1) : int64_t(k0);
        const uint8_t* rows_from = source + k0 * source_stride;
        for (uint32_t x0 = 0; x0 < width; x0 += kBlock) {
            const uint32_t columns = std::min(kBlock, width - x0);
            const uint8_t* from = rows_from + x0;
            uint32_t k = 0;
            for (; k + kGroup <= rows; k += kGroup) {
                const uint32_t place_of_group = reversed ? rows - kGroup - k : k;
                uint32_t x = 0;
                for (; x + kGroup <= columns; x += kGroup)
                    turn_group(from + k * source_stride + x, source_stride, block + x * kBlock + place_of_group,
                               reversed);
                for (; x < columns; ++x)
                    for (uint32_t i = k; i < k + kGroup; ++i) block[x * kBlock + at(i)] = from[i * source_stride + x];
            }
            for (; k < rows; ++k)
                for (uint32_t x = 0; x < columns; ++x) block[x * kBlock + at(k)] = from[k * source_stride + x];
            uint8_t* to = target + place.first + int64_t(x0) * place.row_step + lowest;
            if (rows == kBlock) {
                // A constant length: the copy is a few vector moves, not a call.
                for (uint32_t x = 0; x < columns; ++x) std::memcpy(to + x * place.row_step, block + x * kBlock, kBlock);
            } else {
                for (uint32_t x = 0; x < columns; ++x) std::memcpy(to + x * place.row_step, block + x * kBlock, rows);
            }
        }
    }
}

}  // namespace raster

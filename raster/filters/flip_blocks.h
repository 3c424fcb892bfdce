#pragma once
// The transposition of rows into a plane buffer for the turns by 90 and 270 degrees, done in
// blocks small enough for the cache: written pixel by pixel, each pixel of a row would land
// in another row of the buffer, a cache line and often a page of its own.
#include <cstddef>
#include <cstdint>

namespace raster {

// Where the pixels of the rows land: pixel x of row k goes to target[first + x·row_step +
// k·column_step], column_step being 1 or -1.
struct RowPlace {
    int64_t first = 0;
    int64_t row_step = 0;
    int column_step = 1;
};

// Moves `count` rows of `width` pixels, row k starting at source + k·source_stride.
void transpose_rows(const uint8_t* source, size_t source_stride, uint32_t width, uint32_t count, uint8_t* target,
                    const RowPlace& place);

}  // namespace raster

#pragma once
// Autotrol monochrome raster files written byte by byte (no tool writes the format). The raster
// library's reader and file identification's size reader are tested on the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bytetest {

struct AutotrolLayout {
    bool big = true;  // "ARF0" with big-endian fields, else "0FRA" with little-endian ones
    std::string text{};  // the file's comment
    std::optional<uint32_t> text_length{};  // the length the header claims; the text's own by default
    uint16_t t = 0, n = 1, w = 1;  // with t 255, n x w 16-bit words follow
    uint16_t images = 1;  // image offsets; only the first image is written
    uint16_t tiles_across = 1, tiles_down = 1;
    bool whole_tile_table = true;  // false: only the first tile offset, the rest beyond the file
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<std::string> rows{};  // each row's run bytes; rows not given are empty
};

struct AutotrolFile {
    std::string bytes;
    size_t row_offsets = 0;  // where the table of height + 1 row offsets begins
};

// The file: signature, file header (an unused word, the text, t n w, a skipped block of 3
// bytes, the image offsets, an unused word), the first image's header (its three skipped
// blocks hold 2, 8 and 0 bytes) with its tile offsets, the first tile's header and the rows.
AutotrolFile autotrol_file(const AutotrolLayout& layout);

}  // namespace bytetest

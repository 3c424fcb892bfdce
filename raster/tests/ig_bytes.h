#pragma once
// Intergraph raster files written byte by byte (no tool writes the format): the header with
// its colour table, the lines of every data type, and tiled files with their directory.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "pnm.h"

namespace bytetest {

using filebytes::FileBytes;

// An image to write: one byte a pixel (bilevel 0 white and 1 black, or an 8-bit value), or
// red, green and blue.
struct Raster {
    uint32_t width = 0, height = 0;
    int channels = 1;  // 1 or 3
    std::vector<uint8_t> pixels;
    const uint8_t* at(uint32_t x, uint32_t y) const { return &pixels[(size_t(y) * width + x) * size_t(channels)]; }
};

using Colour = std::array<uint8_t, 3>;

// The netpbm image as pixels (a bitmap as 0 and 1).
Raster raster_of(const rtltest::Pnm& pnm);
// An image of at most 256 colours as values and the colour of each value.
Raster indexed(const rtltest::Pnm& pnm, std::vector<Colour>* palette);
// What the reader must give: a bitmap (P4) for bilevel pixels, else RGB (P6), values through
// the palette when there is one, else grey.
rtltest::Pnm expected_of(const Raster& raster, bool bilevel, const std::vector<Colour>& palette = {});

struct IgLayout {
    bool big = false;  // the file begins 09 08, else 08 09
    uint16_t type = 2;  // of the lines; of the tiles' contents in a tiled file
    uint32_t tile = 0;  // the tile size of a tiled file (data type 65); 0: not tiled
    uint8_t orientation = 4;  // byte 194: orientation 0 with the flag set, rows as stored
    bool line_headers = false;
    uint16_t words_to_follow = 766;  // data at (766 + 2) x 2 = 1536
    uint16_t table_type = 0;  // 0 none, 1 of 256 entries, 2 of listed entries
    std::vector<Colour> palette{};  // the colours a table gives the values
    // Tiles left empty: their index (row by row) and fill value. With empty_uniform, every tile
    // whose pixels are all alike is left empty too, filled with them.
    std::vector<std::pair<size_t, uint32_t>> empty{};
    bool empty_uniform = false;
};

// The header blocks up to the data offset.
FileBytes ig_header(const IgLayout& layout, uint32_t width, uint32_t height);
// The lines of the area of the image as the type stores them.
std::string ig_lines(const IgLayout& layout, const Raster& raster, uint32_t x0, uint32_t y0, uint32_t width,
                     uint32_t height);
// A whole file of the image: the header and the lines, or the tile header, the directory and
// the tiles.
std::string ig_file(const IgLayout& layout, const Raster& raster);
// A file whose lines are given: the data after the header, or for a tiled file each tile's data
// (row by row; an empty string is an empty tile of fill 0).
std::string ig_file_of(const IgLayout& layout, uint32_t width, uint32_t height, const std::vector<std::string>& data);

}  // namespace bytetest

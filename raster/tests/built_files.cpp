/*
 * Builds the Intergraph and Autotrol fixture files in memory, each paired with the image a reader
 * should give for it. Intergraph files come from rasters read from PNM fixtures through ig_file,
 * with expected_of giving the image. Group 4 types instead take compressed strips read from disk,
 * with the source bitmap as the image. Empty tiles are then painted into the expected image.
 * Autotrol files turn each bitmap row into run bytes with autotrol_rows and take the bitmap as the
 * expected image.
 */
#include "built_files.h"

#include <algorithm>
#include <fstream>

#include "autotrol_bytes.h"
#include "file_bytes.h"
#include "ig_bytes.h"

namespace bytetest {
namespace {

// The strip of a Group 4 fixture (least significant bit first) as a type 24 file.
BuiltFile g4_file(const std::string& data, const std::string& name, bool big)
{
    // The bitmap is the expected image; the compressed data goes in as the file's only strip.
    const rtltest::Pnm bitmap = rtltest::read_pnm(data + name + ".pbm");
    IgLayout layout{.big = big, .type = 24};
    return {name + (big ? "-be" : "") + ".ig",
            ig_file_of(layout, uint32_t(bitmap.width), uint32_t(bitmap.height), {filebytes::read(data + name + "-lsb.g4")}),
            bitmap};
}

// g4-varied in tiles of 32, each tile's strip cut by libtiff (make-fixtures.sh): the strips
// one after another, and their sizes.
BuiltFile g4_tiles(const std::string& data)
{
    // The text file lists each tile's strip size in order; the strips are cut from the one file at
    // running offsets, and reading stops at the first value that does not parse.
    const std::string strips = filebytes::read(data + "intergraph/g4-varied-t32.g4");
    std::ifstream sizes(data + "intergraph/g4-varied-t32.txt");
    std::vector<std::string> tiles;
    size_t at = 0, size;
    while (sizes >> size) {
        tiles.push_back(strips.substr(at, size));
        at += size;
    }
    const rtltest::Pnm bitmap = rtltest::read_pnm(data + "g4-varied.pbm");
    return {"tiled-type24.ig", ig_file_of({.type = 24, .tile = 32}, 101, 64, tiles), bitmap};
}

Raster ramp(uint32_t width, uint32_t height)
{
    Raster r{width, height, 1, {}};
    // Each value keeps only its low byte: x 40, y 0 gives 280, stored as 24.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) r.pixels.push_back(uint8_t(x * 7 + y * 3));
    return r;
}

}  // namespace

std::vector<BuiltFile> intergraph_files(const std::string& data)
{
    const Raster grey = raster_of(rtltest::read_pnm(data + "tiff/grey-lzw.pnm"));
    const Raster rgb = raster_of(rtltest::read_pnm(data + "tiff/rgb-lzw.pnm"));
    const Raster bilevel = raster_of(rtltest::read_pnm(data + "rotation/bilevel.pbm"));
    const Raster wide = raster_of(rtltest::read_pnm(data + "g4-wide.pbm"));
    const Raster varied = raster_of(rtltest::read_pnm(data + "g4-varied.pbm"));
    std::vector<Colour> palette;
    const Raster colours = indexed(rtltest::read_pnm(data + "tiff/palette8.pnm"), &palette);
    const Raster ramp300 = ramp(300, 20);

    const auto file = [](const std::string& name, const IgLayout& layout, const Raster& r) {
        // Types 9 and 24 are built as bilevel, and the palette goes to expected_of only when the
        // layout has a table type.
        const bool bilevel = layout.type == 9 || layout.type == 24;
        return BuiltFile{name, ig_file(layout, r), expected_of(r, bilevel, layout.table_type ? layout.palette : std::vector<Colour>{})};
    };
    std::vector<BuiltFile> files = {
        file("type2-grey.ig", {.type = 2}, grey),
        file("type2-table1-be.ig", {.big = true, .type = 2, .table_type = 1, .palette = palette}, colours),
        file("type2-table2.ig", {.type = 2, .table_type = 2, .palette = palette}, colours),
        file("type9.ig", {.type = 9}, bilevel),
        file("type9-wide-be.ig", {.big = true, .type = 9}, wide),
        file("type10.ig", {.type = 10}, grey),
        file("type10-headers-be.ig", {.big = true, .type = 10, .line_headers = true, .table_type = 1, .palette = palette},
             colours),
        g4_file(data, "g4-varied", false),
        g4_file(data, "g4-wide", true),
        file("type27-headers.ig", {.type = 27, .line_headers = true}, rgb),
        file("type28-be.ig", {.big = true, .type = 28}, rgb),
        file("type29-table1.ig", {.type = 29, .line_headers = true, .table_type = 1, .palette = palette}, colours),

        file("tiled-type9.ig", {.type = 9, .tile = 16, .empty_uniform = true}, varied),
        g4_tiles(data),
        file("tiled-type10.ig", {.type = 10, .tile = 16, .line_headers = true}, grey),

        file("tiled-type29-be.ig", {.big = true, .type = 29, .tile = 16, .table_type = 2, .palette = palette}, colours),
    };
    // Empty tiles, the expected image filled with their colour over their area: the second of
    // the first row orange (type 28), the middle one of three the value 0x77 (type 2), and the
    // sixth of four a row the colour 10 20 30 in three planes (type 27).
    const auto empty = [&](const std::string& name, IgLayout layout, const Raster& r, size_t tile, uint32_t fill) {
        layout.empty = {{tile, fill}};
        BuiltFile f = file(name, layout, r);
        // Tiles are numbered row by row: ramp300 in tiles of 128 is 3 across, so tile 1 starts at
        // x 128, y 0.
        const uint32_t across = (r.width + layout.tile - 1) / layout.tile;
        const uint32_t x0 = uint32_t(tile % across) * layout.tile, y0 = uint32_t(tile / across) * layout.tile;
        // fill is 0x00RRGGBB; a type 2 file puts its low byte in all three samples.
        const uint8_t colour[3] = {uint8_t(fill >> 16), uint8_t(fill >> 8), uint8_t(fill)};
        // min stops at the image's edge, so ramp300's tile 1 covers only rows 0 to 19.
        for (uint32_t y = y0; y < std::min(y0 + layout.tile, r.height); ++y)
            for (uint32_t x = x0; x < std::min(x0 + layout.tile, r.width); ++x)
                for (size_t c = 0; c < 3; ++c) f.expected.rows[y][3 * x + c] = layout.type == 2 ? colour[2] : colour[c];
        files.push_back(f);
    };
    empty("tiled-type28-empty.ig", {.type = 28, .tile = 16}, rgb, 1, 0x00FF8000);
    empty("tiled-type2.ig", {.type = 2, .tile = 128}, ramp300, 1, 0x00000077);
    empty("tiled-type27-be.ig", {.big = true, .type = 27, .tile = 8, .line_headers = true}, rgb, 5, 0x00102030);
    return files;
}

std::vector<std::string> autotrol_rows(const rtltest::Pnm& bitmap)
{
    std::vector<std::string> rows;
    for (const std::vector<uint8_t>& bits : bitmap.rows) {
        // runs starts with a white run of 0 so that even entries are white and odd ones black; a
        // pixel unlike the current run's colour starts a new run.
        std::vector<uint32_t> runs{0};
        for (int x = 0; x < bitmap.width; ++x) {
            // PBM rows are packed most significant bit first, 1 for black.
            const uint32_t black = (bits[size_t(x) / 8] >> (7 - x % 8)) & 1;
            if ((runs.size() - 1) % 2 != black) runs.push_back(0);
            ++runs.back();
        }
        std::string row;
        // Runs of 0 and width mean the whole row is black, written as two zero bytes; a row all
        // white keeps one run and is left empty.
        if (runs.size() == 2 && runs[0] == 0) {
            row = std::string(2, '\0');  // all black
        } else if (runs.size() > 1) {
            // Every other row ending in white leaves that run for the reader to complete; the
            // others keep it, an odd count of runs.
            if (rows.size() % 2 == 1 && runs.size() % 2 == 1) runs.pop_back();
            for (size_t i = 0; i < runs.size(); ++i) {
                // A run over 255 is split by 255 and a 0 run of the other colour, keeping the
                // colours alternating: a white 600 becomes 255 0 255 0 90.
                for (; runs[i] > 255; runs[i] -= 255) row += std::string("\xff\0", 2);
                row += char(runs[i]);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<BuiltFile> autotrol_files(const std::string& data)
{
    const auto file = [&](const std::string& name, AutotrolLayout layout, const std::string& pbm) {
        const rtltest::Pnm bitmap = rtltest::read_pnm(data + pbm);
        // The size and runs come from the bitmap, which is also the expected image.
        layout.width = uint32_t(bitmap.width);
        layout.height = uint32_t(bitmap.height);
        layout.rows = autotrol_rows(bitmap);
        return BuiltFile{name, autotrol_file(layout).bytes, bitmap};
    };
    // One file for each byte order, the first with a comment, and one with t 255 so that the
    // header carries the channel block.
    return {
        file("bilevel-arf0.rle", {.big = true, .text = "drawing 17"}, "rotation/bilevel.pbm"),
        file("wide-0fra.rle", {.big = false}, "g4-wide.pbm"),
        file("varied-channels.rle", {.t = 255, .n = 2, .w = 3}, "g4-varied.pbm"),
    };
}

}  // namespace bytetest

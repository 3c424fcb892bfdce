// The viewer build's Targa reader beyond the pixels of the row and run tables: hand-made files
// for what no tool writes (16-bit true colour, run packets, interleaved rows, indices past the
// colour map), the information run, and the files it refuses with message 55.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_bytes.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"

namespace {

using filebytes::le16;
using filebytes::of;

struct Header {
    int type;
    int pixel_size;
    int width, height;
    int descriptor = 0;  // row-order bit 0x20, interleave code in bits 6-7
    int map_type = 0;
    int first = 0, map_length = 0, map_size = 0;
};

std::string tga(const Header& h, const std::string& rest)
{
    return of({0, h.map_type, h.type}) + le16(uint32_t(h.first)) + le16(uint32_t(h.map_length)) + of({h.map_size}) +
           le16(0) + le16(0) + le16(uint32_t(h.width)) + le16(uint32_t(h.height)) + of({h.pixel_size, h.descriptor}) +
           rest;
}

// RGB rows of the expected image, three bytes a pixel.
rowcheck::Image rgb_rows(int width, const std::vector<std::vector<uint8_t>>& rows)
{
    rowcheck::Image image;
    image.kind = '6';
    image.width = width;
    image.height = int(rows.size());
    image.row_bytes = size_t(width) * 3;
    image.rows = rows;
    return image;
}

std::vector<uint8_t> grey(uint8_t v)
{
    return {v, v, v};
}

TEST(TgaReader, HandWorkedPixels)
{
    const struct {
        const char* name;
        std::string bytes;
        rowcheck::Image expected;
    } cases[] = {
        // 16 bits lo 0xFF hi 0x7F: every component 31, scaled to 255; then pure red (hi 0x7C).
        {"white.tga", tga({2, 16, 2, 1}, of({0xFF, 0x7F, 0x00, 0x7C})), rgb_rows(2, {{255, 255, 255, 255, 0, 0}})},
        // A run packet 0x83 and one blue, green, red pixel: four equal pixels; then a raw one.
        {"run.tga", tga({10, 24, 5, 1}, of({0x83, 1, 2, 3, 0x00, 4, 5, 6})),
         rgb_rows(5, {{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4}})},
        // Interleave code 1 from the top: stored rows 0, 2, 1, 3.
        {"two-way.tga", tga({3, 8, 1, 4, 0x60}, of({10, 20, 30, 40})),
         rgb_rows(1, {grey(10), grey(30), grey(20), grey(40)})},
        // Interleave code 2 from the bottom: stored rows 4, 0, 3, 2, 1 counted from the top.
        {"four-way.tga", tga({3, 8, 1, 5, 0x80}, of({10, 20, 30, 40, 50})),
         rgb_rows(1, {grey(20), grey(50), grey(40), grey(30), grey(10)})},
        // 16-bit indices into a map of two 24-bit entries: 1, then 0xFFFF, past the map (black).
        {"index.tga", tga({1, 16, 2, 1, 0x20, 1, 0, 2, 24}, of({9, 9, 9, 1, 2, 3, 0x01, 0x00, 0xFF, 0xFF})),
         rgb_rows(2, {{3, 2, 1, 0, 0, 0}})},
        // A 24-bit pixel of a mapped image is map index 0, here pure red in a 16-bit map; its
        // bytes are not scaled as five-bit map components (0xFF would not fit a byte).
        {"wide-index.tga", tga({1, 24, 1, 1, 0x20, 1, 0, 1, 16}, of({0x00, 0x7C, 0xFF, 0xFF, 0xFF})),
         rgb_rows(1, {{255, 0, 0}})},
        // A 16-bit true-colour image may carry a map it does not use; the map's 8-bit entries are
        // read as they are, not scaled as the pixels' five-bit components.
        {"unused-map.tga", tga({2, 16, 1, 1, 0x20, 1, 0, 2, 24}, of({0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0xFF, 0x7F})),
         rgb_rows(1, {{255, 255, 255}})},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        rowcheck::expect_rows(dir.write(c.name, c.bytes), 0, c.expected);
    }
}

// An information run still reads the whole image.
TEST(TgaReader, InformationRunReadsTheImage)
{
    ScratchDir dir;
    const RunResult info = run_raster(dir, {"data/tga/rgb.tga", "-i"}, kViewerRunProgram);
    EXPECT_TRUE(ended_with(info, 0, "%RASTER-I-TGAFILE Reading 13 by 9 TGA file data/tga/rgb.tga\n"));
    const std::string whole = filebytes::read("data/tga/rgb.tga");
    const std::string cut = dir.write("cut.tga", whole.substr(0, whole.size() - 10));
    EXPECT_TRUE(ended_with(run_raster(dir, {cut, "-i"}, kViewerRunProgram), 5,
                           "%RASTER-E-TGAREAD Error reading TGA file. EOF / read error\n"));
}

TEST(TgaReader, FilesItCannotReadEndTheRun)
{
    const std::string pixels(64, '\0');
    const struct {
        const char* name;
        std::string bytes;
        std::string details;
    } cases[] = {
        {"type.tga", tga({4, 8, 2, 2}, pixels), "Unknown Targa image type 4"},
        {"maptype.tga", tga({1, 8, 2, 2}, pixels), "Mapped image (type 1) with color map type != 1"},
        {"mapsize.tga", tga({9, 8, 2, 2, 0, 1, 0, 2, 12}, pixels), "Unknown colormap pixel size - 12"},
        {"pixelsize.tga", tga({2, 12, 2, 2}, pixels), "Unknown pixel size - 12"},
        {"colours.tga", tga({1, 8, 2, 2, 0, 1, 16000, 383, 24}, pixels), "Too many colors - 16384"},
        {"entry.tga", tga({2, 24, 2, 2, 0, 1, 0, 2, 12}, pixels), "Unknown colormap pixel size 12"},
        {"index.tga", tga({1, 12, 2, 2, 0, 1, 0, 2, 8}, pixels), "Unknown pixel size 12"},
        {"header.tga", tga({2, 24, 2, 2}, "").substr(0, 17), "EOF / read error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        EXPECT_TRUE(ended_with(convert_to_tiff(dir, dir.write(c.name, c.bytes)), 5,
                               "%RASTER-E-TGAREAD Error reading TGA file. " + c.details + "\n"));
    }
}

}  // namespace

// The viewer build's BMP reader beyond the pixels of the row and run tables: the layout its size
// computations expect, the information run, rows wider than the pieces it reads them in, and
// the files it refuses with message 53.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fifo_feeder.h"
#include "file_bytes.h"
#include "pnm.h"
#include "raster_run.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

using filebytes::le16;
using filebytes::le32;
using filebytes::of;
using filebytes::patched;

const char* const kWarning = "%RASTER-W-BMPREAD Error reading BMP file. ";

// ppmtobmp's 1-bit Windows file (33 pixels: rows of 8 bytes, data at 62) and 24-bit OS/2 file
// (data at 26) are laid out as the size computations expect: nothing to warn about.
TEST(BmpReader, ToolFilesHaveTheExpectedLayout)
{
    for (const char* file : {"data/bmp/w1.bmp", "data/bmp/os2-24.bmp"}) {
        ScratchDir dir;
        const RunResult run = convert_to_tiff(dir, file);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.messages.find("-W-"), std::string::npos) << run.messages;
    }
}

// 16 colours used at 8 bits expect a 64-byte table; ppmtobmp wrote 256 entries.
TEST(BmpReader, ColoursUsedSetTheExpectedLayout)
{
    ScratchDir dir;
    const RunResult run = convert_to_tiff(dir, "data/bmp/used16.bmp");
    EXPECT_TRUE(ended_with(run, 0, kWarning + std::string("Image data offset is 1078, expected 118\n")));
    EXPECT_NE(run.messages.find(kWarning + std::string("Read 1222 bytes, expected to read 262 bytes\n")),
              std::string::npos)
        << run.messages;
}

// An information run reads the headers alone: rows cut short are met by a conversion only.
TEST(BmpReader, InformationRunReadsTheHeadersOnly)
{
    ScratchDir dir;
    const std::string path = dir.write("cut.bmp", filebytes::read("data/bmp/w24.bmp").substr(0, 100));
    const RunResult info = run_raster(dir, {path, "-i"}, kViewerRunProgram);
    EXPECT_TRUE(ended_with(info, 0, "%RASTER-I-BMPFILE Windows BMP file, 13x9x24\n"));
    EXPECT_NE(info.messages.find("%RASTER-I-IMAGE Raster format : bmp, Size : 9 x 13 pixels.\n"), std::string::npos);
    EXPECT_EQ(info.messages.find("Reading"), std::string::npos) << info.messages;
    const RunResult run = convert_to_tiff(dir, path);
    EXPECT_NE(run.messages.find("%RASTER-I-BMPFILE Reading 13 by 9 BMP file " + path + "\n"), std::string::npos);
    EXPECT_TRUE(ended_with(run, 5, "%RASTER-E-BMPREAD Error reading BMP file. " + path + " : couldn't read row number 7\n"));
}

// A top-down bitmap's height is its number of rows, without the stored field's sign, up to the
// field's most negative value.
TEST(BmpReader, TopDownHeightIsItsRowCount)
{
    const std::string top_down = filebytes::read("data/bmp/top-down.bmp");  // 13 x 9, height -9
    const struct {
        std::string height;  // the field's bytes
        const char* rows;
    } cases[] = {{of({0xF7, 0xFF, 0xFF, 0xFF}), "9"}, {of({0, 0, 0, 0x80}), "2147483648"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ScratchDir dir;
        const std::string path = dir.write("top.bmp", patched(top_down, 22, c.height));
        const RunResult info = run_raster(dir, {path, "-i"}, kViewerRunProgram);
        EXPECT_TRUE(ended_with(info, 0, "%RASTER-I-BMPFILE Windows BMP file, 13x" + std::string(c.rows) + "x24\n"));
        EXPECT_NE(info.messages.find("Size : " + std::string(c.rows) + " x 13 pixels.\n"), std::string::npos)
            << info.messages;
    }
}

// A Windows bitmap of 24 bits, or of 4 bits through a table of 16 colours, whose pixel at x of
// the image's row y (from the top) is colour(x, y), and the image it holds.
struct Bitmap {
    std::string bytes;
    rtltest::Pnm image;
};

Bitmap bitmap_of(uint32_t width, uint32_t height, int bits)
{
    const auto colour = [](uint32_t x, uint32_t y) -> std::vector<uint8_t> {
        return {uint8_t(x), uint8_t(x >> 8), uint8_t(x * 3 + y * 7)};
    };
    // The table's entry i is colour(i, 0).
    const auto index = [](uint32_t x, uint32_t y) { return (x + y * 5) % 16; };
    const uint32_t table = bits == 4 ? 16 * 4 : 0;
    const uint32_t line = (width * uint32_t(bits) + 31) / 32 * 4;
    Bitmap b;
    b.bytes = "BM" + le32(54 + table + line * height) + le32(0) + le32(54 + table) + le32(40) + le32(width) +
              le32(height) + le16(1) + le16(uint32_t(bits)) + std::string(24, '\0');
    for (uint32_t i = 0; i < table / 4; ++i) {
        const std::vector<uint8_t> c = colour(i, 0);
        b.bytes += of({c[2], c[1], c[0], 0});
    }
    b.image = {'6', int(width), int(height), 3 * size_t(width), {}};
    for (uint32_t y = 0; y < height; ++y) {
        std::vector<uint8_t>& row = b.image.rows.emplace_back();
        for (uint32_t x = 0; x < width; ++x) {
            const std::vector<uint8_t> c = bits == 4 ? colour(index(x, y), 0) : colour(x, y);
            row.insert(row.end(), c.begin(), c.end());
        }
    }
    // Rows bottom up, each blue, green, red a pixel or two indices a byte, padded.
    for (uint32_t y = height; y-- > 0;) {
        std::string stored;
        for (uint32_t x = 0; x < width; ++x) {
            if (bits == 24) {
                const std::vector<uint8_t> c = colour(x, y);
                stored += of({c[2], c[1], c[0]});
            } else if (x % 2 == 0) {
                stored += char(index(x, y) << 4);
            } else {
                stored.back() = char(stored.back() | index(x, y));
            }
        }
        stored.resize(line, '\0');
        b.bytes += stored;
    }
    return b;
}

// Rows wider than the pieces the reader reads them in, in a file and through a FIFO (which
// tells no size, so that the rows take room as their pieces come), give their every pixel.
TEST(BmpReader, WideRowsReadInPieces)
{
    for (const int bits : {24, 4}) {
        SCOPED_TRACE(bits);
        const Bitmap b = bitmap_of(65536 * 2 + 5, 2, bits);
        ScratchDir dir;
        viewertest::expect_tiff_conversion(dir.write("wide.bmp", b.bytes), b.image);
        const std::string fifo = dir.path() + "fifo.bmp";
        FifoFeeder feeder(fifo, b.bytes);
        viewertest::expect_tiff_conversion(fifo, b.image, "input_format = bmp\n");
    }
}

TEST(BmpReader, FilesItCannotReadEndTheRun)
{
    const std::string w24 = filebytes::read("data/bmp/w24.bmp");  // 13 x 9, rows of 40 bytes from 54
    const std::string top_down = filebytes::read("data/bmp/top-down.bmp");
    const struct {
        const char* name;
        std::string bytes;
        std::string details;  // after the path and " : ", or alone when it begins with '!'
    } cases[] = {
        {"v5.bmp", filebytes::read("data/bmp/v5.bmp"), "cannot read files with HeaderSize 124"},
        {"rle.bmp", filebytes::read("data/bmp/rle.bmp"), "cannot read compressed files"},
        {"planes.bmp", patched(w24, 26, of({2})), "cannot read files with number of planes 2"},
        {"bits32.bmp", patched(w24, 28, of({32})), "cannot interpret 32 bits per pixel"},
        {"bits16.bmp", patched(w24, 28, of({16})), "cannot interpret 16 bits per pixel"},
        {"width.bmp", patched(w24, 18, of({0, 0, 0, 0})), "cannot read files with width 0"},
        {"height.bmp", patched(w24, 22, of({0, 0, 0, 0})), "cannot read files with height 0"},
        {"bits0.bmp", patched(w24, 28, of({0})), "!In BMPlenrgbtable"},
        {"header.bmp", w24.substr(0, 30), "!Internal read error"},
        {"behind.bmp", patched(w24, 10, of({20})), "!Internal read error"},
        {"beyond.bmp", patched(w24, 10, of({0, 16})), "!Premature EOF"},
        {"rows.bmp", w24.substr(0, 54 + 40 * 3 + 7), "couldn't read row number 5"},
        {"top-rows.bmp", top_down.substr(0, 54 + 40 * 3 + 7), "couldn't read row number 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.write(c.name, c.bytes);
        const std::string details = c.details[0] == '!' ? c.details.substr(1) : path + " : " + c.details;
        EXPECT_TRUE(ended_with(convert_to_tiff(dir, path), 5, "%RASTER-E-BMPREAD Error reading BMP file. " + details + "\n"));
    }
    ScratchDir dir;
    const std::string path = dir.write("not.bmp", "MB, but no bitmap");
    EXPECT_TRUE(ended_with(convert_to_tiff(dir, path, "input_format = bmp\n"), 5,
                           "%RASTER-E-BMPREAD Error reading BMP file. " + path + " : not a BMP file\n"));
}

}  // namespace

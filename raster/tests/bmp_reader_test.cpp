// The viewer build's BMP reader beyond the pixels of the row and run tables: the layout its size
// computations expect, the information run, and the files it refuses with message 53.
#include <gtest/gtest.h>

#include <string>

#include "file_bytes.h"
#include "raster_run.h"
#include "scratch_dir.h"

namespace {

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

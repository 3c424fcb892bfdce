// The viewer build's PCX reader beyond the pixels of the row and run tables: run bytes worked by
// hand, and the files it refuses with messages 48, 50 and 51.
#include <gtest/gtest.h>

#include <string>

#include "file_bytes.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"

namespace {

using filebytes::le16;
using filebytes::of;
using filebytes::patched;

// A 128-byte header: a window from (0, 0), palette entry 0 white and 1 black.
std::string pcx_header(int bits, int planes, int width, int height, int bytes_per_line)
{
    std::string h = of({10, 5, 1, bits}) + le16(0) + le16(0) + le16(uint32_t(width - 1)) + le16(uint32_t(height - 1));
    h += le16(72) + le16(72) + of({255, 255, 255, 0, 0, 0}) + std::string(42, '\0');
    h += of({0, planes}) + le16(uint32_t(bytes_per_line)) + le16(1);
    return h + std::string(128 - h.size(), '\0');
}

// 0xC3 0x20 gives three bytes 0x20; 0xC0 and the byte after it give none.
TEST(PcxReader, RunBytes)
{
    ScratchDir dir;
    const std::string data = of({0xC3, 0x20, 0xC0, 0x55, 0x0F, 0xC4, 0xFF});
    rowcheck::Image expected;
    expected.kind = '4';  // the palette makes a set bit black: rows as stored
    expected.width = 32;
    expected.height = 2;
    expected.row_bytes = 4;
    expected.rows = {{0x20, 0x20, 0x20, 0x0F}, {0xFF, 0xFF, 0xFF, 0xFF}};
    rowcheck::expect_rows(dir.write("runs.pcx", pcx_header(1, 1, 32, 2, 4) + data), 0, expected);
}

TEST(PcxReader, FilesItCannotReadEndTheRun)
{
    const std::string planes4 = filebytes::read("data/pcx/planes4.pcx");  // 13 x 9, 1 bit in 4 planes of 2 bytes
    const std::string p8 = filebytes::read("data/pcx/p8.pcx");            // 8 bits in 1 plane, palette at the end
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // before the path
    } cases[] = {
        {"maker.pcx", patched(planes4, 0, of({11})), "PCXREAD Error reading PCX file. "},
        {"encoding.pcx", patched(planes4, 2, of({0})), "PCXREAD Error reading PCX file. "},
        {"planes5.pcx", patched(planes4, 65, of({5})), "PCXPLANES No more than 4 planes allowed. "},
        {"bits8-2.pcx", patched(p8, 65, of({2})), "PCXBITPXL Invalid number of bits per pixel. "},
        {"bits3.pcx", patched(planes4, 3, of({3})), "PCXBITPXL Invalid number of bits per pixel. "},
        // A row of 13 pixels needs 2 bytes a plane.
        {"line.pcx", patched(planes4, 66, le16(1)), "PCXREAD Error reading PCX file. "},
        {"window.pcx", patched(planes4, 4, le16(20)), "PCXREAD Error reading PCX file. "},
        {"window-y.pcx", patched(patched(planes4, 6, le16(9)), 10, le16(8)), "PCXREAD Error reading PCX file. "},
        // A run of 63 where 2 bytes are left.
        {"run.pcx", pcx_header(1, 1, 16, 1, 2) + of({0xFF, 0}), "PCXREAD Error reading PCX file. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.write(c.name, c.bytes);
        EXPECT_TRUE(ended_with(convert_to_tiff(dir, path, "input_format = pcx\n"), 5,
                               "%RASTER-E-" + c.message + path + "\n"));
    }
}

TEST(PcxReader, ShortFilesEndTheRun)
{
    const std::string planes4 = filebytes::read("data/pcx/planes4.pcx");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"header.pcx", planes4.substr(0, 100)},
        {"data.pcx", planes4.substr(0, planes4.size() - 10)},
        // 8 bits in one plane: no room for the palette at the end.
        {"palette.pcx", pcx_header(8, 1, 2, 1, 2) + of({1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        EXPECT_TRUE(ended_with(convert_to_tiff(dir, dir.write(c.name, c.bytes)), 5,
                               "%RASTER-E-PCXREAD Error reading PCX file. EOF / read error\n"));
    }
}

}  // namespace

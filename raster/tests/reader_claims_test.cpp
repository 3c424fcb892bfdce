// The viewer build's readers sent files as a hostile user would, through the viewer build's
// runner as a child whose time and memory are counted: a header that claims what its data
// cannot fill ends the run at open with the reader's fatal message, quickly and in little
// memory; a genuine file whose data end a few rows early converts, with one warning, to the
// pixels its data hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "child_run.h"
#include "file_bytes.h"
#include "ig_bytes.h"
#include "pnm.h"
#include "raster_run.h"
#include "reader_claims.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

using filebytes::le16;
using filebytes::patched;

struct Case {
    std::string name;
    std::string bytes;
    std::string lines;          // for the parameter file
    std::string message;        // a line of the run's messages, "{file}" for the file's path
    rtltest::Pnm expected = {};  // a conversion's pixels; none for a run that must fail
};

// The expected image with `rows` more rows: copies of its last row, or rows of the byte.
rtltest::Pnm taller(rtltest::Pnm pnm, int rows, int byte = -1)
{
    for (int i = 0; i < rows; ++i)
        pnm.rows.push_back(byte < 0 ? pnm.rows.back() : std::vector<uint8_t>(pnm.row_bytes, uint8_t(byte)));
    pnm.height += rows;
    return pnm;
}

// The file with the 32-bit Intergraph height (least significant byte first) replaced.
std::string ig_height(const std::string& file, uint32_t height)
{
    return patched(file, 188, le16(height & 0xFFFF) + le16(height >> 16));
}

// Genuine files three rows short of their headers' height.
std::vector<Case> short_files()
{
    const std::string data_end = "%RASTER-W-GETSCAN Data input read error. {file} : image data end in line ";
    // pamtogif's 23 x 11 image said to be 14 rows high: the scan keeps the last row.
    const std::string gif = filebytes::read("data/gif/plain.gif");
    const size_t descriptor = 13 + 3 * (size_t(2) << (gif[10] & 7));
    // A grey image of 8-bit values, each row as it is: the rows not there are value 0.
    const bytetest::Raster grey = bytetest::raster_of(rtltest::read_pnm("data/tiff/grey-lzw.pnm"));
    // An RGB image in one column of tiles of 16, the last tile row one line high.
    bytetest::Raster rgb{16, 17, 3, {}};
    for (size_t i = 0; i < 16 * 17 * 3; ++i) rgb.pixels.push_back(uint8_t(i * 5));
    const rtltest::Pnm g4 = rtltest::read_pnm("data/g4-varied.pbm");
    return {
        {"short.gif", patched(gif, descriptor + 7, le16(14)), "", data_end + "12\n",
         taller(rtltest::read_pnm("data/gif/plain.ppm"), 3)},
        {"short-type2.ig", ig_height(bytetest::ig_file({.type = 2}, grey), grey.height + 3), "",
         data_end + std::to_string(grey.height + 1) + "\n", taller(bytetest::expected_of(grey, false), 3, 0)},
        // Group 4 says so in its own words; the lines after the data are white.
        {"short-type24.ig", ig_height(bytetest::ig_file_of({.type = 24}, 101, 64, {filebytes::read("data/g4-varied-lsb.g4")}), 67),
         "", "%RASTER-W-GETSCAN Data input read error. {file} : Group 4 data end in line 65\n", taller(g4, 3, 0)},
        {"short-tiled28.ig", ig_height(bytetest::ig_file({.type = 28, .tile = 16}, rgb), 20), "", data_end + "18\n",
         taller(bytetest::expected_of(rgb, false), 3, 0)},
    };
}

std::string with_file(std::string line, const std::string& file)
{
    if (const size_t at = line.find("{file}"); at != std::string::npos) line.replace(at, 6, file);
    return line;
}

TEST(ReaderClaims, RefusedAtOpenOrConvertedWithAWarning)
{
    std::vector<Case> cases;
    for (bytetest::ReaderClaim& c : bytetest::reader_claims("data/")) cases.push_back({c.name, c.bytes, c.lines, c.message});
    for (Case& c : short_files()) cases.push_back(c);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ScopedEnv work("YDNWRK", dir.path().c_str());
        const std::string file = dir.write(c.name, c.bytes);
        const Child r = run_child(built_program(kViewerRunProgram), {tiff_request(dir, file, c.lines)}, dir.path() + "err");
        ASSERT_TRUE(r.exited) << "signal " << r.status;
        // A claim ends with its reader's message (exit status 5), not one of running out of memory
        // (3); the limits are far above what a refusal at open takes, also under the sanitizers.
        EXPECT_EQ(r.status, c.expected.kind ? 0 : 5) << r.err;
        EXPECT_NE(r.err.find(with_file(c.message, file)), std::string::npos) << with_file(c.message, file) << r.err;
        EXPECT_LT(r.cpu, 1.0);
        EXPECT_LT(r.peak_kb, 64 * 1024);
        if (!c.expected.kind) continue;
        uint32_t width = 0, length = 0;
        EXPECT_TRUE(viewertest::rgb_of_tiff(dir.path() + "out.tif", &width, &length) == viewertest::rgb_of(c.expected));
        EXPECT_EQ(length, uint32_t(c.expected.height));
        // The warning comes once.
        EXPECT_EQ(r.err.find("GETSCAN"), r.err.rfind("GETSCAN")) << r.err;
    }
}

}  // namespace

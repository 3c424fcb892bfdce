// The viewer build's readers sent files as a hostile user would, through the viewer build's
// runner as a child whose time and memory are counted: a header that claims what its data
// cannot fill ends the run at open with the reader's fatal message, quickly and in little
// memory; a genuine file whose data end a few rows early converts, with one warning, to the
// pixels its data hold; through a FIFO, whose size nothing tells, a header that claims the
// largest image its format allows ends as its data do, in as little memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "child_run.h"
#include "fifo_feeder.h"
#include "file_bytes.h"
#include "ig_bytes.h"
#include "pnm.h"
#include "raster_run.h"
#include "reader_claims.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

using bytetest::with_file;
using filebytes::le16;
using filebytes::le32;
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

// Where the first image descriptor of a GIF without extensions begins: after the screen
// descriptor and the global colour table.
size_t gif_descriptor(const std::string& gif)
{
    return 13 + 3 * (size_t(2) << (gif[10] & 7));
}

// Genuine files three rows short of their headers' height.
std::vector<Case> short_files()
{
    const std::string data_end = "%RASTER-W-GETSCAN Data input read error. {file} : image data end in line ";
    // pamtogif's 23 x 11 image said to be 14 rows high: the scan keeps the last row.
    const std::string gif = filebytes::read("data/gif/plain.gif");
    const size_t descriptor = gif_descriptor(gif);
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

// A run fed through a FIFO: the FIFO is named by its format, since identification would read
// it first.
struct Piped {
    std::string name;
    std::string format;
    std::string bytes;
    int status;
    std::string message;  // "{file}" for the FIFO's path
};

// The header of a fixture, cut `length` bytes in, before its pixel data, with fields patched.
std::string header_of(const std::string& fixture, size_t length, const std::map<size_t, std::string>& fields)
{
    std::string bytes = filebytes::read("data/" + fixture).substr(0, length);
    for (const auto& [at, with] : fields) bytes = patched(bytes, at, with);
    return bytes;
}

// Headers from the fixtures claiming the widest and tallest images of each format the readers
// read as a stream, without pixel data: every BMP depth, GIF plain and interlaced, Targa raw,
// run-length and mapped, PCX of four bit planes and of three byte planes.
std::vector<Piped> streamed_claims()
{
    // The widest BMP row whose three planes a scan's 32-bit size holds, and the tallest heights
    // bottom up and top down.
    const std::string widest = le32(0x55555555), tallest = le32(0x7FFFFFFF), top_down = le32(0x80000000);
    const std::string bmp = "%RASTER-E-BMPREAD Error reading BMP file. {file} : couldn't read row number ";
    const std::string gif = "%RASTER-E-GIFREAD Error reading GIF file. Decode ran out of bits\n";
    const std::string tga = "%RASTER-E-TGAREAD Error reading TGA file. EOF / read error\n";
    const std::string pcx = "%RASTER-E-PCXREAD Error reading PCX file. EOF / read error\n";
    const std::string most = le16(65535) + le16(65535);
    // GIF images cut after their LZW code size, the byte after the 10 of their descriptor.
    const size_t plain = gif_descriptor(filebytes::read("data/gif/plain.gif"));
    const size_t interlaced = gif_descriptor(filebytes::read("data/gif/interlaced.gif"));
    return {
        // One row of 1431655765 pixels.
        {"row.bmp", "bmp", header_of("bmp/w24.bmp", 54, {{18, widest + le32(1)}}), 5, bmp + "0\n"},
        {"w24.bmp", "bmp", header_of("bmp/w24.bmp", 54, {{18, widest + tallest}}), 5, bmp + "2147483646\n"},
        {"top-down.bmp", "bmp", header_of("bmp/top-down.bmp", 54, {{18, widest + top_down}}), 5, bmp + "0\n"},
        {"w8.bmp", "bmp", header_of("bmp/w8.bmp", 54 + 1024, {{18, widest + tallest}}), 5, bmp + "2147483646\n"},
        {"w4.bmp", "bmp", header_of("bmp/w4.bmp", 54 + 64, {{18, widest + tallest}}), 5, bmp + "2147483646\n"},
        {"w1.bmp", "bmp", header_of("bmp/w1.bmp", 54 + 8, {{18, widest + tallest}}), 5, bmp + "2147483646\n"},
        // 16-bit signed sizes.
        {"os2-24.bmp", "bmp", header_of("bmp/os2-24.bmp", 26, {{18, le16(32767) + le16(32767)}}), 5, bmp + "32766\n"},
        {"plain.gif", "gif", header_of("gif/plain.gif", plain + 11, {{plain + 5, most}}), 5, gif},
        {"interlaced.gif", "gif", header_of("gif/interlaced.gif", interlaced + 11, {{interlaced + 5, most}}), 5, gif},
        // After the 18 bytes of the header, an 8-byte image ID and for map.tga 10 map entries of
        // 3 bytes.
        {"rgb.tga", "tga", header_of("tga/rgb.tga", 26, {{12, most}}), 5, tga},
        {"rle-rgb.tga", "tga", header_of("tga/rle-rgb.tga", 26, {{12, most}}), 5, tga},
        {"map.tga", "tga", header_of("tga/map.tga", 56, {{12, most}}), 5, tga},
        // Windows of 65536 x 65536 and 65535 x 65536 pixels, lines of 65535 bytes a plane.
        {"planes4.pcx", "pcx", header_of("pcx/planes4.pcx", 128, {{4, le32(0) + most}, {66, le16(65535)}}), 5, pcx},
        {"p24.pcx", "pcx", header_of("pcx/p24.pcx", 128, {{4, le32(0) + le16(65534) + le16(65535)}, {66, le16(65535)}}), 5,
         pcx},
    };
}

// The readers that read by their offsets end at their first seek, whatever the header claims:
// the first file of each among those that claim what their data cannot fill.
std::vector<Piped> seeking_claims()
{
    const std::string seek = "%%YREAD-E-LSEEK: Illegal seek\n";
    const std::map<std::string, std::pair<int, std::string>> ends = {
        {"intergraph", {4, "%RASTER-E-FREAD File read error. Could not read 2 bytes from metafile\n"}},
        {"autotrol", {5, "%RASTER-E-AUTOREADHDR {file}\n"}},
        {"sun", {4, seek}},
        {"landmark", {4, seek}},
        {"sgi", {5, "iopen: error on read of image header\n"}},
        {"xwd", {5, "%RASTER-E-IOPEN Input format initialization error. \n"}},
        {"cals", {5, "%RASTER-E-CALSREADHDR Error reading the header from {file}\n"}},
    };
    std::vector<Piped> cases;
    std::set<std::string> taken;
    for (const bytetest::ReaderClaim& c : bytetest::reader_claims("data/")) {
        const auto end = ends.find(c.target);
        if (end != ends.end() && taken.insert(c.target).second)
            cases.push_back({c.name, c.target, c.bytes, end->second.first, end->second.second});
    }
    return cases;
}

// The JPEG reader reads a stream whole before its header sizes anything: a claim ends as it does
// from a file.
std::vector<Piped> read_whole_claims()
{
    std::vector<Piped> cases;
    for (const bytetest::ReaderClaim& c : bytetest::reader_claims("data/"))
        if (c.target == "jpeg") cases.push_back({c.name, c.target, c.bytes, 5, c.message});
    return cases;
}

// The peak memory of a run against that of a run refused at its first bytes: the readers may
// take a few megabytes of their own beyond what the runner takes.
constexpr long kOwnKb = 8 * 1024;

TEST(ReaderClaims, PipedHeadersEndInLittleMemory)
{
    // Allocations are bounded too, which the peak (of pages touched) does not show.
    const ChildSetup bound = memory_bound(rlim_t(64) << 20, size_t(4) << 20);
    const auto run = [&](const ScratchDir& dir, const Piped& c) {
        ScopedEnv work("YDNWRK", dir.path().c_str());
        const std::string fifo = dir.path() + c.name;
        FifoFeeder feeder(fifo, c.bytes);
        return run_child(built_program(kViewerRunProgram), {tiff_request(dir, fifo, "input_format = " + c.format + "\n")},
                         dir.path() + "err", bound);
    };
    std::vector<Piped> cases = streamed_claims();
    for (Piped& c : seeking_claims()) cases.push_back(c);
    for (Piped& c : read_whole_claims()) cases.push_back(c);
    ScratchDir first;
    const Child refused = run(first, {"refused.gif", "gif", "GIF", 5, ""});
    ASSERT_TRUE(refused.exited && refused.status == 5) << refused.err;
    for (const Piped& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const Child r = run(dir, c);
        ASSERT_TRUE(r.exited) << "signal " << r.status;
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string line = with_file(c.message, dir.path() + c.name);
        EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
        EXPECT_LT(r.peak_kb, refused.peak_kb + kOwnKb);
    }
}

}  // namespace

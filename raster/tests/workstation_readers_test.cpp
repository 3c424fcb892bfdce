// The workstation raster readers of the viewer build (headerless RGB, XWD, Sun raster, Landmark
// and the SGI reader): the fixtures through the row reader and conversions to TIFF, files that
// need parameter lines, Landmark frames, and what a damaged or refused file ends with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "file_bytes.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

void put_be32(std::string& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (24 - 8 * i));
}

uint32_t be32_at(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

void put_be16(std::string& b, size_t at, uint16_t v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

void put_le16(std::string& b, size_t at, uint16_t v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}

// --- The files that identification names, through the row reader and a conversion ---

const rowcheck::FileCase kNamedFiles[] = {
    {"data/sun/bw-std.ras", "data/sun/bw-std.ppm"},
    {"data/sun/bw-rle.ras", "data/sun/bw-rle.ppm"},
    {"data/sun/few-std.ras", "data/sun/few-std.ppm"},
    {"data/sun/few-rle.ras", "data/sun/few-rle.ppm"},
    {"data/sun/rgb-std.ras", "data/sun/rgb-std.ppm"},
    {"data/sun/rgb-rle.ras", "data/sun/rgb-rle.ppm"},
    {"data/sun/rgb-32.ras", "data/sun/rgb-32.ppm"},
    {"data/sun/im-rgb.ras", "data/sun/im-rgb.ppm"},
    {"data/sun/im-alpha.ras", "data/sun/im-alpha.ppm"},
    {"data/sun/im-few.ras", "data/sun/im-few.ppm"},
    {"data/xwd/pseudo.xwd", "data/xwd/pseudo.ppm"},
    {"data/xwd/direct.xwd", "data/xwd/direct.ppm"},
    {"data/xwd/bitmap.xwd", "data/xwd/bitmap.ppm"},
    {"data/xwd/im24.xwd", "data/raw/source.ppm"},
    {"data/sgi/verbatim.sgi", "data/sgi/verbatim.pnm"},
    {"data/sgi/rle.sgi", "data/sgi/rle.pnm"},
    {"data/sgi/verbatim16.sgi", "data/sgi/verbatim16.pnm"},
    {"data/sgi/rle16.sgi", "data/sgi/rle16.pnm"},
    {"data/sgi/im-alpha.sgi", "data/sgi/im-alpha.pnm"},
    {"data/sgi/im-rle.sgi", "data/sgi/im-rle.pnm"},
    {"data/sgi/im16.sgi", "data/sgi/im16.pnm"},
};

class NamedFile : public testing::TestWithParam<rowcheck::FileCase> {};

TEST_P(NamedFile, RowsAndConversionHoldTheDecodersPixels)
{
    rowcheck::expect_rows_both_ways(GetParam().file, GetParam().expected);
    viewertest::expect_tiff_conversion(GetParam().file, rtltest::read_pnm(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Files, NamedFile, testing::ValuesIn(kNamedFiles), rowcheck::case_name);

// --- Conversions that need parameter lines ---

struct KeywordCase {
    const char* file;
    const char* expected;
    const char* keywords;
};

const KeywordCase kKeywordCases[] = {
    {"data/raw/lines.rgb", "data/raw/source.ppm", "scan_length = 17\n"},
    {"data/raw/pixels.pix", "data/raw/source.ppm", "scan_length = 17\n"},
    // Identification knows XWD and SGI files by their big-endian magic numbers only.
    {"data/xwd/pseudo-le.xwd", "data/xwd/pseudo.ppm", "input_format = xwd\n"},
    {"data/xwd/direct-le.xwd", "data/xwd/direct.ppm", "input_format = xwd\n"},
    {"data/xwd/im24-le.xwd", "data/raw/source.ppm", "input_format = xwd\n"},
    {"data/sgi/rle-le.sgi", "data/sgi/rle.pnm", "input_format = sgi\n"},
    {"data/sgi/verbatim16-le.sgi", "data/sgi/verbatim16.pnm", "input_format = sgi\n"},
    {"data/sgi/rle16-le.sgi", "data/sgi/rle16.pnm", "input_format = sgi\n"},
    // The "_rgb" rows name the same readers.
    {"data/sun/few-rle.ras", "data/sun/few-rle.ppm", "input_format = sun_rgb\n"},
    {"data/sgi/im-rle.sgi", "data/sgi/im-rle.pnm", "input_format = sgi_rgb\n"},
};

void PrintTo(const KeywordCase& c, std::ostream* os)
{
    *os << c.file << " with " << c.keywords;
}

class KeywordRun : public testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordRun, TiffOutputHoldsTheSourcePixels)
{
    viewertest::expect_tiff_conversion(GetParam().file, rtltest::read_pnm(GetParam().expected), GetParam().keywords);
}

INSTANTIATE_TEST_SUITE_P(Files, KeywordRun, testing::ValuesIn(kKeywordCases),
                         [](const auto& info) { return rowcheck::file_case_name(info.param.file); });

// --- Headerless RGB ---

// Whole lines only: 300 and 301 bytes with scan_length 10 are 10 lines of 10 pixels.
TEST(RawRgb, LinesAreTheWholeLinesOfTheFile)
{
    ScratchDir dir;
    for (const char* format : {"scan_rgb", "pixel_rgb"}) {
        for (size_t size : {300u, 301u}) {
            SCOPED_TRACE(std::string(format) + " of " + std::to_string(size) + " bytes");
            std::string bytes(size, '\0');
            for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 % 251);
            raster::RgbOptions options;
            raster::rgb_default_options(&options);
            options.input_file = dir.write("lines.raw", bytes);
            options.input_format = format;
            options.scan_length = 10;
            raster::RgbImage image;
            auto reader = raster::input_function(format)();
            ASSERT_EQ(reader->open(options, image), 0);
            EXPECT_EQ(image.scans, 10u);
            EXPECT_EQ(image.pixels_per_scan, 10u);
            EXPECT_EQ(image.bytes_per_scan, 30u);
            EXPECT_EQ(image.scan_layout, std::string(format) == "scan_rgb" ? raster::kPlanes : raster::kInterleaved);
            std::vector<uint8_t> scan(30);
            for (size_t y = 0; y < 10; ++y) {
                ASSERT_EQ(reader->get_scan(options, image, scan.data()), 0);
                ASSERT_EQ(std::string(scan.begin(), scan.end()), bytes.substr(30 * y, 30)) << "line " << y;
            }
            EXPECT_EQ(reader->end(options, image), 0);
        }
    }
}

// --- Landmark ---

// A frame as the byte builder writes it: each pixel byte selects an entry of its colour table.
struct Frame {
    uint16_t width, height;
    uint8_t seed;  // varies the colours and the pixels
};

std::array<uint8_t, 3> colour_of(const Frame& f, uint8_t entry)
{
    return {uint8_t(entry + f.seed), uint8_t(255 - entry), uint8_t(entry * 7 + f.seed)};
}

uint8_t pixel_of(const Frame& f, size_t x, size_t y)
{
    return uint8_t(x * 3 + y * 11 + f.seed);
}

// A file header of 20 bytes with the frame count, then each frame: a 10-byte header (width and
// height little-endian at 6 and 8), red, green and blue arrays of 256 16-bit entries whose first
// byte is the colour, and its lines.
std::string landmark_file(const std::vector<Frame>& frames, int16_t count)
{
    std::string b(20, '\0');
    put_le16(b, 2, uint16_t(count));
    for (const Frame& f : frames) {
        std::string header(10, '\0');
        put_le16(header, 6, f.width);
        put_le16(header, 8, f.height);
        std::string table(1536, '\0');
        for (size_t i = 0; i < 256; ++i) {
            const std::array<uint8_t, 3> c = colour_of(f, uint8_t(i));
            for (size_t k = 0; k < 3; ++k) {
                table[512 * k + 2 * i] = char(c[k]);
                table[512 * k + 2 * i + 1] = char(0x5A);  // the second byte is not the colour
            }
        }
        b += header + table;
        for (size_t y = 0; y < f.height; ++y)
            for (size_t x = 0; x < f.width; ++x) b += char(pixel_of(f, x, y));
    }
    return b;
}

rtltest::Pnm frame_image(const Frame& f)
{
    rtltest::Pnm image;
    image.kind = '6';
    image.width = f.width;
    image.height = f.height;
    image.row_bytes = 3 * size_t(f.width);
    for (size_t y = 0; y < f.height; ++y) {
        std::vector<uint8_t> row;
        for (size_t x = 0; x < f.width; ++x) {
            const std::array<uint8_t, 3> c = colour_of(f, pixel_of(f, x, y));
            row.insert(row.end(), c.begin(), c.end());
        }
        image.rows.push_back(row);
    }
    return image;
}

// Three frames; the first has lines wider than 4096 pixels.
const std::vector<Frame> kFrames = {{4100, 3, 1}, {13, 7, 40}, {5, 9, 90}};

TEST(Landmark, FirstFrameThroughTheRowReader)
{
    ScratchDir dir;
    const std::string file = dir.write("frames.lmr", landmark_file(kFrames, 3));
    const rtltest::Pnm expected = frame_image(kFrames[0]);
    rowcheck::expect_rows(file, 0, expected);
    rowcheck::expect_rows(file, 1, rowcheck::turned(expected));
}

TEST(Landmark, FrameNumberChoosesTheFrame)
{
    ScratchDir dir;
    const std::string file = dir.write("frames.lmr", landmark_file(kFrames, 3));
    viewertest::expect_tiff_conversion(file, frame_image(kFrames[1]), "frame_number = 2\n");
    viewertest::expect_tiff_conversion(file, frame_image(kFrames[2]), "frame_number = 3\n");
}

// A frame number beyond the frames is set back to 1, in the options too.
TEST(Landmark, FrameNumberBeyondTheFramesIsOne)
{
    ScratchDir dir;
    const struct {
        int16_t count;
        int32_t asked, read;
    } cases[] = {{3, 5, 1}, {3, 3, 3}, {-2, 2, 1}, {0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.asked) + " of " + std::to_string(c.count));
        raster::RgbOptions options;
        raster::rgb_default_options(&options);
        options.input_file = dir.write("frames.lmr", landmark_file(kFrames, c.count));
        options.frame_number = c.asked;
        raster::RgbImage image;
        auto reader = raster::input_function("landmark")();
        ASSERT_EQ(reader->open(options, image), 0);
        EXPECT_EQ(options.frame_number, c.read);
        const rtltest::Pnm expected = frame_image(kFrames[size_t(c.read - 1)]);
        ASSERT_EQ(image.pixels_per_scan, uint32_t(expected.width));
        ASSERT_EQ(image.scans, uint32_t(expected.height));
        std::vector<uint8_t> scan(image.bytes_per_scan), row(expected.row_bytes);
        for (size_t y = 0; y < expected.rows.size(); ++y) {
            ASSERT_EQ(reader->get_scan(options, image, scan.data()), 0);
            for (size_t x = 0; x < size_t(expected.width); ++x)
                for (size_t k = 0; k < 3; ++k) row[3 * x + k] = scan[k * size_t(expected.width) + x];
            ASSERT_EQ(row, expected.rows[y]) << "line " << y;
        }
        EXPECT_EQ(reader->end(options, image), 0);
    }
}

// Of more than 1024 colour entries the first 1024 are kept and the others read past.
TEST(Xwd, ColourTableBeyond1024Entries)
{
    ScratchDir dir;
    const std::string pseudo = filebytes::read("data/xwd/pseudo.xwd");
    const size_t table = be32_at(pseudo, 0), colours = be32_at(pseudo, 4 * 19);
    std::string b = pseudo.substr(0, table + 12 * colours) + std::string(12 * (1030 - colours), '\x7f') +
                    pseudo.substr(table + 12 * colours);
    put_be32(b, 4 * 19, 1030);
    viewertest::expect_tiff_conversion(dir.write("many.xwd", b), rtltest::read_pnm("data/xwd/pseudo.ppm"));
}

// Two-byte samples up to a maximum of 255 deliver their low byte.
TEST(Sgi, TwoByteSamplesOfEightBitValues)
{
    ScratchDir dir;
    const std::string verbatim = filebytes::read("data/sgi/verbatim.sgi");
    std::string wide = verbatim.substr(0, 512);
    put_be16(wide, 2, 2);
    for (size_t i = 512; i < verbatim.size(); ++i) wide += std::string{'\xab', verbatim[i]};
    viewertest::expect_tiff_conversion(dir.write("wide.sgi", wide), rtltest::read_pnm("data/sgi/verbatim.pnm"));
}

// A run-length RGB file of 4000 x 1000 whose channels each repeat one row of 65 bytes: 32
// repeat packets (the last of 63 pixels, the others of 127) and the end. With `shared`, every
// row of a channel points at that row's one copy, else each row has a copy of its own.
std::string sgi_of_repeated_rows(bool shared)
{
    constexpr uint32_t kWidth = 4000, kHeight = 1000, kChannels = 3;
    std::string header(512, '\0');
    put_be16(header, 0, 474);
    put_be16(header, 2, 0x0101);  // run-length, a byte a sample
    put_be16(header, 4, 3);
    put_be16(header, 6, kWidth);
    put_be16(header, 8, kHeight);
    put_be16(header, 10, kChannels);
    put_be32(header, 16, 255);
    const size_t tables = 2 * 4 * size_t(kHeight) * kChannels;
    std::string starts(tables / 2, '\0'), lengths(tables / 2, '\0'), data;
    for (uint32_t c = 0; c < kChannels; ++c) {
        std::string row;
        for (uint32_t k = 0, left = kWidth; left > 0; ++k, left -= std::min(left, 127u))
            row += std::string{char(std::min(left, 127u)), char(4 * k + 60 * c)};
        row += '\0';
        for (uint32_t y = 0; y < kHeight; ++y) {
            const size_t entry = 4 * (y + c * size_t(kHeight));
            if (!shared || y == 0) data += row;
            put_be32(starts, entry, uint32_t(512 + tables + data.size() - row.size()));
            put_be32(lengths, entry, uint32_t(row.size()));
        }
    }
    return header + starts + lengths + data;
}

// Rows that share their run-length data are filled by them each time: the file of shared rows
// (about 24 KB) converts to the pixels of its twin of a copy a row (about 220 KB).
TEST(Sgi, RowsSharingTheirData)
{
    rowcheck::Image expected;
    expected.kind = '6';
    expected.width = 4000;
    expected.height = 1000;
    expected.row_bytes = 3 * 4000;
    std::vector<uint8_t> row;
    for (int x = 0; x < expected.width; ++x) {
        const uint8_t level = uint8_t(4 * (x / 127));
        row.insert(row.end(), {level, uint8_t(level + 60), uint8_t(level + 120)});
    }
    expected.rows.assign(size_t(expected.height), row);
    ScratchDir dir;
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "shared" : "a copy a row");
        viewertest::expect_tiff_conversion(dir.write("rows.sgi", sgi_of_repeated_rows(shared)), expected);
    }
}

// --- What damaged and refused files end with ---

// A file made from a fixture's bytes (or from none), converted with parameter lines; it ends
// with the status, and each line is found whole among the messages ("{file}" is its path).
struct DamageCase {
    const char* name;    // of the file written; its extension names the format
    const char* source;  // the fixture edited, or null
    std::string (*make)(std::string source);
    const char* keywords;
    int status;
    std::vector<std::string> lines;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string with_be32(std::string b, size_t at, uint32_t v)
{
    put_be32(b, at, v);
    return b;
}

std::string cut(const std::string& b, long keep)
{
    return b.substr(0, keep < 0 ? b.size() - size_t(-keep) : size_t(keep));
}

const char* const kInitError = "%RASTER-E-IOPEN Input format initialization error. \n";
const char* const kLineError = "%RASTER-E-FREAD File read error. File is {file}.\n";
const char* const kPixelError = "%RASTER-E-FREAD File read error. get_scan read incorrect number of pixels from file\n";
const char* const kDepth8 = "%PIXR-I-DEPTH, Sun 8 bit depth RGB is selected.\n";
const char* const kMonochrome = "%RASTER-E-SGIRGB Monochrome SGI file - RGB colour only supported. File is {file}.\n";
const char* const kRowError = "%RASTER-E-GETSCAN Data input read error. \n";
// Offsets in the fixtures: Sun few-std.ras has maps of 256 and 18 bytes a line, rgb-std.ras 52
// bytes a line; the SGI rle.sgi has 19 rows of 3 channels, so row 3 of green is entry 22 of
// each table and its length is 4 x 57 bytes after its start.
constexpr size_t kSunFewData = 32 + 768, kSgiRowStart = 512 + 4 * 22, kSgiRowLength = kSgiRowStart + 4 * 57;
// Where the second of the three Landmark frames begins.
constexpr size_t kLandmarkSecond = 20 + 10 + 1536 + 4100 * 3;

std::string same(std::string b) { return b; }
std::string frames(std::string) { return landmark_file(kFrames, 3); }

const DamageCase kDamaged[] = {
    // Headerless RGB needs its line width; a file that identification cannot name is read so.
    {"lines.rgb", "data/raw/lines.rgb", same, "", 5, {"%RASTER-E-SCANLENGTH 'scan_length' keyword not provided.\n"}},
    {"notes.txt", nullptr, [](std::string) { return std::string("plain text that no magic number names\n"); }, "", 5,
     {"%RASTER-E-SCANLENGTH 'scan_length' keyword not provided.\n"}},
    // XWD (pseudo.xwd: 8 bits a pixel, 17 bytes a line): header words that the file does not bear out.
    {"pixmap.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return with_be32(b, 4 * 2, 1); }, "", 5,
     {"%RGB-F-XWDTYP, *** VOXR handles the default ZPixmap format only. ***\n", kInitError}},
    {"short.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return cut(b, 99); }, "", 5, {kInitError}},
    {"small-header.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return with_be32(b, 0, 99); }, "", 5, {kInitError}},
    {"long-header.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return with_be32(b, 0, uint32_t(b.size() + 1)); },
     "", 5, {kInitError}},
    {"colours.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return with_be32(b, 4 * 19, uint32_t(b.size() / 12)); },
     "", 5, {kInitError}},
    {"narrow.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return with_be32(b, 4 * 12, 16); }, "", 5, {kInitError}},
    // A short last line, and a last line missing.
    {"cut.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return cut(b, -5); }, "", 4,
     {" unsuccessful read of rgb data.\n", kLineError}},
    {"cut-line.xwd", "data/xwd/pseudo.xwd", [](std::string b) { return cut(b, -17); }, "", 4, {kLineError}},
    // Sun raster.
    {"short.ras", "data/sun/few-std.ras", [](std::string b) { return cut(b, 20); }, "", 5,
     {"%RASTER-E-IOPEN Input format initialization error. File is {file}.\n"}},
    {"raw-map.ras", "data/sun/few-std.ras", [](std::string b) { return with_be32(b, 4 * 6, 2); }, "", 5,
     {kDepth8, "%PIXR-E-INVTYP, Raw colormap not supported.\n"}},
    {"old.ras", "data/sun/few-std.ras", [](std::string b) { return with_be32(b, 4 * 5, 0); }, "", 5,
     {"%PIXR-E-INVTYP, YQB do not support RT_OLD type.\n"}},
    {"big-map.ras", "data/sun/few-std.ras", [](std::string b) { return with_be32(b, 4 * 7, 3 * 1025); }, "", 5,
     {"%PIXR-E-CTBLIM, color table size over limit.\n"}},
    {"cut-map.ras", "data/sun/few-std.ras", [](std::string b) { return cut(b, 32 + 300); }, "", 5,
     {"%PIXR-E-RDFLD, Read green  color failed.\n", "%%PIXR-I-SYSMSG: Premature end of file.\n"}},
    // A short standard line is delivered as it stands; the next one is missing. No system error
    // tells why the reads were short, but the end of the file.
    {"cut-lines.ras", "data/sun/few-std.ras", [](std::string b) { return cut(b, kSunFewData + 2 * 18 + 5); }, "", 4,
     {"%PIXR-E-RDFLD, Read color data failed.\n", "-PIXR-I-RD, Expect 17 bytes, got 5 bytes.\n",
      "%PIXR-I-SYSMSG: Premature end of file.\n", kPixelError}},
    {"cut-rgb.ras", "data/sun/rgb-std.ras", [](std::string b) { return cut(b, 32 + 3 * 52 + 7); }, "", 5,
     {"%PIXR-E-PMTEOF, Premature EOF on 24 bit RGB.\n"}},
    {"cut-rgb-line.ras", "data/sun/rgb-std.ras", [](std::string b) { return cut(b, 32 + 3 * 52); }, "", 4, {kPixelError}},
    // The coded stream cut after an escape byte, and cut while a line takes the last run's bytes
    // (width 4, height 2, depth 8: a run of 6 fills the first line and 2 bytes of the second).
    {"cut-escape.ras", "data/sun/rgb-rle.ras", [](std::string b) { return cut(b, long(b.find('\x80', 32)) + 1); }, "",
     4, {"%DECSUN-E-PMEOF, Premature EOF 2.\n", kPixelError}},
    {"waiting.ras", nullptr,
     [](std::string) {
         std::string b(32, '\0');
         const uint32_t words[] = {0x59a66a95, 4, 2, 8, 3, 2, 0, 0};
         for (size_t i = 0; i < 8; ++i) put_be32(b, 4 * i, words[i]);
         return b + "\x80\x05\x07";
     },
     "", 5, {"%RDPIX-F-INVDAT, Premature EOF 0. program error. \n", "%RDPIX-F-INVDAT, rasidx=2, oldrasidx=2\n"}},
    // SGI: one or two channels, another file named "sgi", and rows that cannot be read: cut off,
    // marked absent, longer than a row can be, or starting beyond the file.
    {"grey.sgi", "data/sgi/grey.sgi", same, "", 5, {kMonochrome}},
    {"two.sgi", "data/sgi/verbatim.sgi",
     [](std::string b) {
         b[11] = 2;
         return b;
     },
     "", 5, {kMonochrome}},
    {"picture.sgi", "data/raw/source.ppm", same, "input_format = sgi\n", 5, {"iopen: bad magic in image file 5036\n"}},
    {"cut.sgi", "data/sgi/verbatim.sgi", [](std::string b) { return cut(b, -40); }, "", 5, {kRowError}},
    {"cut-rle.sgi", "data/sgi/rle.sgi", [](std::string b) { return cut(b, -40); }, "", 5, {kRowError}},
    {"absent.sgi", "data/sgi/rle.sgi", [](std::string b) { return with_be32(b, kSgiRowLength, 0xFFFFFFFF); }, "", 5,
     {kRowError}},
    {"long-row.sgi", "data/sgi/rle.sgi", [](std::string b) { return with_be32(b, kSgiRowLength, 100000); }, "", 5,
     {kRowError}},
    {"far-row.sgi", "data/sgi/rle.sgi", [](std::string b) { return with_be32(b, kSgiRowStart, 1000000); }, "", 5,
     {kRowError}},
    // Landmark: a short header, a cut colour table, a skipped frame cut short before the chosen
    // one, and a cut last line.
    {"short.lmr", nullptr, [](std::string) { return cut(frames(""), 19); }, "", 5,
     {"%RASTER-E-IOPEN Input format initialization error. File {file}\n"}},
    {"cut-table.lmr", nullptr, [](std::string) { return cut(frames(""), 20 + 10 + 1000); }, "", 4,
     {"%RDHEAD-E-RDCTAB Read color table failed!\n", "%RDHEAD-E-SYSMSG: Premature end of file.\n"}},
    {"cut-frame.lmr", nullptr, [](std::string) { return cut(frames(""), kLandmarkSecond - 4100 - 10); },
     "frame_number = 2\n", 4,
     {"%SKIPFRMLNM-E-RDRGB Read pixels failed at scan:1\n", "%SKIPFRMLNM-E-SYSMSG: Premature end of file.\n",
      "%RDHEAD-E-RDHDFLD Read header failed!\n", "%RDHEAD-E-SYSMSG: Premature end of file.\n"}},
    {"cut-lines.lmr", nullptr, [](std::string) { return cut(frames(""), kLandmarkSecond - 10); }, "", 4, {kPixelError}},
};

class Damaged : public testing::TestWithParam<DamageCase> {};

TEST_P(Damaged, EndsWithItsMessageAndStatus)
{
    const DamageCase& c = GetParam();
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string file = dir.write(c.name, c.make(c.source ? filebytes::read(c.source) : ""));
    const std::string par = dir.write("request.par", "metafile = " + file + "\noutput_format = tiff\noutput_filename = " +
                                                         dir.path() + "out.tif\n" + c.keywords);
    const RunResult run = run_raster(dir, {par}, kViewerRunProgram);
    EXPECT_EQ(run.status, c.status) << run.messages;
    for (std::string line : c.lines) {
        if (const size_t at = line.find("{file}"); at != std::string::npos) line.replace(at, 6, file);
        EXPECT_NE(run.messages.find(line), std::string::npos) << "no line \"" << line << "\" in\n" << run.messages;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Damaged, testing::ValuesIn(kDamaged),
                         [](const auto& info) { return rowcheck::file_case_name(info.param.name); });

// The engine's build has none of these readers.
TEST(WorkstationFormats, RasterRefusesThemWithMessage71)
{
    const struct {
        const char* file;
        const char* format;
    } cases[] = {{"data/sun/few-rle.ras", "sun"}, {"data/xwd/pseudo.xwd", "xwd"}, {"data/sgi/rle.sgi", "sgi"},
                 {"data/raw/lines.rgb", "scan_rgb"}, {"data/raw/pixels.pix", "pixel_rgb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        ScopedEnv work("YDNWRK", dir.path().c_str());
        const std::string source = std::filesystem::absolute(c.file);
        const std::string par = dir.write("request.par", "metafile = " + source + "\noutput_filename = " + dir.path() + "out.rtl\n");
        const RunResult run = run_raster(dir, {par}, kRasterProgram);
        EXPECT_EQ(run.status, 5);
        EXPECT_NE(run.messages.find("%RASTER-E-INPUT Input format '" + std::string(c.format) + "' not known or not supported\n"),
                  std::string::npos)
            << run.messages;
    }
}

}  // namespace

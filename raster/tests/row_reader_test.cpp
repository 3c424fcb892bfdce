// The viewer's row reader over the viewer build: every reader's rows against an independent
// decoder's, plain and turned, and the failures a viewer must survive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_fixtures.h"
#include "file_bytes.h"
#include "reader_fixture.h"
#include "row_check.h"
#include "rows/row_reader.h"
#include "scratch_dir.h"

namespace {

using rowcheck::expect_rows;
using rowcheck::expect_rows_both_ways;

// One row per reader and kind of file. A reader of the viewer build adds its fixtures here.
const rowcheck::FileCase kRowCases[] = {
    {"data/tiff/bw-black-none.tif", "data/tiff/bw-black-none.pnm"},
    {"data/tiff/bw-black-g4.tif", "data/tiff/bw-black-g4.pnm"},
    {"data/tiff/bw-black-tiles.tif", "data/tiff/bw-black-tiles.pnm"},
    {"data/tiff/bw-white-none.tif", "data/tiff/bw-white-none.pnm"},
    {"data/tiff/bw-white-g3.tif", "data/tiff/bw-white-g3.pnm"},
    {"data/tiff/bw-white-g4-lsb.tif", "data/tiff/bw-white-g4-lsb.pnm"},
    {"data/tiff/bw-white-tiles.tif", "data/tiff/bw-white-tiles.pnm"},
    {"data/tiff/grey-none.tif", "data/tiff/grey-none.pnm"},
    {"data/tiff/grey-lzw.tif", "data/tiff/grey-lzw.pnm"},
    {"data/tiff/grey-tiles.tif", "data/tiff/grey-tiles.pnm"},
    {"data/tiff/grey-white-zip.tif", "data/tiff/grey-white-zip.pnm"},
    {"data/tiff/grey4.tif", "data/tiff/grey4.pnm"},
    {"data/tiff/grey4-white.tif", "data/tiff/grey4-white.pnm"},
    {"data/tiff/palette2.tif", "data/tiff/palette2.pnm"},
    {"data/tiff/palette4.tif", "data/tiff/palette4.pnm"},
    {"data/tiff/palette8.tif", "data/tiff/palette8.pnm"},
    {"data/tiff/rgb-lzw.tif", "data/tiff/rgb-lzw.pnm"},
    {"data/tiff/rgb-tiles.tif", "data/tiff/rgb-tiles.pnm"},
    {"data/tiff/rgb-separate.tif", "data/tiff/rgb-separate.pnm"},
    {"data/tiff/rgb-separate-tiles.tif", "data/tiff/rgb-separate-tiles.pnm"},
    {"data/tiff/rgba.tif", "data/tiff/rgba.pnm"},
    {"data/tiff/rgba-separate.tif", "data/tiff/rgba-separate.pnm"},
    {"data/rotation/grey.tif", "data/rotation/grey.pgm"},  // 140 rows
    {"data/jpeg-grey.jpg", "data/jpeg-grey.pgm"},
    {"data/jpeg-ycc.jpg", "data/jpeg-ycc.ppm"},
    {"data/jpeg-rgb.jpg", "data/jpeg-rgb.ppm"},
    {"data/g4-varied.cal", "data/g4-varied.pbm"},
    {"data/g4-wide.cal", "data/g4-wide.pbm"},
};

class RowCheck : public testing::TestWithParam<rowcheck::FileCase> {};

TEST_P(RowCheck, RowsAreTheDecodersPlainAndTurned)
{
    expect_rows_both_ways(GetParam().file, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, RowCheck, testing::ValuesIn(kRowCases), rowcheck::case_name);
INSTANTIATE_TEST_SUITE_P(PcFiles, RowCheck, testing::ValuesIn(kPcFixtures), rowcheck::case_name);

// CMYK comes out as RGB by the engine's conversion of the inks that ImageMagick reads back.
TEST(RowReader, CmykRowsAreRgbOfTheInks)
{
    const struct {
        const char* file;
        const char* inks;
        int width, height;
    } cases[] = {{"data/jpeg-cmyk.jpg", "data/jpeg-cmyk.ink", 23, 17}, {"data/tone/cmyk.tif", "data/tone/cmyk.ink", 4, 2}};
    for (const auto& c : cases) {
        const rowcheck::Image expected = rowcheck::from_inks(filebytes::read<std::vector<uint8_t>>(c.inks), c.width, c.height);
        expect_rows(c.file, 0, expected);
        expect_rows(c.file, 1, rowcheck::turned(expected));
    }
}

// The turns of the committed fixtures, made by pamflip -r270.
TEST(RowReader, TurnsAreThoseOfPamflip)
{
    expect_rows("data/rotation/grey.tif", 1, rtltest::read_pnm("data/rotation/grey-270.pgm"));
    expect_rows("data/rotation/bilevel.tif", 1, rtltest::read_pnm("data/rotation/bilevel-270.pbm"));
    expect_rows("data/tone/palette.tif", 1, rtltest::read_pnm("data/rotation/palette-tif-270.ppm"));
    expect_rows("data/rotation/rgb.tif", 1, rtltest::read_pnm("data/rotation/rgb-270.ppm"));
}

struct Opened {
    raster::RgbReader* reader;
    uint32_t columns = 0, rows = 0;
    int colour_specification = -1;
    const char* message = nullptr;
};

Opened open_rows(const std::string& path, int rotate = 0)
{
    Opened o{};
    o.reader = raster::rgb_open(path.c_str(), rotate, &o.columns, &o.rows, &o.colour_specification, &o.message);
    return o;
}

TEST(RowReader, GreyRowsAreTheReadersOwnBuffer)
{
    Opened o = open_rows("data/tiff/grey-lzw.tif");
    ASSERT_NE(o.reader, nullptr) << o.message;
    EXPECT_EQ(o.reader->converter, nullptr);
    EXPECT_EQ(raster::rgb_get_scan(o.reader, &o.message), o.reader->row.get());
    EXPECT_EQ(raster::rgb_close(o.reader), 0);
}

// Bits that a reader hands over least significant first come out most significant first.
TEST(RowReader, LeastSignificantBitFirstRowsAreReversed)
{
    const rtltest::Pnm expected = rtltest::read_pnm("data/tiff/bw-white-none.pnm");
    Opened o = open_rows("data/tiff/bw-white-none.tif");
    ASSERT_NE(o.reader, nullptr) << o.message;
    o.reader->in.bit_order = 0;  // the same bytes, now declared least significant bit first
    for (const std::vector<uint8_t>& pbm : expected.rows) {
        const uint8_t* row = raster::rgb_get_scan(o.reader, &o.message);
        ASSERT_NE(row, nullptr) << o.message;
        for (size_t i = 0; i < pbm.size(); ++i) {
            uint8_t reversed = 0;
            for (int b = 0; b < 8; ++b) reversed |= uint8_t(((pbm[i] >> b) & 1) << (7 - b));
            ASSERT_EQ(row[i], reversed) << "byte " << i;
        }
    }
    EXPECT_EQ(raster::rgb_close(o.reader), 0);
}

// A converter that drops the row leaves nothing to hand out: a read error, not a stale row.
TEST(RowReader, ConverterWithoutRowIsAReadError)
{
    class Swallow : public raster::RgbFilterState {
        int scan(raster::RgbImages&, uint8_t*, raster::RgbEmitted& emitted) override
        {
            emitted.count = 0;
            return 0;
        }
    };
    Opened o = open_rows("data/tiff/palette8.tif");
    ASSERT_NE(o.reader, nullptr) << o.message;
    o.reader->state = std::make_unique<Swallow>();
    EXPECT_EQ(raster::rgb_get_scan(o.reader, &o.message), nullptr);
    EXPECT_STREQ(o.message, "Error reading scan number 1");
    EXPECT_EQ(raster::rgb_close(o.reader), 0);
}

// Each failure comes back as null with its text, and the process opens the next file.
TEST(RowReader, FailuresLeaveTheProcessReading)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string text = dir.write("notes.txt", "plain text, more than twelve bytes");
    const std::string xsp = dir.write("plot.xsp", "separation raster data, no reader here");
    const std::string shortfile = dir.write("short.tif", "II*\0");
    const std::string missing = dir.path() + "missing.tif";
    const std::string deep = dir.path() + std::string(300, 'd') + ".tif";
    const struct {
        std::string path;
        int rotate;
        std::string message;
    } cases[] = {
        {text, 0, "Could not determine raster file type for " + text},
        {xsp, 0, "Input format 'yov_raster' not supported"},
        {missing, 0, "Error reading data file " + missing + " : No such file or directory"},
        {shortfile, 0, "Error reading data file " + shortfile + " : Premature end of file"},
        // The message buffer holds 255 bytes: a long path is cut.
        {deep, 0, ("Error reading data file " + deep).substr(0, 254)},
        // Planes of inks: the plane combiner takes RGB only.
        {"data/tone/cmyk-separate.tif", 0, "Could not initialize input format tiff"},
        {"data/tone/cmyk-separate.tif", 1, "Could not initialize input format tiff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Opened o = open_rows(c.path, c.rotate);
        EXPECT_EQ(o.reader, nullptr);
        ASSERT_NE(o.message, nullptr);
        EXPECT_EQ(std::string(o.message), c.message);
        expect_rows("data/tiff/grey-lzw.tif", 0, rtltest::read_pnm("data/tiff/grey-lzw.pnm"));
    }
}

// The RGB rows of a file through the row reader.
rtltest::Pnm rgb_rows(const std::string& path)
{
    Opened o = open_rows(path);
    rtltest::Pnm pnm{'6', int(o.columns), int(o.rows), 3 * size_t(o.columns), {}};
    if (!o.reader) {
        ADD_FAILURE() << o.message;
        return pnm;
    }
    for (uint32_t y = 0; y < o.rows; ++y) {
        const uint8_t* row = raster::rgb_get_scan(o.reader, &o.message);
        if (!row) break;
        pnm.rows.emplace_back(row, row + pnm.row_bytes);
    }
    EXPECT_EQ(raster::rgb_close(o.reader), 0);
    return pnm;
}

// Arithmetic-coded images of several scans, whose coefficients take more than the size of their
// file may claim, read as their Huffman-coded twins of the same coefficients; a blank sheet of a
// few hundred bytes reads white.
TEST(RowReader, ArithmeticImagesOfSeveralScansReadAsTheirTwins)
{
    for (const char* kind : {"progressive", "components"}) {
        const rtltest::Pnm twin = rgb_rows(std::string("data/jpeg-twin-huffman-") + kind + ".jpg");
        ASSERT_EQ(twin.rows.size(), 1000u);
        expect_rows(std::string("data/jpeg-twin-arithmetic-") + kind + ".jpg", 0, twin);
    }
    rtltest::Pnm white{'6', 1600, 1200, 3 * 1600, {}};
    white.rows.assign(1200, std::vector<uint8_t>(white.row_bytes, 255));
    expect_rows("data/jpeg-blank-arithmetic.jpg", 0, white);
}

// A bilevel turn goes through a run file: made in the work folder and gone from it at once, held
// open by the reader until it closes.
TEST(RowReader, TurnFilesAreHeldOutsideTheWorkFolderUntilClose)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    Opened o = open_rows("data/rotation/bilevel.tif", 1);
    ASSERT_NE(o.reader, nullptr) << o.message;
    EXPECT_TRUE(list_dir(dir.path()).empty());
    EXPECT_TRUE(holds_removed_file(getpid(), dir.path()));
    EXPECT_EQ(raster::rgb_close(o.reader), 0);
    EXPECT_FALSE(holds_removed_file(getpid(), dir.path()));
    EXPECT_TRUE(list_dir(dir.path()).empty());
}

}  // namespace

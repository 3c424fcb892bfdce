// The separation raster reader of the raster build, over files made by the tests' own encoder:
// raw and compressed planes, monochrome and the ink palette, byte-swapped headers, a request's
// own files renamed, and the files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "readers/readers.h"
#include "pnm.h"
#include "scratch_dir.h"
#include "yovr_codec.h"
#include "yovr_site.h"

namespace {

using namespace raster;
using yovrtest::Bytes;
using yovrtest::Rows;

struct Read {
    RgbImage image;
    Rows scans;
};

// Reads every scan of the files whose header is at `input`.
Read read_all(RgbOptions& options, const std::string& input)
{
    options.input_file = input;
    Read r;
    auto reader = yovr_init_input();
    EXPECT_EQ(reader->open(options, r.image), 0);
    for (uint32_t y = 0; y < r.image.scans; ++y) {
        Bytes scan(r.image.bytes_per_scan, 0xEE);
        EXPECT_EQ(reader->get_scan(options, r.image, scan.data()), 0);
        r.scans.push_back(scan);
    }
    EXPECT_EQ(reader->end(options, r.image), 0);
    return r;
}

class YovrReader : public testing::Test {
protected:
    YovrReader() { rgb_default_options(&options_); }
    void files(const Bytes& header, const std::vector<std::pair<const char*, Bytes>>& planes)
    {
        yovrtest::write_file(dir_.path() + "plot.xsp", header);
        for (const auto& [extension, bytes] : planes) yovrtest::write_file(dir_.path() + "plot" + extension, bytes);
    }
    std::string input() const { return dir_.path() + "plot.xsp"; }

    ScratchDir dir_;
    RgbOptions options_;
};

TEST_F(YovrReader, MonochromeRawAndCompressed)
{
    const Rows rows = {{0x80, 0x01, 0xF0}, {0xFF, 0x00, 0xBA}};
    for (const bool swapped : {false, true}) {
        files(yovrtest::make_xsp(2, 20, {1, 0, 0, 0}, false, swapped), {{".rsb", {0x80, 0x01, 0xFF, 0x00}}});
        const Read raw = read_all(options_, input());
        EXPECT_EQ(raw.image.colour_model, kBilevel);
        EXPECT_EQ(raw.image.pixels_per_scan, 20u);
        EXPECT_EQ(raw.image.bytes_per_scan, 3u);
        // 20 pixels are 2 whole bytes in the file; the rest of the scan is white.
        EXPECT_EQ(raw.scans, (Rows{{0x80, 0x01, 0x00}, {0xFF, 0x00, 0x00}}));
    }
    files(yovrtest::make_xsp(2, 24, {1, 0, 0, 0}, true), {{".rsb", yovrtest::make_compressed(rows)}});
    EXPECT_EQ(read_all(options_, dir_.path() + "plot").scans, rows);  // ".xsp" added to a bare name
}

TEST_F(YovrReader, InkMixesReadAsPaletteIndices)
{
    // Pixel x has the inks of the bits of x: K 8, C 4, M 2, Y 1 (pixel 3 magenta and yellow).
    Rows planes(4, Bytes(2, 0));
    for (int x = 0; x < 16; ++x)
        for (int p = 0; p < 4; ++p)
            if (x & (8 >> p)) planes[size_t(p)][size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    files(yovrtest::make_xsp(1, 16, {1, 1, 1, 1}, true),
          {{".rsb", yovrtest::make_compressed({planes[0]})}, {".rsc", yovrtest::make_compressed({planes[1]})},
           {".rsm", yovrtest::make_compressed({planes[2]})}, {".rsy", yovrtest::make_compressed({planes[3]})}});
    const Read r = read_all(options_, input());
    EXPECT_EQ(r.image.colour_model, kPalette);
    EXPECT_EQ(r.image.bytes_per_scan, 16u);
    EXPECT_EQ(r.scans, (Rows{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}));
    const uint8_t* p = r.image.palette;
    const std::vector<std::array<int, 3>> expected = {{255, 255, 255}, {255, 255, 0}, {255, 0, 255}, {255, 0, 0},
                                                      {0, 255, 255},   {0, 255, 0},   {0, 0, 255}};
    for (size_t i = 0; i < 16; ++i) {
        const std::array<int, 3> colour = i < 7 ? expected[i] : std::array<int, 3>{0, 0, 0};
        EXPECT_EQ((std::array<int, 3>{p[3 * i], p[3 * i + 1], p[3 * i + 2]}), colour) << i;
    }
}

TEST_F(YovrReader, CompositeBlackAndDroppedRuns)
{
    // Cyan, magenta and yellow without black: a colour image whose common ink reads black.
    // A run that would pass the row's end is dropped and the row goes on.
    const Bytes run_too_long = {0xBA, 0x05, 0xFF, 0x80, 0x01, 1, 0, 0, 0};
    Bytes block = run_too_long;
    block.resize(yovrtest::kBlock, 0);
    files(yovrtest::make_xsp(1, 16, {0, 1, 1, 1}, true), {{".rsc", block}, {".rsm", block}, {".rsy", block}});
    Bytes expected(16, 0);
    expected[0] = expected[15] = 7;
    EXPECT_EQ(read_all(options_, input()).scans, (Rows{expected}));
}

TEST_F(YovrReader, ARequestsOwnFilesAreRenamed)
{
    files(yovrtest::make_xsp(1, 8, {0, 1, 0, 1}, false), {{".rsc", {0x0F}}, {".rsy", {0xF0}}});
    options_.request_path = dir_.path() + "plot";
    const Read r = read_all(options_, input());
    EXPECT_EQ(r.scans, (Rows{{1, 1, 1, 1, 4, 4, 4, 4}}));
    for (const char* gone : {"plot.xsp", "plot.rsc", "plot.rsy"}) EXPECT_FALSE(std::filesystem::exists(dir_.path() + gone));
    for (const char* kept : {"plot.xs", "plot.rc", "plot.ry"}) EXPECT_TRUE(std::filesystem::exists(dir_.path() + kept));
}

TEST_F(YovrReader, PlaneFilesCutShortEndTheRun)
{
    files(yovrtest::make_xsp(3, 16, {1, 0, 0, 0}, false), {{".rsb", Bytes(5, 0)}});
    EXPECT_EXIT(read_all(options_, input()), testing::ExitedWithCode(4),
                "%RASTER-E-FREAD File read error. .*plot.rsb : Premature end of file.\n");
    files(yovrtest::make_xsp(2, 16, {1, 0, 0, 0}, true), {{".rsb", {0xBA, 0x02, 0x00, 1, 0, 0, 0}}});
    EXPECT_EXIT(read_all(options_, input()), testing::ExitedWithCode(4), "plot.rsb : Premature end of file.\n");
    files(yovrtest::make_xsp(1, 80000, {1, 0, 0, 0}, false), {{".rsb", Bytes(16, 0)}});  // a row larger than its file
    EXPECT_EXIT(read_all(options_, input()), testing::ExitedWithCode(4), "plot.rsb : Premature end of file.\n");
}

TEST_F(YovrReader, HeadersAndFilesThatCannotBeReadEndTheRun)
{
    files(Bytes(10, 0), {});
    EXPECT_EXIT(read_all(options_, input()), testing::ExitedWithCode(4),
                "%RASTER-E-FREAD File read error. Could not read 24 bytes from metafile\n");
    files(yovrtest::make_xsp(1, 8, {1, 0, 0, 0}, false), {});
    std::filesystem::remove(dir_.path() + "plot.rsb");
    EXPECT_EXIT(read_all(options_, input()), testing::ExitedWithCode(4),
                "%RASTER-E-FOPENR File read open error. .*plot.rsb : No such file or directory\n");
    options_.request_path = dir_.path() + "plot";
    EXPECT_EXIT(read_all(options_, input()), testing::ExitedWithCode(5),
                "%RASTER-E-FRENAME File rename error. .*plot.rsb to .*plot.rb : No such file or directory\n");
}

TEST(YovrReaderOfWrittenFiles, ReadBackAsTheSource)
{
    // The viewer build's writer, run as a program, writes the bilevel fixture (61 pixels: 64
    // in the files) raw and compressed, as black alone and as composite black.
    const rtltest::Pnm source = rtltest::read_pnm("data/tiff/bw-black-g4.pnm");
    for (const int word11 : {1, 2}) {
        SCOPED_TRACE(word11);
        const yovrtest::Site site(word11);
        ASSERT_EQ(site.convert("data/tiff/bw-black-g4.tif", "true_black = yes\n").status, 0);
        RgbOptions options;
        rgb_default_options(&options);
        const Read black = read_all(options, site.path(".xsp"));
        EXPECT_EQ(black.image.colour_model, kBilevel);
        EXPECT_EQ(black.image.pixels_per_scan, 64u);
        EXPECT_EQ(black.scans, source.rows);

        ASSERT_EQ(site.convert("data/tiff/bw-black-g4.tif").status, 0);
        const Read composite = read_all(options, site.path(".xsp"));
        EXPECT_EQ(composite.image.colour_model, kPalette);
        ASSERT_EQ(composite.scans.size(), 23u);
        for (size_t y = 0; y < 23; ++y)
            for (size_t x = 0; x < 64; ++x)
                EXPECT_EQ(composite.scans[y][x], (source.rows[y][x / 8] & (0x80 >> (x % 8))) ? 7 : 0) << x << "," << y;
    }
}

}  // namespace

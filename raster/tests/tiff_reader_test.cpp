// The TIFF reader on files written by ImageMagick, netpbm and tiffcp (pixels from tifftopnm)
// and on files this test writes through libtiff for the cases no tool makes.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "pnm.h"
#include "readers/readers.h"
#include "readers/xtiff.h"
#include "tiff_fixture.h"

namespace {

using namespace raster;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Everything one read_tiff call produced: the header the reader filled, the scans in order, a
// palette copy and what went to standard error.
struct Read {
    RgbImage image;
    Bytes palette;  // a copy: the reader's own goes with it
    std::vector<Bytes> scans;
    std::string err;
};

// Runs a reader through its full sequence: open, then one get_scan per scan, then end. It uses
// default options for path plus any tweak, and captures standard error from before the reader is
// created until after end. Each status is checked with EXPECT, not ASSERT, so a failing step is
// reported and the partly filled result is still returned.
Read read_tiff(const std::string& path, const std::function<void(RgbOptions&)>& tweak = {})
{
    RgbOptions options;
    rgb_default_options(&options);
    options.input_file = path;
    if (tweak) tweak(options);
    Read r;
    rgb_init_image(&r.image);
    testing::internal::CaptureStderr();
    auto reader = tiff_init_input();
    EXPECT_EQ(reader->open(options, r.image), 0);
    for (uint32_t i = 0; i < r.image.scans; ++i) {
        // Each scan buffer starts as 0xA5, so any byte the reader leaves unwritten shows as 0xA5
        // rather than 0.
        Bytes scan(r.image.bytes_per_scan, 0xA5);
        EXPECT_EQ(reader->get_scan(options, r.image, scan.data()), 0);
        r.scans.push_back(scan);
    }
    // The palette is copied as 256 RGB triplets before end runs. The image's pointer is then
    // cleared, so the returned Read holds no pointer into the reader's palette.
    if (r.image.palette) r.palette.assign(r.image.palette, r.image.palette + 3 * 256);
    EXPECT_EQ(reader->end(options, r.image), 0);
    r.image.palette = nullptr;
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

// Opens a file as a conversion would; for the files whose open ends the run.
void open_tiff(const std::string& path)
{
    RgbOptions options;
    rgb_default_options(&options);
    options.input_file = path;
    RgbImage image;
    // The status is not checked and no scan is read; the callers run this inside EXPECT_EXIT and
    // expect open itself to end the process.
    tiff_init_input()->open(options, image);
}

// The scans as a netpbm file shows them: packed bits, grey bytes or RGB triplets.
std::vector<Bytes> as_pnm(const Read& r)
{
    const RgbImage& im = r.image;
    const uint32_t w = im.pixels_per_scan;
    std::vector<Bytes> rows;
    for (const Bytes& s : r.scans) {
        Bytes row;
        // Bilevel scans keep only their packed bytes, (w + 7) / 8 of them; for example 61 pixels
        // give 8.
        if (im.colour_model == kBilevel) {
            row.assign(s.begin(), s.begin() + (w + 7) / 8);
        } else if (im.colour_model == kGrey) {
            row.assign(s.begin(), s.begin() + w);
        } else if (im.colour_model == kPalette) {
            // Each index byte is replaced by its three palette bytes, taken from the copy made
            // before end.
            for (uint32_t i = 0; i < w; ++i) row.insert(row.end(), &r.palette[3 * s[i]], &r.palette[3 * s[i]] + 3);
        } else if (im.scan_layout == kPlanes) {
            for (uint32_t i = 0; i < w; ++i) row.insert(row.end(), {s[i], s[w + i], s[2 * w + i]});
        } else {
            // Interleaved colour keeps 3w bytes; the table expects rgba with 3 samples per pixel,
            // so its scan carries no alpha.
            row.assign(s.begin(), s.begin() + 3 * w);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(TiffReader, ThirdPartyFilesDecodeAsTifftopnm)
{
    struct Row {
        const char* name;
        int model;
        int layout;
        int samples;
    };
    // Interleaved RGBA is expected as 3 samples per pixel and planar RGBA as 4; palettes of 2, 4
    // and 8 bits are all expected to stay palette images.
    const Row rows[] = {
        {"bw-white-none", kBilevel, kOneSample, 1},  {"bw-black-none", kBilevel, kOneSample, 1},
        {"bw-black-g4", kBilevel, kOneSample, 1},    {"bw-white-g3", kBilevel, kOneSample, 1},
        {"bw-white-g4-lsb", kBilevel, kOneSample, 1}, {"bw-white-tiles", kBilevel, kOneSample, 1},
        {"bw-black-tiles", kBilevel, kOneSample, 1}, {"grey-none", kGrey, kOneSample, 1},
        {"grey-lzw", kGrey, kOneSample, 1},          {"grey-white-zip", kGrey, kOneSample, 1},
        {"grey-tiles", kGrey, kOneSample, 1},        {"grey4", kGrey, kOneSample, 1},
        {"grey4-white", kGrey, kOneSample, 1},       {"rgb-lzw", kRgb, kInterleaved, 3},
        {"rgb-separate", kRgb, kPlanes, 3},          {"rgb-separate-tiles", kRgb, kPlanes, 3},
        {"rgb-tiles", kRgb, kInterleaved, 3},        {"rgba", kRgb, kInterleaved, 3},
        {"rgba-separate", kRgb, kPlanes, 4},         {"palette8", kPalette, kOneSample, 1},
        {"palette4", kPalette, kOneSample, 1},       {"palette2", kPalette, kOneSample, 1},
    };
    for (const Row& r : rows) {
        const std::string base = std::string("data/tiff/") + r.name;
        const rtltest::Pnm want = rtltest::read_pnm(base + ".pnm");
        const Read got = read_tiff(base + ".tif");
        EXPECT_EQ(got.image.colour_model, r.model) << r.name;
        EXPECT_EQ(got.image.scan_layout, r.layout) << r.name;
        EXPECT_EQ(got.image.samples_per_pixel, r.samples) << r.name;
        EXPECT_EQ(int(got.image.pixels_per_scan), want.width) << r.name;
        EXPECT_EQ(int(got.image.scans), want.height) << r.name;
        EXPECT_EQ(as_pnm(got), want.rows) << r.name;
        // Searching for WARNING catches any warning the reader writes, whatever its prefix.
        EXPECT_EQ(got.err.find("WARNING"), std::string::npos) << r.name << got.err;
    }
}

TEST(TiffReader, PaddingOfInvertedTiledRowsStaysWhite)
{
    // 61 pixels in four 16-pixel tiles: 8 bytes a row, the last 3 bits and no byte beyond.
    const Read r = read_tiff("data/tiff/bw-black-tiles.tif");
    // 8 = (61 + 7) / 8, so the scan holds exactly the picture's bytes. 61 = 7 * 8 + 5, which
    // leaves the low 3 bits of byte 7 as padding.
    ASSERT_EQ(r.image.bytes_per_scan, 8u);
    // The padding bits must stay 0, which the test's name calls white, even though this fixture is
    // read inverted.
    for (const Bytes& s : r.scans) EXPECT_EQ(s[7] & 0x07, 0);
}

TEST(TiffReader, HeaderLinesOfAConversionRun)
{
    // A conversion run prints each header field to standard error, in this order and with these
    // labels.
    const Read r = read_tiff("data/tiff/bw-black-g4.tif");
    EXPECT_EQ(r.err,
              "%RASTER-I-TIFFDATA Image width          : 61\n"
              "%RASTER-I-TIFFDATA Image length         : 23\n"
              "%RASTER-I-TIFFDATA Rows per strip       : 7\n"
              "%RASTER-I-TIFFDATA Bits per sample      : 1\n"
              "%RASTER-I-TIFFDATA Samples per pixel    : 1\n"
              "%RASTER-I-TIFFDATA Compression scheme   : CCITT Group 4 Fax\n"
              "%RASTER-I-TIFFDATA Color space          : Monochrome, min-is-black\n"
              "%RASTER-I-TIFFDATA Planar configuration : Single image plane\n");
    // With the information option set, the reader prints none of these lines.
    EXPECT_EQ(read_tiff("data/tiff/rgb-separate-tiles.tif", [](RgbOptions& o) { o.information = 1; }).err, "");
    // A tiled file adds a tile width line; this fixture's compression is printed as Unsupported,
    // and its separate planes as Separate image planes.
    const Read tiles = read_tiff("data/tiff/rgb-separate-tiles.tif");
    EXPECT_NE(tiles.err.find("Tile width           : 16\n"), std::string::npos);
    EXPECT_NE(tiles.err.find("Compression scheme   : Unsupported\n"), std::string::npos);
    EXPECT_NE(tiles.err.find("Planar configuration : Separate image planes\n"), std::string::npos);
}

// Fixture for files written during the test. SetUp makes a fresh directory with mkdtemp, and path
// records every name it hands out. TearDown removes those files and then the directory.
class TiffBuilt : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tiffreaderXXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override
    {
        // Only names given out by path are removed; rmdir fails if the directory still holds any
        // other file.
        for (const std::string& f : files_) std::remove(f.c_str());
        rmdir(dir_.c_str());
    }
    std::string path(const std::string& name)
    {
        files_.push_back(dir_ + "/" + name);
        return files_.back();
    }
    std::string dir_;
    std::vector<std::string> files_;
};

// Scales 8-bit levels to libtiff's 16-bit colour map range: v * 257 maps 0 to 0 and 255 to 65535.
std::vector<uint16_t> colormap(std::initializer_list<int> levels)
{
    std::vector<uint16_t> map;
    for (int v : levels) map.push_back(uint16_t(v * 257));
    return map;
}

TEST_F(TiffBuilt, GreyRampPalettesReadAsGreyOrBilevel)
{
    std::vector<uint16_t> ramp8, ramp4, dark4;
    // ramp8 is the identity grey ramp; ramp4 falls from white in steps of 17 (255, 238, ..., 0);
    // dark4 rises only from 0 to 15.
    for (int i = 0; i < 256; ++i) ramp8.push_back(uint16_t(i * 257));
    for (int i = 0; i < 16; ++i) ramp4.push_back(uint16_t((255 - 17 * i) * 257));
    for (int i = 0; i < 16; ++i) dark4.push_back(uint16_t(i * 257));

    tifftest::Spec spec(4, 1, 8, PHOTOMETRIC_PALETTE);
    spec.colormap = ramp8;
    EXPECT_TRUE(tifftest::write_tiff(path("ramp8.tif"), spec, {{0, 7, 200, 255}}));
    Read r = read_tiff(files_.back());
    EXPECT_EQ(r.image.colour_model, kGrey);
    EXPECT_EQ(r.scans[0], Bytes({0, 7, 200, 255}));

    spec.bits = 4;
    spec.colormap = ramp4;  // falling: index 0 is white
    // The two bytes hold four 4-bit indices: 0x01 gives 0 and 1, and 0xF0 gives 15 and 0. Through
    // the falling ramp these read 255, 238, 0, 255.
    EXPECT_TRUE(tifftest::write_tiff(path("ramp4.tif"), spec, {{0x01, 0xF0}}));
    r = read_tiff(files_.back());
    EXPECT_EQ(r.image.colour_model, kGrey);
    EXPECT_EQ(Bytes(r.scans[0].begin(), r.scans[0].begin() + 4), Bytes({255, 238, 0, 255}));

    spec.colormap = dark4;  // 0..15 on a 0..255 scale is no grey ramp: it stays a palette
    EXPECT_TRUE(tifftest::write_tiff(path("dark4.tif"), spec, {{0x01, 0xF0}}));
    r = read_tiff(files_.back());
    ASSERT_EQ(r.image.colour_model, kPalette);
    // As a palette image the scan keeps one index per byte (0, 1, 15, 0), and entry 15's red is
    // 15.
    EXPECT_EQ(Bytes(r.scans[0].begin(), r.scans[0].begin() + 4), Bytes({0, 1, 15, 0}));
    EXPECT_EQ(r.palette[3 * 15], 15);

    spec = tifftest::Spec(10, 1, 1, PHOTOMETRIC_PALETTE);
    spec.colormap = colormap({0, 255});  // index 0 black: inverted so that 1 is black
    // Ten 1-bit pixels fill two bytes. 0xF0 inverts to 0x0F. The second byte holds only two
    // pixels, 01, which become 10 while its six padding bits stay 0, so 0x40 reads as 0x80.
    EXPECT_TRUE(tifftest::write_tiff(path("bw-palette.tif"), spec, {{0xF0, 0x40}}));
    r = read_tiff(files_.back());
    EXPECT_EQ(r.image.colour_model, kBilevel);
    EXPECT_EQ(r.scans[0], Bytes({0x0F, 0x80}));
}

TEST_F(TiffBuilt, MissingPhotometricAndCmyk)
{
    // Photometric -1 leaves the tag out, so the reader warns and reads the three samples as RGB,
    // with the bytes unchanged.
    tifftest::Spec spec(2, 1, 8, -1, 3);
    EXPECT_TRUE(tifftest::write_tiff(path("nophoto.tif"), spec, {{1, 2, 3, 4, 5, 6}}));
    Read r = read_tiff(files_.back());
    EXPECT_EQ(r.image.colour_model, kRgb);
    EXPECT_NE(r.err.find("%RASTER-W-PHOTO PhotometricInterpretation tag not present. Assuming RGB.\n"), std::string::npos);
    EXPECT_EQ(r.scans[0], Bytes({1, 2, 3, 4, 5, 6}));

    // Four SEPARATED samples read as interleaved CMYK, with the bytes passed through unchanged and
    // cmyk_polarity 1.
    spec = tifftest::Spec(1, 1, 8, PHOTOMETRIC_SEPARATED, 4);
    EXPECT_TRUE(tifftest::write_tiff(path("cmyk.tif"), spec, {{9, 8, 7, 6}}));
    r = read_tiff(files_.back());
    EXPECT_EQ(r.image.colour_model, kCmyk);
    EXPECT_EQ(r.image.scan_layout, kInterleaved);
    EXPECT_EQ(r.image.cmyk_polarity, 1);
    EXPECT_EQ(r.scans[0], Bytes({9, 8, 7, 6}));
}

TEST_F(TiffBuilt, RefusedFilesEndTheRunWithStatusOne)
{
    struct Row {
        tifftest::Spec spec;
        const char* message;
    };
    // Each of these specs is refused at open. The process exits with status 1 and this text on
    // standard error; EXPECT_EXIT runs open_tiff in a child process, so the test itself goes on.
    const Row rows[] = {
        {{1, 1, 16, PHOTOMETRIC_MINISBLACK}, "BPS BitsPerSample tag error. 16 not supported for mono or grey images.\n"},
        {{1, 1, 4, PHOTOMETRIC_RGB, 3}, "BPS BitsPerSample tag error. 4 not supported for full colour RGB images.\n"},
        {{1, 1, 8, PHOTOMETRIC_MINISBLACK, 2}, "SPP SamplesPerPixel tag error. 2 not supported for mono or grey images.\n"},
        {{1, 1, 8, PHOTOMETRIC_CIELAB, 3}, "PHOTO PhotometricInterpretation tag error. Photometric tag 8 not recognised.\n"},
    };
    for (const Row& r : rows) {
        // The name includes the number of files handed out so far, so each row writes a new file.
        const std::string file = path("refused" + std::to_string(files_.size()) + ".tif");
        // One row of 16 zero bytes is more than any spec in the table needs; the largest needs 3.
        ASSERT_TRUE(tifftest::write_tiff(file, r.spec, {Bytes(16, 0)}));
        EXPECT_EXIT(open_tiff(file), testing::ExitedWithCode(1), r.message);
    }
    EXPECT_EXIT(open_tiff("data/tiff/ycbcr.tif"), testing::ExitedWithCode(1),
                "%RASTER-E-PHOTO PhotometricInterpretation tag error. YCbCr images not supported.\n\n");
    // A missing file fails inside TIFFOpen itself, and the message shows its path.
    EXPECT_EXIT(open_tiff(dir_ + "/none.tif"), testing::ExitedWithCode(1),
                "%RASTER-E-TIFFOPEN Tiff library open error. File is .*/none.tif.\n");
}

TEST_F(TiffBuilt, MultiPlotFileReadsTheNamedPlot)
{
    const std::string file = path("plots.tif");
    // Three directories hold 10, 20 and 30. With Software set to "KRVA plot server", Plot=2
    // selects the second directory, value 20; with "Other" (the next write), the first directory,
    // value 10, is read.
    ASSERT_TRUE(tifftest::write_plots(file, "KRVA plot server", "Images=3 Plot=2", {10, 20, 30}));
    EXPECT_EQ(read_tiff(file).scans, std::vector<Bytes>({{20, 20}}));
    ASSERT_TRUE(tifftest::write_plots(file, "Other", "Images=3 Plot=2", {10, 20, 30}));
    EXPECT_EQ(read_tiff(file).scans, std::vector<Bytes>({{10, 10}}));
    // Plot=4 names no directory among the three, so open exits.
    ASSERT_TRUE(tifftest::write_plots(file, "KRVA", "Images=3 Plot=4", {10, 20, 30}));
    EXPECT_EXIT(open_tiff(file), testing::ExitedWithCode(1), "File is .*/plots.tif. It holds no plot 4.\n");
}

TEST_F(TiffBuilt, TileBlock)
{
    // 1000 x 1000 grey in 256 x 256 tiles: a 4 x 4 grid; pixel value (x / 4 + y) % 256.
    const std::string file = path("tiled.tif");
    ASSERT_TRUE(tifftest::write_tiled_grey(file, 1000, 1000, 256));
    struct Row {
        int a, b;
        uint32_t width, length, x0, y0;
    };
    // Tiles are counted from 1 along each row of the 4 x 4 grid. Tile 2 is at (256, 0) and tile 7
    // at (512, 256), so {2, 7} in either order covers 512 x 512 from (256, 0). {50, 60} is
    // expected to give corner tile 16, 232 x 232 since 1000 - 768 = 232. {11, 16} gives 488 x 488
    // from (512, 512). {-3, 0} gives tile 1, and {0, 0} the whole image.
    const Row rows[] = {
        {2, 7, 512, 512, 256, 0},    {7, 2, 512, 512, 256, 0},  {50, 60, 232, 232, 768, 768},
        {-3, 0, 256, 256, 0, 0},     {0, 0, 1000, 1000, 0, 0},  {11, 16, 488, 488, 512, 512},
    };
    for (const Row& t : rows) {
        const Read r = read_tiff(file, [&](RgbOptions& o) { o.tiles = {t.a, t.b}; });
        EXPECT_EQ(r.image.pixels_per_scan, t.width) << t.a << "," << t.b;
        ASSERT_EQ(r.image.scans, t.length) << t.a << "," << t.b;
        // Only the four corner pixels of each block are checked, against the writer's formula
        // shifted by the block's origin.
        for (uint32_t y : {0u, t.length - 1})
            for (uint32_t x : {0u, t.width - 1})
                EXPECT_EQ(r.scans[y][x], uint8_t(((t.x0 + x) / 4 + t.y0 + y) % 256)) << t.a << "," << t.b;
    }
}

TEST_F(TiffBuilt, DamagedStripWarnsAndTheRunGoesOn)
{
    // Separate planes whose green strips are PackBits no-ops: they decode to nothing.
    const std::string file = path("damaged.tif");
    fs::copy_file("data/tiff/rgb-separate.tif", file);
    {
        TIFF* tif = TIFFOpen(file.c_str(), "r");
        ASSERT_NE(tif, nullptr);
        // libtiff returns offsets and counts as arrays owned by the handle, so the green strip's
        // values are read before TIFFClose.
        uint64_t *offsets = nullptr, *counts = nullptr;
        ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets));
        ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts));
        // The strip holding row 0 of sample plane 1, which is the green plane.
        const uint32_t green = TIFFComputeStrip(tif, 0, 1);
        const uint64_t at = offsets[green], size = counts[green];
        TIFFClose(tif);
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(at));
        // The file is rewritten in place with the same length, so the strip table still points at
        // the rewritten bytes.
        f << std::string(size_t(size), '\x80');
    }
    const Read r = read_tiff(file);
    // All 17 scans still come back with get_scan status 0, as read_tiff checks; the damage shows
    // only in the messages.
    EXPECT_EQ(r.scans.size(), 17u);
    EXPECT_NE(r.err.find("RASTER-E-YOVTIFFREADSCANLINE, Incomplete scanline buffer.\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("%RASTER-W-GETSCAN Data input read error. Scan line number 0.\n"), std::string::npos);
    EXPECT_NE(r.err.find("%RASTER-W-WARNING PackBitsDecode"), std::string::npos);
    // The red plane is whole.
    const rtltest::Pnm want = rtltest::read_pnm("data/tiff/rgb-separate.pnm");
    EXPECT_EQ(r.scans[0][0], want.rows[0][0]);
}

// Calls the reader's libtiff warning handler the way libtiff would, with a va_list, module
// Fax3Decode2D and the format "%s at line %d"; the variadic lambda builds that va_list.
void warn(const char* text)
{
    auto call = [](const char* format, ...) {
        va_list args;
        va_start(args, format);
        tiff_warning_handler("Fax3Decode2D", format, args);
        va_end(args);
    };
    call("%s at line %d", text, 7);
}

TEST(TiffMessages, PrematureEndsAreShownOnce)
{
    testing::internal::CaptureStderr();
    warn("Premature EOF");
    warn("Premature EOF");
    warn("Premature EOL");
    warn("Premature EOL");
    warn("Bad code word");
    warn("Bad code word");
    // Messages beginning Premature EOF or Premature EOL print only once each; Bad code word prints
    // every time it is sent.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%RASTER-W-WARNING Fax3Decode2D Premature EOF at line 7\n"
              "%RASTER-W-WARNING Fax3Decode2D Premature EOL at line 7\n"
              "%RASTER-W-WARNING Fax3Decode2D Bad code word at line 7\n"
              "%RASTER-W-WARNING Fax3Decode2D Bad code word at line 7\n");
    // A long message is cut, never overrun.
    testing::internal::CaptureStderr();
    warn(std::string(1000, 'x').c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr().size(), std::string("%RASTER-W-WARNING Fax3Decode2D \n").size() + 255);
}

TEST_F(TiffBuilt, PrivateTagsAreKnownSetAndPrinted)
{
    const std::string file = path("hmr.tif");
    // XTIFFOpen opens with the HMR private tags registered, so TIFFSetField and TIFFGetField
    // accept them; the histogram is passed as a pointer to 256 counts.
    TIFF* tif = XTIFFOpen(file.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    ASSERT_TRUE(tifftest::set_basic_tags(tif, {1, 1, 8, PHOTOMETRIC_MINISBLACK}));
    std::vector<uint32_t> histogram(256, 3);
    EXPECT_TRUE(TIFFSetField(tif, kHmrVersion, uint32_t(7)));
    EXPECT_TRUE(TIFFSetField(tif, kXOrigin, 12.5));
    EXPECT_TRUE(TIFFSetField(tif, kImageCoordinateSystem, "UTM"));
    EXPECT_TRUE(TIFFSetField(tif, kHistogram, histogram.data()));
    uint8_t pixel = 0;
    ASSERT_EQ(TIFFWriteScanline(tif, &pixel, 0, 0), 1);
    XTIFFClose(tif);

    tif = XTIFFOpen(file.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t version = 0;
    double origin = 0;
    // TIFFGetField sets this to an array held by the open handle, so it is checked before
    // XTIFFClose.
    uint32_t* stored = nullptr;
    EXPECT_TRUE(TIFFGetField(tif, kHmrVersion, &version));
    EXPECT_TRUE(TIFFGetField(tif, kXOrigin, &origin));
    EXPECT_TRUE(TIFFGetField(tif, kHistogram, &stored));
    EXPECT_EQ(version, 7u);
    EXPECT_EQ(origin, 12.5);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored[255], 3u);
    char* printed = nullptr;
    size_t size = 0;
    // open_memstream collects TIFFPrintDirectory's output in a growing buffer; fclose sets printed
    // and size to the final text, which is then released with free.
    FILE* out = open_memstream(&printed, &size);
    TIFFPrintDirectory(tif, out, 0);
    std::fclose(out);
    const std::string text(printed, size);
    free(printed);
    XTIFFClose(tif);
    // The private tags print under their own heading, in this order, and the histogram shows only
    // as present.
    EXPECT_NE(text.find("--HMR Extended Tags--\n  HMR Version:  7\n  Image Coordinate System: \"UTM\"\n"
                        "  X Origin:  12.5\n  Histogram:(present)\n"),
              std::string::npos)
        << text;
}

}  // namespace

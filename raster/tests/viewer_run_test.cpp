// The raster program's main over the viewer build (raster_viewer_run): conversions through that
// build's identification, format table, pass builder and TIFF writer, checked on the pixels of
// the TIFF it writes as libtiff reads them back.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pnm.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"

namespace {

using Rgb = std::vector<uint8_t>;  // R, G, B of every pixel, row after row

Rgb rgb_of(const rtltest::Pnm& pnm)
{
    Rgb rgb;
    for (const std::vector<uint8_t>& row : pnm.rows) {
        for (int x = 0; x < pnm.width; ++x) {
            if (pnm.kind == '6') {
                rgb.insert(rgb.end(), row.begin() + 3 * x, row.begin() + 3 * x + 3);
            } else {
                const bool black = pnm.kind == '4' && ((row[size_t(x) / 8] >> (7 - x % 8)) & 1);
                const uint8_t v = pnm.kind == '4' ? (black ? 0 : 255) : row[size_t(x)];
                rgb.insert(rgb.end(), {v, v, v});
            }
        }
    }
    return rgb;
}

// Whatever its kind, the TIFF's pixels through libtiff's RGBA interface, top row first.
Rgb rgb_of_tiff(const std::string& path, uint32_t* width, uint32_t* length)
{
    Rgb rgb;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(tif, nullptr) << path;
    if (!tif) return rgb;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, length);
    std::vector<uint32_t> abgr(size_t(*width) * *length);
    EXPECT_TRUE(TIFFReadRGBAImageOriented(tif, *width, *length, abgr.data(), ORIENTATION_TOPLEFT, 0));
    TIFFClose(tif);
    for (uint32_t p : abgr) rgb.insert(rgb.end(), {uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)), uint8_t(TIFFGetB(p))});
    return rgb;
}

// One row per reader of the viewer build that a conversion should reach.
const rowcheck::FileCase kRunCases[] = {
    {"data/tiff/bw-white-g4-lsb.tif", "data/tiff/bw-white-g4-lsb.pnm"},
    {"data/tiff/grey-lzw.tif", "data/tiff/grey-lzw.pnm"},
    {"data/tiff/palette8.tif", "data/tiff/palette8.pnm"},
    {"data/tiff/rgb-separate.tif", "data/tiff/rgb-separate.pnm"},
    {"data/jpeg-rgb.jpg", "data/jpeg-rgb.ppm"},
    {"data/g4-varied.cal", "data/g4-varied.pbm"},
};

class ViewerRun : public testing::TestWithParam<rowcheck::FileCase> {};

TEST_P(ViewerRun, TiffOutputHoldsTheSourcePixels)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string source = std::filesystem::absolute(GetParam().file);
    const std::string out = dir.path() + "out.tif";
    const std::string par = dir.write("request.par", "metafile = " + source +
                                                         "\noutput_format = tiff\ngamma_value = 1.0\n"
                                                         "output_filename = " + out + "\n");
    const RunResult run = run_raster(dir, {par}, kViewerRunProgram);
    ASSERT_EQ(run.status, 0) << run.messages;
    const rtltest::Pnm expected = rtltest::read_pnm(GetParam().expected);
    uint32_t width = 0, length = 0;
    const Rgb pixels = rgb_of_tiff(out, &width, &length);
    EXPECT_EQ(width, uint32_t(expected.width));
    EXPECT_EQ(length, uint32_t(expected.height));
    EXPECT_TRUE(pixels == rgb_of(expected)) << run.messages;
}

INSTANTIATE_TEST_SUITE_P(Files, ViewerRun, testing::ValuesIn(kRunCases), rowcheck::case_name);

TEST(ViewerRun, InformationRunPrintsTheImageLine)
{
    ScratchDir dir;
    const RunResult run = run_raster(dir, {"data/tiff/rgb-lzw.tif", "-i"}, kViewerRunProgram);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.messages.find("%RASTER-I-IMAGE Raster format : tiff, Size : 17 x 29 pixels.\n"), std::string::npos)
        << run.messages;
}

}  // namespace

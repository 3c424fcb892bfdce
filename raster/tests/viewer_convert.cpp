#include "viewer_convert.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <filesystem>

#include "raster_run.h"
#include "scratch_dir.h"

namespace viewertest {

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

void expect_tiff_conversion(const std::string& file, const rtltest::Pnm& expected, const std::string& keywords)
{
    SCOPED_TRACE(file);
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string source = std::filesystem::absolute(file);
    const std::string out = dir.path() + "out.tif";
    const std::string par = dir.write("request.par", "metafile = " + source +
                                                         "\noutput_format = tiff\ngamma_value = 1.0\n"
                                                         "output_filename = " + out + "\n" + keywords);
    const RunResult run = run_raster(dir, {par}, kViewerRunProgram);
    ASSERT_EQ(run.status, 0) << run.messages;
    uint32_t width = 0, length = 0;
    const Rgb pixels = rgb_of_tiff(out, &width, &length);
    EXPECT_EQ(width, uint32_t(expected.width));
    EXPECT_EQ(length, uint32_t(expected.height));
    EXPECT_TRUE(pixels == rgb_of(expected)) << run.messages;
}

}  // namespace viewertest

/*
 * Brings a netpbm image and a TIFF to the same RGB layout, three bytes per pixel row after row, so
 * that a conversion's output can be compared pixel for pixel. A P6 image is copied as it is, a
 * bitmap's bits and a greymap's bytes become equal triplets, and a TIFF of any kind is read
 * through libtiff's RGBA reader. expect_tiff_conversion runs the conversion with YDNWRK set to a
 * scratch directory, then checks the status, the dimensions, the pixels and, when asked, the bits
 * per sample of the out.tif it finds there.
 */
#include "viewer_convert.h"

#include <gtest/gtest.h>
#include <tiffio.h>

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
                // In a bitmap, pixel x is bit 7 - x % 8 of byte x / 8, most significant bit first;
                // for x = 9 that is byte 1, bit 6. A set bit is black and becomes 0.
                const bool black = pnm.kind == '4' && ((row[size_t(x) / 8] >> (7 - x % 8)) & 1);
                // Any kind other than '6' and '4' is read as one grey byte per pixel.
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
    // ORIENTATION_TOPLEFT puts the top row first, matching the row order of rgb_of. The alpha byte
    // of each packed value is dropped below.
    EXPECT_TRUE(TIFFReadRGBAImageOriented(tif, *width, *length, abgr.data(), ORIENTATION_TOPLEFT, 0));
    TIFFClose(tif);
    for (uint32_t p : abgr) rgb.insert(rgb.end(), {uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)), uint8_t(TIFFGetB(p))});
    return rgb;
}

namespace {

// Returns 0 when the file cannot be opened or carries no bits-per-sample tag.
uint16_t bits_per_sample(const std::string& tiff)
{
    uint16_t bits = 0;
    if (TIFF* tif = TIFFOpen(tiff.c_str(), "r")) {
        TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFClose(tif);
    }
    return bits;
}

}  // namespace

void expect_tiff_conversion(const std::string& file, const rtltest::Pnm& expected, const std::string& keywords,
                            int bits)
{
    SCOPED_TRACE(file);
    ScratchDir dir;
    // The conversion runs with YDNWRK naming the scratch directory for as long as this scope
    // lasts.
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const RunResult run = convert_to_tiff(dir, file, keywords);
    ASSERT_EQ(run.status, 0) << run.messages;
    uint32_t width = 0, length = 0;
    const Rgb pixels = rgb_of_tiff(dir.path() + "out.tif", &width, &length);
    EXPECT_EQ(width, uint32_t(expected.width));
    EXPECT_EQ(length, uint32_t(expected.height));
    // A mismatch reports the run's messages instead of printing both pixel arrays.
    EXPECT_TRUE(pixels == rgb_of(expected)) << run.messages;
    if (bits) {
        EXPECT_EQ(bits_per_sample(dir.path() + "out.tif"), bits);
    }
}

}  // namespace viewertest

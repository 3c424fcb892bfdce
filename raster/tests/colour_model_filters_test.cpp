// Conversions to RGB: palette indices, grey with a translucency plane, and CMYK.
#include <gtest/gtest.h>

#include <array>

#include "filter_harness.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

// 256 RGB triples in 768 bytes; only entries 0 to 2 are set, the rest stay zero.
std::array<uint8_t, 768> test_palette()
{
    std::array<uint8_t, 768> p{};
    const uint8_t entries[3][3] = {{1, 2, 3}, {40, 50, 60}, {255, 128, 0}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) p[3 * i + c] = entries[i][c];
    return p;
}

TEST(PaletteFilters, PlanesOrInterleavedFromThePalette)
{
    const auto palette = test_palette();
    RgbOptions options = default_options();
    // One scan of the three indices 2, 0 and 1.
    const Input in{palette_image(3, 1, palette.data()), {{2, 0, 1}}, {}};

    const Captured planes = run_pass(options, in, {&paltorgb_filter});
    // Three planes: reds of indices 2, 0, 1 are 255, 1, 40, then the greens 128, 2, 50 and the
    // blues 0, 3, 60.
    EXPECT_EQ(planes.scans.at(0), (Bytes{255, 1, 40, 128, 2, 50, 0, 3, 60}));
    EXPECT_EQ(planes.image.colour_model, kRgb);
    EXPECT_EQ(planes.image.scan_layout, kPlanes);
    EXPECT_EQ(planes.image.samples_per_pixel, 3);
    EXPECT_EQ(planes.image.bytes_per_scan, 9u);
    EXPECT_EQ(planes.image.palette, nullptr);

    const Captured pixels = run_pass(options, in, {&paltopix_filter});
    // The same colours interleaved, one triple per pixel.
    EXPECT_EQ(pixels.scans.at(0), (Bytes{255, 128, 0, 1, 2, 3, 40, 50, 60}));
    EXPECT_EQ(pixels.image.scan_layout, kInterleaved);
    EXPECT_EQ(pixels.image.bytes_per_scan, 9u);
}

TEST(PaletteFilters, TranslucencyTableAddsAFourthPlane)
{
    const auto palette = test_palette();
    RgbOptions options = default_options();
    // Every other entry of the table stays 0.
    options.translucency = std::make_unique<std::array<uint8_t, 256>>();
    (*options.translucency)[1] = 50;
    (*options.translucency)[100] = 75;

    const Captured pal = run_pass(options, {palette_image(2, 1, palette.data()), {{1, 0}}, {}}, {&paltorgb_filter});
    // For indices 1 and 0: reds 40, 1, greens 50, 2, blues 60, 3, then a fourth plane from the
    // table, 50 for index 1 and 0 for index 0.
    EXPECT_EQ(pal.scans.at(0), (Bytes{40, 1, 50, 2, 60, 3, 50, 0}));
    EXPECT_EQ(pal.image.samples_per_pixel, 4);
    EXPECT_EQ(pal.image.bytes_per_scan, 8u);

    const Captured grey = run_pass(options, {grey_image(2, 1), {{100, 7}}, {}}, {&greyadda_filter});
    // Each grey is repeated in three planes and its value looks up the table: 100 gives 75, 7
    // gives 0.
    EXPECT_EQ(grey.scans.at(0), (Bytes{100, 7, 100, 7, 100, 7, 75, 0}));
    EXPECT_EQ(grey.image.colour_model, kRgb);
    EXPECT_EQ(grey.image.samples_per_pixel, 4);
}

RgbImage cmyk_image(uint32_t width, int layout, uint8_t polarity)
{
    RgbImage image = rgb_image(width, 1);
    image.samples_per_pixel = 4;
    image.colour_model = kCmyk;
    image.scan_layout = layout;
    image.bytes_per_scan = 4 * width;
    // The third case shows that polarity 0 with bytes stored as 255 minus the ink gives the same
    // RGB as polarity 1 with ink amounts.
    image.cmyk_polarity = polarity;
    return image;
}

TEST(CmykFilters, InkAmountsAddBlackAndLimitAt255)
{
    // Pixels (C, M, Y, K): none; full cyan; (100, 50, 0, 30) -> 255 - (130, 80, 30);
    // (200, 100, 0, 100) -> 255 - (255, 200, 100).
    const Bytes interleaved = {0, 0, 0, 0, 255, 0, 0, 0, 100, 50, 0, 30, 200, 100, 0, 100};
    // The same four pixels as planes: cyan 0, 255, 100, 200, then the magenta, yellow and black
    // planes.
    const Bytes planes = {0, 255, 100, 200, 0, 0, 50, 100, 0, 0, 0, 0, 0, 0, 30, 100};
    Bytes inverted = interleaved;
    for (uint8_t& b : inverted) b = uint8_t(255 - b);
    // Red plane worked out: pixel 3 has C 100 and K 30, so 255 - 130 = 125; pixel 4 has 200 + 100,
    // limited to 255, so 0.
    const Bytes rgb_planes = {255, 0, 125, 0, 255, 255, 175, 55, 255, 255, 225, 155};
    const Bytes rgb_pixels = {255, 255, 255, 0, 255, 255, 125, 175, 225, 0, 55, 155};

    struct Case {
        const char* name;
        RgbImage image;
        Bytes scan;
    };
    const Case cases[] = {
        {"interleaved inks", cmyk_image(4, kInterleaved, 1), interleaved},
        {"planes of inks", cmyk_image(4, kPlanes, 1), planes},
        {"interleaved, stored inverted", cmyk_image(4, kInterleaved, 0), inverted},
    };
    RgbOptions options = default_options();
    for (const Case& c : cases) {
        const Captured to_planes = run_pass(options, {c.image, {c.scan}, {}}, {&cmyktorgb_filter});
        EXPECT_EQ(to_planes.scans.at(0), rgb_planes) << c.name;
        EXPECT_EQ(to_planes.image.scan_layout, kPlanes);
        EXPECT_EQ(to_planes.image.samples_per_pixel, 3);
        EXPECT_EQ(to_planes.image.bytes_per_scan, 12u);
        // The second filter must give the same values as interleaved triples.
        const Captured to_pixels = run_pass(options, {c.image, {c.scan}, {}}, {&cmyktorgb2_filter});
        EXPECT_EQ(to_pixels.scans.at(0), rgb_pixels) << c.name;
        EXPECT_EQ(to_pixels.image.scan_layout, kInterleaved);
    }
}

}  // namespace
}  // namespace raster::test

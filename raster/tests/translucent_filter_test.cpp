// Translucency: a screen pattern of transparent (white) pixels by percentage, with its mask.
#include <gtest/gtest.h>

#include "filter_harness.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

// RGB plus a percentage plane, every pixel of colour (10, 20, 30).
RgbImage rgba_image(uint32_t width, uint32_t scans)
{
    RgbImage image = rgb_image(width, scans);
    image.samples_per_pixel = 4;
    image.bytes_per_scan = 4 * width;
    return image;
}

Bytes rgba_scan(uint32_t width, uint8_t percent)
{
    Bytes scan;
    for (uint8_t v : {10, 20, 30, int(percent)}) scan.insert(scan.end(), width, v);
    return scan;
}

TEST(TranslucentFilter, ScreenRowsAndMasksByPercentage)
{
    struct Case {
        uint8_t percent;
        Bytes masks;  // first mask byte of rows 0 to 3 (1 = transparent)
    };
    const Case cases[] = {
        {0, {0x00, 0x00, 0x00, 0x00}},
        {24, {0x00, 0x00, 0x00, 0x00}},
        {25, {0x11, 0x22, 0x44, 0x88}},
        {50, {0x55, 0xaa, 0x55, 0xaa}},  // a checkerboard moving one pixel a row
        {99, {0x77, 0xee, 0xdd, 0xbb}},
        {100, {0xff, 0xff, 0xff, 0xff}},
        {200, {0xff, 0xff, 0xff, 0xff}},  // beyond 100 counts as 100
    };
    RgbOptions options = default_options();
    for (const Case& c : cases) {
        const uint32_t w = 10;
        const std::vector<Bytes> scans(4, rgba_scan(w, c.percent));
        const Captured out = run_pass(options, {rgba_image(w, 4), scans, {}}, {&translucent_filter});
        ASSERT_EQ(out.scans.size(), 4u);
        for (size_t r = 0; r < 4; ++r) {
            const uint8_t mask = c.masks[r];
            // Pixels 8 and 9 repeat pixels 0 and 1 of the pattern; bits after pixel 9 are set.
            const uint8_t second = uint8_t((mask & 0xc0) | 0x3f);
            EXPECT_EQ(out.aux[r], (Bytes{mask, second})) << int(c.percent) << "% row " << r;
            Bytes expected;
            for (uint8_t v : {10, 20, 30})
                for (uint32_t x = 0; x < w; ++x) {
                    const uint8_t bit = uint8_t(0x80 >> (x % 8));
                    expected.push_back(((x < 8 ? mask : second) & bit) ? 255 : v);
                }
            EXPECT_EQ(out.scans[r], expected) << int(c.percent) << "% row " << r;
        }
    }
}

TEST(TranslucentFilter, DropsThePercentagePlane)
{
    RgbOptions options = default_options();
    const Captured out = run_pass(options, {rgba_image(3, 1), {rgba_scan(3, 0)}, {}}, {&translucent_filter});
    EXPECT_EQ(out.image.samples_per_pixel, 3);
    EXPECT_EQ(out.image.bytes_per_scan, 9u);
    EXPECT_EQ(out.image.aux_size, 1u);
    EXPECT_EQ(out.scans.at(0), (Bytes{10, 10, 10, 20, 20, 20, 30, 30, 30}));
    EXPECT_EQ(out.aux.at(0), Bytes{0x1f});
}

}  // namespace
}  // namespace raster::test

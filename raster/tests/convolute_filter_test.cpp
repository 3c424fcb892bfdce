// Sharpening: a 3 x 3 kernel over a window of three scans, first and last scan unchanged.
#include <gtest/gtest.h>

#include "filter_harness.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

// Three grey scans of four pixels. Only the middle one is changed, and only at its inner pixels 1
// and 2, the ones with all four neighbours.
const Bytes kRow0 = {10, 20, 30, 40};
const Bytes kRow1 = {50, 90, 60, 80};
const Bytes kRow2 = {90, 100, 110, 120};

// Runs a single pass with only the convolution filter, passing it a record whose value sets the
// strength of the kernel.
Captured sharpen(double value, const RgbImage& image, const std::vector<Bytes>& scans)
{
    RgbOptions options = default_options();
    RgbConvolution record;
    record.value = value;
    return run_pass(options, {image, scans, {}}, {&convolute_filter}, &record);
}

TEST(ConvoluteFilter, ThreeScansGiveFirstConvolvedSecondAndThird)
{
    struct Case {
        double value;
        Bytes middle;
    };
    const Case cases[] = {
        // v = 1, sum 1: 5 x 90 - (20 + 100 + 50 + 60) = 220; 5 x 60 - (30 + 110 + 90 + 80) = -10.
        {1.0, {50, 220, 0, 80}},
        // v = 0.5, sum 3: (450 - 115) / 3 = 111.7; (300 - 155) / 3 = 48.3.
        {0.5, {50, 111, 48, 80}},
    };
    for (const Case& c : cases) {
        const Captured out = sharpen(c.value, grey_image(4, 3), {kRow0, kRow1, kRow2});
        EXPECT_EQ(out.scans, (std::vector<Bytes>{kRow0, c.middle, kRow2})) << c.value;
        // The output is expected in planes even though the input is grey.
        EXPECT_EQ(out.image.scan_layout, kPlanes);
    }
}

TEST(ConvoluteFilter, EachRgbPlaneOnItsOwn)
{
    // Planes of two pixels' neighbours: only pixel 1 of each three-pixel plane is convolved.
    const Bytes a = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Only the inner pixel of each plane has four neighbours, all zero here: 5 x 10 = 50, 5 x 20 =
    // 100 and 5 x 30 = 150.
    const Bytes b = {0, 10, 0, 0, 20, 0, 0, 30, 0};
    const Captured out = sharpen(1.0, rgb_image(3, 3), {a, b, a});
    EXPECT_EQ(out.scans.at(1), (Bytes{0, 50, 0, 0, 100, 0, 0, 150, 0}));
}

// Equal neighbours leave a pixel unchanged at any value, and 255 is kept without overflowing.
TEST(ConvoluteFilter, FlatWhiteStaysWhite)
{
    const Bytes white(4, 255);
    const Captured out = sharpen(0.3, grey_image(4, 3), {white, white, white});
    EXPECT_EQ(out.scans.at(1), white);
}

// With fewer than three scans nothing is convolved and exactly the declared count is emitted. With
// four, scans 1 and 2 each use their own window and the last scan is passed through.
TEST(ConvoluteFilter, EmitsAsManyScansAsTheImageDeclares)
{
    const Captured one = sharpen(1.0, grey_image(4, 1), {kRow0});
    EXPECT_EQ(one.scans, std::vector<Bytes>{kRow0});
    const Captured two = sharpen(1.0, grey_image(4, 2), {kRow0, kRow1});
    EXPECT_EQ(two.scans, (std::vector<Bytes>{kRow0, kRow1}));
    const Captured four = sharpen(1.0, grey_image(4, 4), {kRow0, kRow1, kRow2, kRow0});
    ASSERT_EQ(four.scans.size(), 4u);
    EXPECT_EQ(four.scans[0], kRow0);
    EXPECT_EQ(four.scans[1], (Bytes{50, 220, 0, 80}));
    // 5 x 100 - (90 + 20 + 90 + 110) = 190; 5 x 110 - (60 + 30 + 100 + 120) = 240.
    EXPECT_EQ(four.scans[2], (Bytes{90, 190, 240, 120}));
    EXPECT_EQ(four.scans[3], kRow0);
}

}  // namespace
}  // namespace raster::test

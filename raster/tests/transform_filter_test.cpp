// The colour transform: saturation, channel scales, brightness and contrast.
#include <gtest/gtest.h>

#include "filter_harness.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

struct TransformCase {
    const char* name;
    void (*setup)(RgbOptions&);
    Bytes rgb;       // three planes of the input
    Bytes expected;  // the output planes (one for grey)
};

TEST(TransformFilter, HandWorkedPixels)
{
    const TransformCase cases[] = {
        // Neutral settings leave every value, white above all, as it is.
        {"defaults", [](RgbOptions&) {}, {255, 0, 1, 255, 128, 254, 255, 7, 200},
         {255, 0, 1, 255, 128, 254, 255, 7, 200}},
        // Saturation 0: R = 0.3086 r + 0.6094 g + 0.082 b, truncated: 78.69, 155.40, 20.91.
        {"saturation 0", [](RgbOptions& o) { o.saturation = 0.0; }, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
         {78, 155, 20, 255}},
        // Weights of 0.75 saturation whose sum for white is a hair below 255 in doubles.
        {"saturation 0.75 white", [](RgbOptions& o) { o.saturation = 0.75; }, {255, 255, 255}, {255, 255, 255}},
        {"rgb_scale 0.5 1 2", [](RgbOptions& o) { o.rgb_scale = {0.5, 1.0, 2.0}; }, {100, 100, 200}, {50, 100, 255}},
        // Brightness 75: offset 75 x 2.56 - 128 = 64; 25: -64.
        {"brightness 75", [](RgbOptions& o) { o.brightness = 75.0; }, {100, 200, 250}, {164, 255, 255}},
        {"brightness 25", [](RgbOptions& o) { o.brightness = 25.0; }, {10, 100, 64}, {0, 36, 0}},
        // Contrast 75: tan 67.5 degrees = 2.41421; 100: the angle is held at 89.5, tan 114.59.
        {"contrast 75", [](RgbOptions& o) { o.contrast = 75.0; }, {100, 50, 106}, {241, 120, 255}},
        {"contrast 100", [](RgbOptions& o) { o.contrast = 100.0; }, {1, 3, 0}, {114, 255, 0}},
        // Contrast acts before brightness: 50 x 2.41421 + (60 x 2.56 - 128 = 25.6) = 146.31.
        {"contrast 75, brightness 60", [](RgbOptions& o) { o.contrast = 75.0; o.brightness = 60.0; }, {50, 0, 100},
         {146, 25, 255}},
        // Saturation acts after the offset: grey of (0, 0, 0) + 64 is 64 in every weight sum.
        {"saturation 0, brightness 75", [](RgbOptions& o) { o.saturation = 0.0; o.brightness = 75.0; }, {0, 0, 0},
         {64}},
    };
    for (const TransformCase& c : cases) {
        RgbOptions options = default_options();
        c.setup(options);
        const uint32_t w = uint32_t(c.rgb.size() / 3);
        const Captured out = run_pass(options, {rgb_image(w, 1), {c.rgb}, {}}, {&transform_rgb_filter});
        EXPECT_EQ(out.scans.at(0), c.expected) << c.name;
    }
}

// Factors near the largest doubles would sum infinities of opposite signs: they give what
// large factors whose products a double holds give, the limit of the transform, where each
// channel away from the pixel's luminance goes to its end.
TEST(TransformFilter, LargestFactorsGiveTheLimitOfLargeOnes)
{
    // Red, a warm colour and a green.
    const Bytes rgb = {255, 200, 10, 0, 100, 200, 0, 50, 30};
    const auto transform = [&](double saturation, double scale) {
        RgbOptions options = default_options();
        options.saturation = saturation;
        options.rgb_scale = {scale, scale, scale};
        return run_pass(options, {rgb_image(3, 1), {rgb}, {}}, {&transform_rgb_filter}).scans.at(0);
    };
    const Bytes saturated = {255, 255, 0, 0, 0, 255, 0, 0, 0};
    EXPECT_EQ(transform(1e308, 1), saturated);
    EXPECT_EQ(transform(1e300, 1), saturated);
    EXPECT_EQ(transform(-1e308, 1), (Bytes{0, 0, 255, 255, 255, 0, 255, 255, 255}));
    EXPECT_EQ(transform(1e308, 1e308), saturated);
    EXPECT_EQ(transform(1e150, 1e150), saturated);
    EXPECT_EQ(transform(1e308, -1e308), transform(1e150, -1e150));
    EXPECT_EQ(transform(5e-324, 1e308), transform(1e-300, 1e300));
    // Greys have no hue to saturate: the weights' doubles sum a hair above 1, and at such
    // saturations that hair alone decides them, as it does whenever a double holds the sums.
    RgbOptions options = default_options();
    options.saturation = 1e308;
    options.rgb_scale = {1e308, -1e308, 1e308};
    const Bytes grey = run_pass(options, {rgb_image(3, 1), {{255, 128, 0, 255, 128, 0, 255, 128, 0}}, {}},
                                {&transform_rgb_filter})
                           .scans.at(0);
    EXPECT_EQ(grey, (Bytes{0, 0, 0, 255, 255, 0, 0, 0, 0}));
}

TEST(TransformFilter, SaturationZeroMakesGreyImage)
{
    RgbOptions options = default_options();
    options.saturation = 0.0;
    const Captured out = run_pass(options, {rgb_image(2, 1), {{255, 0, 0, 0, 0, 255}}, {}}, {&transform_rgb_filter});
    EXPECT_EQ(out.image.colour_model, kGrey);
    EXPECT_EQ(out.image.samples_per_pixel, 1);
    EXPECT_EQ(out.image.scan_layout, kOneSample);
    EXPECT_EQ(out.image.bytes_per_scan, 2u);
    EXPECT_EQ(out.scans.at(0), (Bytes{78, 20}));
}

TEST(TransformFilter, GreyInputCountsAsEqualChannels)
{
    RgbOptions options = default_options();
    options.brightness = 75.0;
    options.rgb_scale = {0.5, 1.0, 1.0};  // a grey output keeps only red
    const Captured out = run_pass(options, {grey_image(3, 1), {{0, 100, 255}}, {}}, {&transform_rgb_filter});
    EXPECT_EQ(out.image.colour_model, kGrey);
    EXPECT_EQ(out.scans.at(0), (Bytes{32, 82, 159}));
}

}  // namespace
}  // namespace raster::test

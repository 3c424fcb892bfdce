// Table filters: gamma, per-channel minimum and maximum, maximum colour, monochrome levels
// and inversion, with values worked out by hand.
#include <gtest/gtest.h>

#include "filter_harness.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

// One table filter with its option setup, one input plane and the plane expected back; grey false
// skips the run on a grey scan.
struct ToneCase {
    const char* name;
    const RgbFilter* filter;
    void (*setup)(RgbOptions&);
    Bytes in;   // one plane
    Bytes out;  // its expected values
    bool grey = true;  // also run on a grey scan
};

// Each case runs on an RGB scan whose three planes repeat it, and on a grey scan.
TEST(ToneFilters, TablesOnGreyAndEveryRgbPlane)
{
    const ToneCase cases[] = {
        // (i / 255)^(1 / 2) x 255 + 0.5: 1 -> sqrt(255) = 15.97, 64 -> sqrt(16320) = 127.75.
        {"gamma 2", &gamma_filter, [](RgbOptions& o) { o.gamma = 2.0; },
         {0, 1, 64, 128, 200, 255}, {0, 16, 128, 181, 226, 255}},
        // 64: exp(ln(64 / 255) / 2.76) x 255 = 154.5.
        {"gamma 2.76", &gamma_filter, [](RgbOptions& o) { o.gamma = 2.76; },
         {0, 1, 64, 128, 200, 255}, {0, 34, 155, 199, 234, 255}},
        // 255 - ((255 - i) / 255 x 200 + 0.5): 128 -> 255 - 100.1.
        {"max_color 200", &max_color_filter, [](RgbOptions& o) { o.max_colour = 200; },
         {0, 1, 128, 254, 255}, {55, 56, 155, 254, 255}},
        {"invert", &invert_filter, [](RgbOptions&) {}, {0, 1, 128, 254, 255}, {255, 254, 127, 1, 0}, false},
    };
    for (const ToneCase& c : cases) {
        // One pixel per input value, so the scan width is the length of the plane.
        const uint32_t w = uint32_t(c.in.size());
        RgbOptions options = default_options();
        c.setup(options);
        if (c.grey) {
            const Captured grey = run_pass(options, {grey_image(w, 1), {c.in}, {}}, {c.filter});
            EXPECT_EQ(grey.scans.at(0), c.out) << c.name;
        }

        // Starts from one copy and appends two more, giving three identical planes. Six values
        // become an 18-byte scan laid out red, green, blue.
        Bytes planes = c.in, expected = c.out;
        for (int p = 0; p < 2; ++p) {
            planes.insert(planes.end(), c.in.begin(), c.in.end());
            expected.insert(expected.end(), c.out.begin(), c.out.end());
        }
        const Captured rgb = run_pass(options, {rgb_image(w, 1), {planes}, {}}, {c.filter});
        EXPECT_EQ(rgb.scans.at(0), expected) << c.name;
    }
}

TEST(ToneFilters, MinmaxStretchesEachChannelByItsOwnTable)
{
    RgbOptions options = default_options();
    // rgbmin 10 and rgbmax 200 on red only: scale 255 / 190, offset 10 x scale.
    options.channel_scale = {255.0 / 190.0, 1.0, 1.0};
    options.channel_offset = {10.0 * 255.0 / 190.0, 0.0, 0.0};
    // Traced through red: 10 gives 13.42 - 13.42 + 0.5, which is 0; 11 gives 1.84, which is 1; 200
    // gives 255.5, which is 255; 0 falls below range and 255 above it, and they read back as 0 and
    // 255.
    const Bytes plane = {0, 10, 11, 100, 199, 200, 255};
    Bytes scan;
    for (int p = 0; p < 3; ++p) scan.insert(scan.end(), plane.begin(), plane.end());
    const Captured out = run_pass(options, {rgb_image(7, 1), {scan}, {}}, {&minmax_filter});
    // 100 x 1.3421 - 13.421 + 0.5 = 121.29.
    const Bytes red = {0, 0, 1, 121, 254, 255, 255};
    // The stretched red plane followed by the untouched green and blue planes.
    Bytes expected = red;
    expected.insert(expected.end(), plane.begin(), plane.end());
    expected.insert(expected.end(), plane.begin(), plane.end());
    EXPECT_EQ(out.scans.at(0), expected);
}

TEST(ToneFilters, MonoMinmaxMapsBlackToMinimumAndEverythingElseToMaximum)
{
    RgbOptions options = default_options();
    options.mono_min = 30;
    options.mono_max = 200;
    // Only 0 counts as black and becomes mono_min 30; 255 and 7 both become mono_max 200.
    const Captured out = run_pass(options, {grey_image(4, 1), {{0, 255, 7, 0}}, {}}, {&monominmax_filter});
    EXPECT_EQ(out.scans.at(0), (Bytes{30, 200, 200, 30}));
}

// Hands each scan on twice as the same buffer, as the scaling filters repeat scans.
class Twice final : public RgbFilterState {
public:
    // Puts the same buffer in both slots; slots_ is a member because emitted.scans keeps pointing
    // at it after this call returns.
    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        slots_[0] = slots_[1] = scan;
        emitted.scans = slots_;
        emitted.count = 2;
        return 0;
    }

private:
    uint8_t* slots_[2];
};

const RgbFilter twice_filter = {"twice", [](RgbImages&) -> std::unique_ptr<RgbFilterState> {
                                    return std::make_unique<Twice>();
                                }};

// Both emitted entries share one buffer. If that buffer were inverted twice, 10 would come back as
// 10; the expected 245 in both rows shows that each output is inverted exactly once.
TEST(ToneFilters, ARepeatedScanIsMappedOnceEachTime)
{
    RgbOptions options = default_options();
    const Captured out =
        run_pass(options, {rgb_image(2, 1), {{10, 250, 0, 1, 128, 255}}, {}}, {&twice_filter, &invert_filter});
    const Bytes inverted = {245, 5, 255, 254, 127, 0};
    EXPECT_EQ(out.scans, (std::vector<Bytes>{inverted, inverted}));
}

TEST(InvertFilter, RefusesEveryImageButRgb)
{
    static const uint8_t palette[768] = {};
    RgbOptions options = default_options();
    // Grey, palette and packed images must each make inversion exit with status 5 and that single
    // message line.
    const RgbImage images[] = {grey_image(2, 1), palette_image(2, 1, palette), packed_image(2, 1)};
    for (const RgbImage& image : images) {
        EXPECT_EXIT(run_pass(options, {image, {{0, 1}}, {}}, {&invert_filter}), testing::ExitedWithCode(5),
                    "^Inversion can only be done on 24-bit data\n$")
            << image.colour_model;
    }
}

}  // namespace
}  // namespace raster::test

// Which passes and filters the pass builder chooses for an input image and the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/options.h"
#include "core/pipeline.h"
#include "filters/filters.h"
#include "writers/writers.h"

namespace raster {
namespace {

// The reader's open copies this image out. build sets it before each configuration, so each test
// decides what the pass builder learns about its input without using a file.
RgbImage g_image;  // what the test reader reports when opened

// Stands in for the tiff reader. open reports g_image and returns 0, and get_scan reads nothing,
// because these tests only look at the passes chosen and never run them.
class FixedReader final : public RgbInputDriver {
public:
    int open(RgbOptions&, RgbImage& image) override
    {
        image = g_image;
        return 0;
    }
    int get_scan(RgbOptions&, RgbImage&, uint8_t*) override { return 0; }
};

// Given as input_init. The median cut test compares the second pass's input_init against it to see
// that the input is opened again.
std::unique_ptr<RgbInputDriver> fixed_init() { return std::make_unique<FixedReader>(); }

// A 40-scan, 30-pixel image of the given model. RGB has three 8-bit samples, so its scans are 90
// bytes. Bilevel has one 1-bit sample, and 30 bits round up to 4 bytes a scan. Other models have
// one 8-bit sample and 30-byte scans.
RgbImage image_of(int model, int layout)
{
    RgbImage image;
    image.scans = 40;
    image.pixels_per_scan = 30;
    image.colour_model = model;
    image.scan_layout = layout;
    image.samples_per_pixel = model == kRgb ? 3 : 1;
    image.bits_per_sample = model == kBilevel ? 1 : 8;
    image.bytes_per_scan = model == kBilevel ? 4 : 30 * image.samples_per_pixel;
    return image;
}

// The filter objects of a pass in order, so a chain compares against the addresses of the shared
// filter instances such as &gamma_filter.
std::vector<const RgbFilter*> chain(const RgbPass& pass)
{
    std::vector<const RgbFilter*> filters;
    for (const auto& f : pass.filters) filters.push_back(f->filter);
    return filters;
}

class Builder : public testing::Test {
protected:
    // Each test starts from the default options with the fixed reader and the rtl writer. Tests
    // that loop over rows call SetUp again and reset list_, so options and passes from an earlier
    // row do not carry over.
    void SetUp() override
    {
        rgb_default_options(&options_);
        options_.input_format = "tiff";
        options_.input_init = fixed_init;
        options_.output_init = rtl_init_output;
    }
    // The image is set before configuring because the reader is opened inside
    // rgb_configure_passes. Standard error is captured so tests can search the information and
    // warning lines it prints.
    void build(int model, int layout)
    {
        g_image = image_of(model, layout);
        testing::internal::CaptureStderr();
        rgb_configure_passes(&list_, &options_);
        messages_ = testing::internal::GetCapturedStderr();
    }
    // at() makes an index past the built passes throw and fail the test instead of reading outside
    // the list.
    RgbPass& pass(size_t i) { return *list_.passes.at(i); }
    RgbOptions options_;
    RgbPassList list_;
    std::string messages_;
};

using Chain = std::vector<const RgbFilter*>;

// With default options an interleaved RGB image needs no conversion filter, so only gamma
// correction runs. The gamma line reports the default value 2.76 that was used.
TEST_F(Builder, PlainRgbIsOnePassWithDefaultGamma)
{
    build(kRgb, kInterleaved);
    ASSERT_EQ(list_.passes.size(), 1u);
    EXPECT_EQ(pass(0).description, "Convert tiff to rtl");
    EXPECT_EQ(chain(pass(0)), Chain{&gamma_filter});
    EXPECT_EQ(pass(0).output_init, rtl_init_output);
    EXPECT_EQ(options_.pass_total, 1);
    EXPECT_NE(messages_.find("%RASTER-I-GAMMA: Actual gamma value used: 2.76000.\n"), std::string::npos);
}

// Gamma 1.0 keeps the gamma filter out, so only the pass structure is checked. A quarter turn of
// colour planes is written to the flip files by the first pass and read back by the second.
TEST_F(Builder, QuarterTurnOfColourGoesThroughRotationFiles)
{
    options_.ortho_angle = 90;
    options_.gamma = 1.0;
    build(kRgb, kPlanes);
    ASSERT_EQ(list_.passes.size(), 2u);
    EXPECT_EQ(options_.pass_total, 2);
    EXPECT_EQ(pass(0).description, "Convert tiff to intermediate rotation data");
    EXPECT_EQ(pass(0).output_init, flip_init_output);
    EXPECT_EQ(pass(1).input_init, flip_init_input);
    EXPECT_EQ(pass(1).description, "Convert intermediate rotation data to rtl");
    EXPECT_EQ(pass(1).output_init, rtl_init_output);
}

// Bilevel data turned a quarter is carried between the passes as run-length files: encoded by the
// first pass and decoded by the second.
TEST_F(Builder, QuarterTurnOfBilevelStaysRunLength)
{
    options_.ortho_angle = 270;
    build(kBilevel, kOneSample);
    ASSERT_EQ(list_.passes.size(), 2u);
    EXPECT_EQ(pass(0).output_init, rle_init_output);
    EXPECT_EQ(pass(1).input_init, rle_init_input);
    EXPECT_EQ(chain(pass(0)), Chain{&mono_encode_filter});
    EXPECT_EQ(chain(pass(1)), Chain{&mono_decode_filter});
}

// A quantizer is asked for, but a bilevel image gets no palette pass, so pass_total stays at one.
TEST_F(Builder, BilevelImageCountsNoQuantizerPass)
{
    options_.quantizer = kQuantSlowMedian;
    build(kBilevel, kOneSample);
    EXPECT_EQ(list_.passes.size(), 1u);
    EXPECT_EQ(options_.pass_total, 1);
}

// A half turn of run-length bilevel data decodes and expands to grey in the first pass, and the
// expansion is recorded in bilevel_expansion.
TEST_F(Builder, HalfTurnOfBilevelExpandsToGrey)
{
    options_.ortho_angle = 180;
    options_.gamma = 1.0;
    build(kBilevel, kRunLength);
    ASSERT_EQ(list_.passes.size(), 2u);
    EXPECT_EQ(chain(pass(0)), (Chain{&mono_decode_filter, &monotogrey_filter}));
    EXPECT_EQ(options_.bilevel_expansion, 1);
}

// A residual of 45 degrees on grey data gives three passes, each with only the shear filter, going
// through the flip90 and then the flip270 files before the rtl output.
TEST_F(Builder, ResidualAngleAddsTwoShearPasses)
{
    options_.residual_angle = 45;
    options_.gamma = 1.0;
    build(kGrey, kOneSample);
    ASSERT_EQ(list_.passes.size(), 3u);
    EXPECT_EQ(options_.pass_total, 3);
    EXPECT_EQ(pass(0).description, "Read tiff and perform first shear pass");
    EXPECT_EQ(pass(1).description, "Additional rotation pass 1");
    EXPECT_EQ(pass(2).description, "Additional rotation pass 2");
    EXPECT_EQ(pass(0).output_init, flip90_init_output);
    EXPECT_EQ(pass(1).output_init, flip270_init_output);
    EXPECT_EQ(pass(2).output_init, rtl_init_output);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(chain(pass(i)), Chain{&xshear_filter}) << i;
}

// Slow median cut needs its palette before mapping, so the input is read twice. The first pass
// runs conversion, inversion and the palette builder into the null writer. The second reopens the
// input with fixed_init and runs the same front filters, then quant_filter and back to RGB.
TEST_F(Builder, MedianCutReadsTheInputTwiceWithTheSameFrontFilters)
{
    options_.quantizer = kQuantSlowMedian;
    options_.invert = 1;
    options_.gamma = 1.0;
    build(kCmyk, kInterleaved);
    ASSERT_EQ(list_.passes.size(), 2u);
    EXPECT_EQ(options_.pass_total, 2);
    EXPECT_EQ(pass(0).description, "Preliminary pass to create 8-bit palette");
    EXPECT_EQ(pass(0).output_init, null_init_output);
    EXPECT_EQ(chain(pass(0)), (Chain{&cmyktorgb_filter, &invert_filter, &quant_slowmedian_filter}));
    EXPECT_EQ(pass(1).description, "Convert tiff to rtl");
    EXPECT_EQ(pass(1).input_init, fixed_init);
    EXPECT_EQ(chain(pass(1)), (Chain{&cmyktorgb_filter, &invert_filter, &quant_filter, &paltorgb_filter}));
    EXPECT_NE(messages_.find("adding Slow Median Cut quantizer\n"), std::string::npos);
}

// Gamma and the other tone filters act on colours, never on palette indices, and the palette
// pass sees the same tone-corrected colours the mapping pass quantizes.
TEST_F(Builder, QuantizingComesAfterTheToneFiltersInBothPasses)
{
    options_.quantizer = kQuantFastMedian;
    options_.ortho_angle = 90;
    options_.mirror = 1;
    options_.x_scale = options_.y_scale = 0.5;
    options_.colour_adjust = 1;
    options_.saturation = 0.5;
    options_.max_colour_flag = 1;
    build(kPalette, kOneSample);
    // The palette pass comes first, then the rotation pass carrying only the scaling, then the
    // pass that applies the tone filters and quantizes. The palette pass and the last pass share
    // the same tone chain before their quantizers.
    ASSERT_EQ(list_.passes.size(), 3u);
    EXPECT_EQ(options_.pass_total, 3);
    EXPECT_EQ(pass(0).description, "Preliminary pass to create 8-bit palette");
    EXPECT_TRUE(pass(0).input);  // the input opened to learn the image is read by the palette pass
    EXPECT_FALSE(pass(1).input);
    EXPECT_EQ(pass(1).description, "Convert tiff to intermediate rotation data");
    // Halving both factors puts the scaling in the first pass, before the quarter turn, and leaves
    // all colour work to the last pass.
    EXPECT_EQ(chain(pass(1)), (Chain{&scale_filter}));
    EXPECT_EQ(chain(pass(2)), (Chain{&paltorgb_filter, &transform_rgb_filter, &gamma_filter, &max_color_filter,
                                     &quant_filter, &paltorgb_filter}));
    EXPECT_EQ(chain(pass(0)), (Chain{&paltorgb_filter, &transform_rgb_filter, &gamma_filter, &max_color_filter,
                                     &quant_fastmedian_filter}));
}

// For each fixed quantizer with a 30 degree residual, the quantizer and paltorgb follow shear and
// gamma at the end of the third pass, and the quantizer's name is printed.
TEST_F(Builder, FixedQuantizersComeLastAndKeepIndicesOnlyForScanBuffers)
{
    struct Row { int32_t quantizer; const RgbFilter* filter; const char* message; };
    const Row rows[] = {{kQuantFast, &quant_std_filter, "adding Fast quantizer\n"},
                        {kQuantMac, &quant_mac_filter, "adding Mac quantizer\n"},
                        {kQuantGrey, &quant_grey_filter, "adding Greyscale quantizer\n"}};
    for (const Row& r : rows) {
        SetUp();
        list_ = RgbPassList{};
        options_.quantizer = r.quantizer;
        options_.residual_angle = 30;
        build(kGrey, kOneSample);
        ASSERT_EQ(list_.passes.size(), 3u);
        EXPECT_EQ(chain(pass(2)), (Chain{&xshear_filter, &gamma_filter, r.filter, &paltorgb_filter})) << r.message;
        EXPECT_NE(messages_.find(r.message), std::string::npos);
    }
    // After the loop, options_ still holds the last row's grey quantizer. With no residual and a
    // scan buffer writer, the chain ends at the quantizer and keeps palette indices.
    list_ = RgbPassList{};
    options_.residual_angle = 0;
    options_.output_init = scanbuf_init_output;
    build(kRgb, kPlanes);
    EXPECT_EQ(chain(pass(0)), (Chain{&gamma_filter, &quant_grey_filter}));
}

TEST_F(Builder, ScaleFactorsPlaceTheScalingFilter)
{
    struct Row { double x, y; size_t pass_with_scale; };
    // Both factors above one put the scaling in the second pass, after the quarter turn. Any
    // factor below one puts it in the first pass. The last row, 0.5 x 2.0, scales in the first
    // pass and keeps its x factor of 0.5.
    const Row rows[] = {{2.0, 2.0, 1}, {0.5, 0.5, 0}, {2.0, 0.5, 0}, {0.5, 2.0, 0}};
    for (const Row& r : rows) {
        SetUp();
        list_ = RgbPassList{};
        options_.ortho_angle = 90;
        options_.gamma = 1.0;
        options_.x_scale = r.x;
        options_.y_scale = r.y;
        build(kGrey, kOneSample);
        ASSERT_EQ(list_.passes.size(), 2u);
        EXPECT_EQ(chain(pass(r.pass_with_scale)), Chain{&scale_filter}) << r.x << " x " << r.y;
        // 1 - pass_with_scale is the other pass, which has no filter at all since gamma is 1.0.
        EXPECT_TRUE(chain(pass(1 - r.pass_with_scale)).empty()) << r.x << " x " << r.y;
    }
    // Enlarging after a quarter turn exchanges the factors.
    EXPECT_EQ(options_.x_scale, 0.5);
}

// With a translucency table, palette indices are kept through mirroring and turned into colours
// only just before the translucent filter at the end of the chain.
TEST_F(Builder, PaletteWithTranslucencyKeepsIndicesUntilTheEnd)
{
    options_.translucency = std::make_unique<std::array<uint8_t, 256>>();
    options_.mirror = 1;
    options_.gamma = 1.0;
    build(kPalette, kOneSample);
    ASSERT_EQ(list_.passes.size(), 1u);
    EXPECT_EQ(chain(pass(0)), (Chain{&mirror_filter, &paltorgb_filter, &translucent_filter}));
}

// Model 7 is none of the models the builder handles. The result is a single pass with no filters
// and no output set.
TEST_F(Builder, OtherModelsEndTheBuildingEarly)
{
    build(7, kOneSample);
    ASSERT_EQ(list_.passes.size(), 1u);
    EXPECT_TRUE(pass(0).filters.empty());
    EXPECT_EQ(pass(0).output_init, nullptr);
}

// A CMYK image turns off foreground/background, min-max calibration and colour adjustment, with
// one warning each, printed in this order.
TEST(ConfigureOptions, WarningsAndDerivedValues)
{
    RgbOptions options;
    rgb_default_options(&options);
    options.fg_bg = 1;
    options.rgb_minmax = 1;
    options.colour_adjust = 1;
    options.ortho_angle = 200;  // split again: 270 and a residual of 290
    testing::internal::CaptureStderr();
    configure_options(&options, image_of(kCmyk, kInterleaved));
    const std::string err = testing::internal::GetCapturedStderr();
    // 270 plus a residual of 290 is 560, which is 200 modulo 360; total_angle keeps the angle that
    // was asked for.
    EXPECT_EQ(options.ortho_angle, 270);
    EXPECT_EQ(options.residual_angle, 290);
    EXPECT_EQ(options.total_angle, 200);
    EXPECT_EQ(options.pass_total, 4);
    EXPECT_EQ(options.fg_bg, 0);
    EXPECT_EQ(options.rgb_minmax, 0);
    EXPECT_EQ(options.colour_adjust, 0);
    EXPECT_EQ(err,
              "%RASTER-W-IMGOPTS Brightness, contrast, saturation, rgbscale are only valid for rgb and greyscale data.\n"
              "%RASTER-W-MONORGB Mono to RGB conversion only defined for monochrome data.\n"
              "%RASTER-W-MINMAX Minmax calibration only defined for RGB data.\n");
}

// Asking for a plot size without a plotter configuration is fatal, with exit status 5.
TEST(ConfigureOptions, PlotSizeNeedsAPlotterConfiguration)
{
    RgbOptions options;
    rgb_default_options(&options);
    options.size_flag = 1;
    options.size_x = 2;
    EXPECT_EXIT(configure_options(&options, image_of(kGrey, kOneSample)), testing::ExitedWithCode(5),
                "%RASTER-E-PLOTTER No plotter configuration file. Cannot compute plot size.\n");

    options.plotter = std::make_unique<PlotterConfig>();
    options.plotter->words[kResolution] = 300;
    testing::internal::CaptureStderr();
    // size_x 2 at resolution 300 is 600 dots over 40 scans, a factor of 15. The same factor on 30
    // pixels gives 450 dots, which is a size_y of 1.5.
    configure_options(&options, image_of(kGrey, kOneSample));  // 40 scans of 30 pixels
    testing::internal::GetCapturedStderr();
    EXPECT_DOUBLE_EQ(options.size_y, 1.5);
    EXPECT_DOUBLE_EQ(options.x_scale, 15.0);
    EXPECT_DOUBLE_EQ(options.y_scale, 15.0);
}

// A scale whose image the 32-bit counts cannot hold is refused by the keyword that asked for it
// and the scaling ignored; 40 scans of 30 pixels hold factors up to 4294967295 / 40 and / 30.
TEST(ConfigureOptions, ScaledCountsMustFitTheImage)
{
    // Each case sets the options and the image, then states the factors configure_options leaves
    // and the warnings printed before the scale line.
    struct Case {
        const char* name;
        void (*setup)(RgbOptions&, RgbImage&);
        double x, y;           // the factors after configuring
        const char* messages;  // standard error, but the scale's information line
    };
    const std::string scale_factor =
        "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Too large scale factor not legal - "
        "scaling ignored.\n";
    // 107374182.375 x 40 and 143165576.5 x 30 are both exactly 4294967295. 107374182.4 x 40 is
    // 4294967296, and 143165576.55 x 30 is 4294967296.5, so each is refused and both factors
    // return to 1. With scans counted as one, 4294967296 alone is already over.
    const Case cases[] = {
        {"the largest that hold", [](RgbOptions& o, RgbImage&) { o.x_scale = 107374182.375, o.y_scale = 143165576.5; },
         107374182.375, 143165576.5, ""},
        {"one scan more", [](RgbOptions& o, RgbImage&) { o.x_scale = 107374182.4, o.y_scale = 2; }, 1, 1,
         scale_factor.c_str()},
        {"one pixel more", [](RgbOptions& o, RgbImage&) { o.x_scale = 2, o.y_scale = 143165576.55; }, 1, 1,
         scale_factor.c_str()},
        {"rtl_scale", [](RgbOptions& o, RgbImage&) { o.x_scale = o.y_scale = 1e300, o.scale_by_rtl = 1; }, 1, 1,
         "%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n"},
        {"scans not known yet count as one", [](RgbOptions& o, RgbImage& i) { i.scans = 0, o.x_scale = 4294967296; },
         1, 1, scale_factor.c_str()},
        {"a size too large leaves the keyword's factors",
         [](RgbOptions& o, RgbImage&) {
             o.plotter = std::make_unique<PlotterConfig>();
             o.plotter->words[kResolution] = 300;
             // A size_x of 2e7 at resolution 300 is refused first, and then the 1e300 scale factor
             // is refused too, so both factors end at 1.
             o.size_flag = 1, o.size_x = 2e7, o.x_scale = 1e300;
         },
         1, 1,
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Too large x or y size not legal - size ignored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Too large scale factor not legal - "
         "scaling ignored.\n"},
        {"a resolution whose factor is too large",
         [](RgbOptions& o, RgbImage& i) {
             o.plotter = std::make_unique<PlotterConfig>();
             o.plotter->words[kResolution] = 300;
             o.use_resolution = 1, o.x_scale = 2;
             // A tiny x resolution makes the resolution factor too large, so use_resolution is
             // dropped and the keyword's x factor of 2 stays.
             i.x_resolution = 1e-30f, i.y_resolution = 300;
         },
         2, 1, "%RASTER-W-RESOLUTION Insufficient resolution data. Ignoring 'use_resolution'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbOptions options;
        rgb_default_options(&options);
        RgbImage image = image_of(kGrey, kOneSample);
        c.setup(options, image);
        testing::internal::CaptureStderr();
        configure_options(&options, image);
        std::string err = testing::internal::GetCapturedStderr();
        // Cuts standard error at the scale information line. The min with size stops erase from
        // throwing when that line is absent.
        err.erase(std::min(err.find("%RASTER-I-SCALE"), err.size()));
        EXPECT_EQ(options.x_scale, c.x);
        EXPECT_EQ(options.y_scale, c.y);
        EXPECT_EQ(err, c.messages);
    }
}

// A scale that leaves no scan, or scans of no pixel, ends the run before any pass is run.
TEST(ConfigureOptions, ScaleToNothingEndsTheRun)
{
    // 0.02 x 40 scans is 0.8, kept as 0 scans. 0.03 x 30 pixels is 0.9, kept as 0 pixels. The
    // smallest subnormal leaves neither. Each ends the run with status 5.
    for (const auto& [x, y, line] :
         {std::tuple{0.02, 1.0, "Scaled at 0.02 x 1, an image of 40 scans of 30 pixels has 0 scans of 30 pixels.\n"},
          std::tuple{1.0, 0.03, "Scaled at 1 x 0.03, an image of 40 scans of 30 pixels has 40 scans of 0 pixels.\n"},
          std::tuple{5e-324, 5e-324, "Scaled at 4.94066e-324 x 4.94066e-324, an image of 40 scans of 30 pixels has "
                                     "0 scans of 0 pixels.\n"}}) {
        RgbOptions options;
        rgb_default_options(&options);
        options.x_scale = x;
        options.y_scale = y;
        EXPECT_EXIT(configure_options(&options, image_of(kGrey, kOneSample)), testing::ExitedWithCode(5),
                    std::string("%RASTER-E-ZEROSCALE Zero scale factor error. ") + line);
    }
    RgbOptions options;
    rgb_default_options(&options);
    // 0.025 x 40 is exactly one scan and 30 / 30 is one pixel, so the run goes on and only the
    // scale line is printed, with the y factor shown to six decimals.
    options.x_scale = 0.025;
    options.y_scale = 1.0 / 30;
    testing::internal::CaptureStderr();
    configure_options(&options, image_of(kGrey, kOneSample));  // one scan of one pixel
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "%RASTER-I-SCALE Image will be scaled at 0.025 x 0.033333\n");
}

}  // namespace
}  // namespace raster

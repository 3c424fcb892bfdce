// The viewer build's pass builder: which halftone filter ends the chain of a plotter output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/pipeline.h"
#include "filters/filters.h"
#include "filters/halftone/halftone.h"
#include "readers/readers.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using Chain = std::vector<const RgbFilter*>;

class HalftoneBuilder : public testing::Test {
protected:
    // Builds the passes of a TIFF fixture for an output, as the options' checking leaves them.
    Chain build(const char* image, const std::string& output, RgbOutputInit writer)
    {
        rgb_default_options(&options_);
        options_.input_file = std::string("data/tone/") + image;
        options_.input_format = "tiff";
        options_.input_init = tiff_init_input;
        options_.output_format = output;
        options_.output_init = writer;
        options_.plotter_output = output == "yov_raster" || output == "scanbuffer" || (output == "pcl" && !pcl_rgb_);
        options_.pcl_rgb = pcl_rgb_;
        options_.dither_mode = dither_mode_;
        options_.mono_max = mono_max_;
        options_.mono_minmax = mono_max_ != 255;
        options_.quantizer = quantizer_;
        options_.gamma = 1.0;
        testing::internal::CaptureStderr();
        rgb_configure_passes(&list_, &options_);
        testing::internal::GetCapturedStderr();
        Chain chain;
        for (const auto& f : list_.passes.back()->filters) chain.push_back(f->filter);
        return chain;
    }

    RgbOptions options_;
    RgbPassList list_;
    int dither_mode_ = 0;
    int mono_max_ = 255;
    int quantizer_ = kNoQuant;
    int16_t pcl_rgb_ = 0;
};

TEST_F(HalftoneBuilder, PlotterOutputsEndWithTheDitherModesFilter)
{
    const RgbFilter* const by_mode[] = {&dither_filter, &poster_filter, &fs_filter, &fm_filter, &dither_filter};
    const std::pair<const char*, RgbOutputInit> outputs[] = {{"yov_raster", yovr_init_output},
                                                             {"scanbuffer", scanbuf_init_output}};
    for (const auto& [output, writer] : outputs)
        for (int mode = 0; mode < 5; ++mode) {
            SCOPED_TRACE(std::string(output) + " " + std::to_string(mode));
            dither_mode_ = mode;
            // Screening (mode 3) corrects by the plotter's default gamma first.
            const Chain expected = mode == 3 ? Chain{&gamma_filter, &fm_filter} : Chain{by_mode[mode]};
            EXPECT_EQ(build("rgb.tif", output, writer), expected);
            EXPECT_EQ(build("grey.tif", output, writer), expected);
        }
    EXPECT_EQ(build("rgb.tif", "tiff", tiff_init_output), Chain{});
    // A bilevel image stays bilevel: the writer takes it as it is.
    EXPECT_EQ(build("mono.tif", "yov_raster", yovr_init_output), Chain{});
}

TEST_F(HalftoneBuilder, HalftoneComesAfterCalibrationAndQuantizing)
{
    // Mono min/max expands a bilevel image to grey, calibrated before it is screened.
    mono_max_ = 200;
    EXPECT_EQ(build("mono.tif", "yov_raster", yovr_init_output),
              (Chain{&monotogrey_filter, &monominmax_filter, &dither_filter}));
    // Quantized colours go back to RGB for the screen, also for the scan buffer.
    mono_max_ = 255;
    quantizer_ = kQuantFast;
    EXPECT_EQ(build("rgb.tif", "scanbuffer", scanbuf_init_output),
              (Chain{&quant_std_filter, &paltorgb_filter, &dither_filter}));
}

TEST_F(HalftoneBuilder, PclWithoutRgbIsScreened)
{
    // No row binds a PCL writer; the builder is asked directly.
    dither_mode_ = 2;
    EXPECT_EQ(build("rgb.tif", "pcl", pcl_init_output), Chain{&fs_filter});
    pcl_rgb_ = 1;
    EXPECT_EQ(build("rgb.tif", "pcl", pcl_init_output), Chain{&combine_filter});
}

}  // namespace

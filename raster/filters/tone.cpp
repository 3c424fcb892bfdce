// Tone corrections by table lookup: gamma, per-channel minimum and maximum, maximum colour
// and the two levels of monochrome data.
#include <cmath>

#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

// Table entries round to the nearest integer and are limited to 0..255.
uint8_t rounded(double v)
{
    return clamp_sample(v + 0.5);
}

class GammaFilter : public LookupFilter {
public:
    explicit GammaFilter(RgbImages& images)
        : LookupFilter(images, colour_planes(*images.in), images.in->pixels_per_scan, "gamma_filter")
    {
        // Each entry is the sample's fraction of 255 raised to 1 / gamma, so 0 and 255 stay fixed
        // and a gamma above 1 lifts the mid-tones; gamma 2 maps 64 to 128. Every colour plane
        // shares one table.
        const double exponent = 1.0 / images.options->gamma;
        for (int i = 0; i < 256; ++i) {
            const uint8_t v = rounded(std::pow(i / 255.0, exponent) * 255.0);
            for (ToneTable& t : tables_) t[i] = v;
        }
    }
};

class MinmaxFilter : public LookupFilter {
public:
    explicit MinmaxFilter(RgbImages& images) : LookupFilter(images, 3, images.in->pixels_per_scan, "minmax_filter")
    {
        const RgbOptions& o = *images.options;
        // There are always three tables, one per channel, whatever the input's planes. A scale of
        // 1.2 with an offset of 20 maps 100 to 100, and 250 to 280, limited to 255.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                tables_[c][i] = rounded(i * o.channel_scale[c] - o.channel_offset[c]);
    }
};

class MaxColourFilter : public LookupFilter {
public:
    explicit MaxColourFilter(RgbImages& images)
        : LookupFilter(images, colour_planes(*images.in), images.in->pixels_per_scan, "max_color_filter")
    {
        const double max = images.options->max_colour;
        // White stays white and black becomes 255 - max: max 200 maps 0 to 55, while max 255
        // leaves every sample as it was.
        for (int i = 0; i < 256; ++i) {
            const uint8_t v = uint8_t(255 - rounded((255 - i) / 255.0 * max));
            for (ToneTable& t : tables_) t[i] = v;
        }
    }
};

class MonoMinmaxFilter : public LookupFilter {
public:
    explicit MonoMinmaxFilter(RgbImages& images)
        : LookupFilter(images, 1, images.in->pixels_per_scan, "monominmax_filter")
    {
        const RgbOptions& o = *images.options;
        // Sample 0 maps to the low byte of mono_min and every other sample to the low byte of
        // mono_max, so the data keeps only two levels.
        tables_[0].fill(uint8_t(o.mono_max & 0xff));
        tables_[0][0] = uint8_t(o.mono_min & 0xff);
    }
};

std::unique_ptr<RgbFilterState> gamma_init(RgbImages& images)
{
    return std::make_unique<GammaFilter>(images);
}

std::unique_ptr<RgbFilterState> minmax_init(RgbImages& images)
{
    return std::make_unique<MinmaxFilter>(images);
}

std::unique_ptr<RgbFilterState> max_color_init(RgbImages& images)
{
    return std::make_unique<MaxColourFilter>(images);
}

std::unique_ptr<RgbFilterState> monominmax_init(RgbImages& images)
{
    return std::make_unique<MonoMinmaxFilter>(images);
}

}  // namespace

const RgbFilter gamma_filter = {"gamma_filter", gamma_init};
const RgbFilter minmax_filter = {"minmax_filter", minmax_init};
const RgbFilter max_color_filter = {"max_color_filter", max_color_init};
const RgbFilter monominmax_filter = {"monominmax_filter", monominmax_init};

}  // namespace raster

// The quantizers with a fixed palette: 3-3-2 bits ("fast"), the 6 x 6 x 6 cube with ramps
// ("mac") and 256 greys ("greyscale").
#include "filters/filters.h"
#include "filters/quantize.h"

namespace raster {
namespace {

// The multiples of 17 that are not multiples of 51: the steps of the mac palette's ramps.
constexpr uint8_t kRampLevels[10] = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};

Palette mac_palette()
{
    Palette palette{};
    for (int i = 0; i < 216; ++i) palette[i] = {uint8_t(i / 36 * 51), uint8_t(i % 36 / 6 * 51), uint8_t(i % 6 * 51)};
    for (int step = 0; step < 10; ++step) {
        for (int channel = 0; channel < 3; ++channel) palette[216 + 10 * channel + step][channel] = kRampLevels[step];
        palette[246 + step] = {kRampLevels[step], kRampLevels[step], kRampLevels[step]};
    }
    return palette;
}

// Index of a ramp step for a level counted in 17ths; levels that are multiples of 3 lie on
// the cube and have no ramp entry.
int ramp_step(int level)
{
    return (level + level / 3) / 2;
}

uint8_t GetMacIndex(uint8_t r, uint8_t g, uint8_t b)
{
    const int levels[3] = {(r + 25) / 51, (g + 25) / 51, (b + 25) / 51};
    const int cube = 36 * levels[0] + 6 * levels[1] + levels[2];
    const int zeros = (levels[0] == 0) + (levels[1] == 0) + (levels[2] == 0);
    const bool equal = levels[0] == levels[1] && levels[1] == levels[2];
    if (zeros < 2 && !equal) return uint8_t(cube);
    if (zeros == 2) {
        const uint8_t values[3] = {r, g, b};
        const int channel = levels[0] ? 0 : levels[1] ? 1 : 2;
        const int level = (values[channel] + 8) / 17;
        return uint8_t(level % 3 ? 216 + 10 * channel + ramp_step(level) : cube);
    }
    const int level = (r + g + b + 25) / 51;
    return uint8_t(level % 3 ? 246 + ramp_step(level) : cube);
}

uint8_t grey_index(uint8_t r, uint8_t g, uint8_t b)
{
    return uint8_t((r + g + b) / 3);
}

Palette grey_palette()
{
    Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
    return palette;
}

// A fixed palette and the rule that indexes it; the palette lives with the filter's state.
template <uint8_t (*Index)(uint8_t, uint8_t, uint8_t)>
struct FixedMap {
    Palette palette;
    uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) const { return Index(r, g, b); }
    Palette& colours() { return palette; }
};

template <uint8_t (*Index)(uint8_t, uint8_t, uint8_t)>
std::unique_ptr<RgbFilterState> fixed_init(RgbImages& images, Palette (*palette)(), const char* name)
{
    return std::make_unique<QuantizeFilter<FixedMap<Index>>>(images, FixedMap<Index>{palette()}, name);
}

std::unique_ptr<RgbFilterState> quant_std_init(RgbImages& images)
{
    return fixed_init<fast_index>(images, fast_palette, "quant_std_filter");
}

std::unique_ptr<RgbFilterState> quant_mac_init(RgbImages& images)
{
    return fixed_init<GetMacIndex>(images, mac_palette, "quant_mac_filter");
}

std::unique_ptr<RgbFilterState> quant_grey_init(RgbImages& images)
{
    return fixed_init<grey_index>(images, grey_palette, "quant_grey_filter");
}

}  // namespace

const RgbFilter quant_std_filter = {"quant_std_filter", quant_std_init};
const RgbFilter quant_mac_filter = {"quant_mac_filter", quant_mac_init};
const RgbFilter quant_grey_filter = {"quant_grey_filter", quant_grey_init};

}  // namespace raster

// The mapping pass of the median-cut quantizers: each pixel becomes the index of its palette
// entry, through the fast variant's lookup or by searching the palette.
#include "core/options.h"
#include "filters/filters.h"
#include "filters/quantize.h"

namespace raster {
namespace {

uint8_t Quantize(const QuantLookup* lookup, const Palette& palette, uint8_t r, uint8_t g, uint8_t b)
{
    return lookup ? lookup->index[colour_cell(r, g, b)] : nearest_entry(palette, palette.size(), r, g, b);
}

struct MedianMap {
    Palette* palette;
    std::shared_ptr<const QuantLookup> lookup;

    uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) const { return Quantize(lookup.get(), *palette, r, g, b); }
    Palette& colours() { return *palette; }
};

std::unique_ptr<RgbFilterState> quant_init(RgbImages& images)
{
    RgbOptions& options = *images.options;
    return std::make_unique<QuantizeFilter<MedianMap>>(images, MedianMap{&options.palette, options.colour_lut},
                                                       "quant_filter");
}

}  // namespace

const RgbFilter quant_filter = {"quant_filter", quant_init};

}  // namespace raster

// Inversion of RGB images: every byte of the scan becomes 255 minus itself.
#include <cstdio>
#include <cstdlib>

#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

class InvertFilter : public LookupFilter {
public:
    explicit InvertFilter(RgbImages& images) : LookupFilter(images, 1, images.in->bytes_per_scan, "invert_filter")
    {
        for (int i = 0; i < 256; ++i) tables_[0][i] = uint8_t(255 - i);
    }
};

std::unique_ptr<RgbFilterState> invert_init(RgbImages& images)
{
    if (images.in->colour_model != kRgb) {
        std::fputs("Inversion can only be done on 24-bit data\n", stderr);
        std::exit(5);
    }
    return std::make_unique<InvertFilter>(images);
}

}  // namespace

const RgbFilter invert_filter = {"invert_filter", invert_init};

}  // namespace raster

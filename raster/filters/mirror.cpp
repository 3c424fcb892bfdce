// Mirroring: every sample plane of a scan reversed.
#include <algorithm>

#include "filters/filters.h"
#include "filters/filter_base.h"
#include "filters/geometry.h"

namespace raster {
namespace {

// Writes the n bytes of source to destination, last byte first; the two ranges must not overlap.
void reverse(const uint8_t* source, uint8_t* destination, size_t n)
{
    std::reverse_copy(source, source + n, destination);
}

class MirrorState final : public OneScanFilter {
public:
    explicit MirrorState(const RgbImage& out) : OneScanFilter(scan_bytes(out)) {}

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        // Plane p takes w bytes from p * w in both the input scan and the output buffer, so each
        // plane is reversed within its own span.
        const size_t w = images.in->pixels_per_scan;
        // The translucency plane turns with the colours.
        for (size_t p = 0; p < sample_planes(*images.in); ++p) reverse(scan + p * w, out() + p * w, w);
        return emit(emitted);
    }
};

std::unique_ptr<RgbFilterState> mirror_init(RgbImages& images)
{
    // The buffer is sized from the output image and holds one scan.
    return std::make_unique<MirrorState>(*images.out);
}

}  // namespace

const RgbFilter mirror_filter = {"mirror_filter", mirror_init};

}  // namespace raster

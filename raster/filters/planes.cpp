// RGB scans between pixel-interleaved and plane-after-plane layout.
#include "filters/filters.h"
#include "filters/filter_base.h"
#include "filters/geometry.h"

namespace raster {
namespace {

class SeparateState final : public OneScanFilter {
public:
    // The base holds a buffer for one output scan.
    explicit SeparateState(const RgbImage& out) : OneScanFilter(scan_bytes(out)) {}

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        // A scan that is not interleaved is skipped: the filter returns 0 without filling
        // `emitted`.
        if (images.in->scan_layout != kInterleaved) return 0;
        const size_t w = images.in->pixels_per_scan, n = sample_planes(*images.in);
        uint8_t* o = out();
        // Sample p of pixel i moves from i * n + p to p * w + i. With w = 2 and n = 3, RGBRGB
        // becomes RRGGBB, and the second red moves from byte 3 to byte 1.
        for (size_t i = 0; i < w; ++i)
            for (size_t p = 0; p < n; ++p) o[p * w + i] = scan[i * n + p];
        return emit(emitted);
    }
};

class CombineState final : public OneScanFilter {
public:
    explicit CombineState(const RgbImage& out) : OneScanFilter(scan_bytes(out)) {}

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        // This reverses the separation, and it skips any scan that is not already in planes the
        // same way.
        if (images.in->scan_layout != kPlanes) return 0;
        const size_t w = images.in->pixels_per_scan, n = sample_planes(*images.in);
        uint8_t* o = out();
        for (size_t i = 0; i < w; ++i)
            for (size_t p = 0; p < n; ++p) o[i * n + p] = scan[p * w + i];
        return emit(emitted);
    }
};

std::unique_ptr<RgbFilterState> separate_init(RgbImages& images)
{
    // The output is marked plane-after-plane while the filter is set up, before any scan arrives.
    images.out->scan_layout = kPlanes;
    return std::make_unique<SeparateState>(*images.out);
}

std::unique_ptr<RgbFilterState> combine_init(RgbImages& images)
{
    images.out->scan_layout = kInterleaved;
    return std::make_unique<CombineState>(*images.out);
}

}  // namespace

const RgbFilter separate_filter = {"separate_filter", separate_init};
const RgbFilter combine_filter = {"combine_filter", combine_init};

}  // namespace raster

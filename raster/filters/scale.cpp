// Nearest-pixel scaling: pixels of a scan are replicated or dropped, whole scans repeated or
// dropped; v_scale does the latter alone, for bilevel scans packed or run-length coded.
#include <cmath>

#include "filters/filters.h"
#include "filters/geometry.h"
#include "core/options.h"

namespace raster {
namespace {

void scale_plane(const uint8_t* source, size_t n_in, uint8_t* destination, size_t n_out)
{
    for (size_t j = 0; j < n_out; ++j) destination[j] = source[uint64_t(j) * n_in / n_out];
}

// Pointers for the repeats of one scan: the most one scan can be emitted is ceil(factor).
std::vector<uint8_t*> repeat_slots(double factor)
{
    return std::vector<uint8_t*>(std::max<size_t>(size_t(std::ceil(std::max(factor, 0.0))), 1));
}

// Emits the scan n times (clipped to the slots); 0 times drops it.
int emit_repeats(std::vector<uint8_t*>& slots, uint8_t* scan, uint32_t n, RgbEmitted& emitted)
{
    if (n == 0) return 1;
    n = std::min<uint32_t>(n, uint32_t(slots.size()));
    std::fill_n(slots.begin(), n, scan);
    emitted.scans = slots.data();
    emitted.count = n;
    return 0;
}

class ScaleState final : public RgbFilterState {
public:
    ScaleState(const RgbImage& out, double x) : buffer_(scan_bytes(out)), slots_(repeat_slots(x)), factor_(x) {}

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        const uint32_t n = repeat_count(count_++, factor_);
        if (n > 0) {
            const size_t in_w = images.in->pixels_per_scan, out_w = images.out->pixels_per_scan;
            for (size_t p = 0; p < sample_planes(*images.in); ++p)
                scale_plane(scan + p * in_w, in_w, buffer_.data() + p * out_w, out_w);
        }
        return emit_repeats(slots_, buffer_.data(), n, emitted);
    }

private:
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t*> slots_;
    double factor_;
    uint32_t count_ = 0;
};

class VScaleState final : public RgbFilterState {
public:
    explicit VScaleState(double x) : slots_(repeat_slots(x)), factor_(x) {}

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        if (images.in->scan_layout == kRunLength) images.out->pixels_per_scan = images.in->pixels_per_scan;
        return emit_repeats(slots_, scan, repeat_count(count_++, factor_), emitted);
    }

private:
    std::vector<uint8_t*> slots_;
    double factor_;
    uint32_t count_ = 0;
};

std::unique_ptr<RgbFilterState> scale_init(RgbImages& images)
{
    const RgbOptions& o = *images.options;
    scale_image(*images.in, o.x_scale, o.y_scale, images.out);
    return std::make_unique<ScaleState>(*images.out, o.x_scale);
}

std::unique_ptr<RgbFilterState> v_scale_init(RgbImages& images)
{
    images.out->scans = scaled_count(images.in->scans, images.options->x_scale);
    return std::make_unique<VScaleState>(images.options->x_scale);
}

}  // namespace

const RgbFilter scale_filter = {"scale_filter", scale_init};
const RgbFilter v_scale_filter = {"v_scale_filter", v_scale_init};

}  // namespace raster

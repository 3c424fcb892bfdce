// Enlargement by linear interpolation between neighbouring pixels and neighbouring scans.
#include <cmath>

#include "core/options.h"
#include "filters/filters.h"
#include "filters/geometry.h"

namespace raster {
namespace {

void inter_scale_ncolors(const uint8_t* current, const uint8_t* previous, size_t in_w, uint8_t* output,
                         size_t out_w, double f, size_t planes)
{
    // One pixel wide on either side: every output pixel takes input pixel 0.
    const double step = (in_w > 1 && out_w > 1) ? double(in_w - 1) / double(out_w - 1) : 0.0;
    for (size_t p = 0; p < planes; ++p) {
        const uint8_t* cur = current + p * in_w;
        const uint8_t* prev = previous + p * in_w;
        uint8_t* out = output + p * out_w;
        for (size_t i = 0; i < out_w; ++i) {
            const double x = double(i) * step;
            size_t xi = size_t(x);
            double fx = x - std::floor(x);
            if (xi + 1 >= in_w) {  // rounding at the right edge must not reach past the last pixel
                xi = in_w - 1;
                fx = 0;
            }
            double v;
            if (fx == 0 && f == 0) v = cur[xi];
            else if (fx == 0) v = (1 - f) * prev[xi] + f * cur[xi];
            else if (f == 0) v = (1 - fx) * cur[xi] + fx * cur[xi + 1];
            else v = (1 - f) * ((1 - fx) * prev[xi] + fx * prev[xi + 1]) + f * ((1 - fx) * cur[xi] + fx * cur[xi + 1]);
            out[i] = uint8_t(v);
        }
    }
}

class InterScaleState final : public RgbFilterState {
public:
    InterScaleState(const RgbImage& in, const RgbImage& out)
        : previous_(scan_bytes(in)), h_in_(in.scans), h_out_(out.scans), single_(h_in_ < 2 || h_out_ < 2)
    {
        // An input scan yields at most ceil((Hout − 1) / (Hin − 1)) output scans. A single input
        // scan yields them all alike, as repeats of one buffer.
        const size_t buffers = single_ ? 1 : (size_t(h_out_) + h_in_ - 3) / (h_in_ - 1) + 1;
        buffers_.assign(buffers, std::vector<uint8_t>(scan_bytes(out)));
        scans_.resize(single_ ? h_out_ : buffers);
        for (size_t i = 0; i < scans_.size(); ++i) scans_[i] = buffers_[single_ ? 0 : i].data();
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        const RgbImage& in = *images.in;
        const size_t in_w = in.pixels_per_scan, out_w = images.out->pixels_per_scan, planes = sample_planes(in);
        const uint64_t k = count_++;
        uint32_t n = 0;
        if (single_) {
            if (k == 0) inter_scale_ncolors(scan, previous_.data(), in_w, scans_[0], out_w, 0.0, planes);
            n = k == 0 ? h_out_ : 0;
        } else {
            // Output scans up to the last one at or before this input scan's position.
            const uint64_t last = (uint64_t(h_out_) - 1) * k / (h_in_ - 1);
            n = uint32_t(last + 1 - emitted_);
            for (uint32_t j = 0; j < n; ++j, ++emitted_) {
                const double t = double(h_in_ - 1) * double(emitted_) / double(h_out_ - 1);
                inter_scale_ncolors(scan, previous_.data(), in_w, scans_[j], out_w, t - std::floor(t), planes);
            }
            std::copy_n(scan, planes * in_w, previous_.begin());
        }
        if (n == 0) return 1;
        emitted.scans = scans_.data();
        emitted.count = n;
        return 0;
    }

private:
    std::vector<uint8_t> previous_;
    uint32_t h_in_, h_out_;
    bool single_;
    std::vector<std::vector<uint8_t>> buffers_;
    std::vector<uint8_t*> scans_;
    uint32_t count_ = 0;
    uint32_t emitted_ = 0;
};

std::unique_ptr<RgbFilterState> inter_scale_init(RgbImages& images)
{
    const RgbOptions& o = *images.options;
    scale_image(*images.in, o.inter_x_scale, o.inter_y_scale, images.out);
    return std::make_unique<InterScaleState>(*images.in, *images.out);
}

}  // namespace

const RgbFilter inter_scale_filter = {"inter_scale_filter", inter_scale_init};

}  // namespace raster

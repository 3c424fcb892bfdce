// Horizontal shear of each scan; three passes of it, with the image turned by 90 degrees
// between the first and second and back between the second and third, rotate the image.
#include "filters/shear.h"

#include <algorithm>
#include <cmath>

#include "core/options.h"
#include "filters/filters.h"
#include "filters/filter_base.h"
#include "filters/geometry.h"

namespace raster {
namespace {

// Each share is rounded on its own, so two shares can reach 256: f = 0.5 with 255 and 255 gives
// 128 + 128, hence the clamp.
uint8_t mix(uint8_t left, uint8_t pixel, double f)
{
    const int v = int(f * left + 0.5) + int((1 - f) * pixel + 0.5);
    return uint8_t(std::clamp(v, 0, 255));
}

int32_t ceil_int(double v)
{
    return int32_t(std::ceil(v));
}

class XShearState final : public OneScanFilter {
public:
    XShearState(const RgbImage& out, double factor, bool direction, int32_t trim)
        : OneScanFilter(scan_bytes(out)), factor_(factor), direction_(direction), trim_(trim)
    {
        for (size_t p = 0; p < sample_planes(out); ++p) fills_.push_back(plane_fill(out, p));
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        const uint32_t c = count_++;
        // Counted from the top when the direction is positive and from the bottom otherwise; the
        // whole part of the shift, less the pass's trim, is the offset, and the remainder is the
        // blend fraction.
        const double r = direction_ ? double(c) : double(images.in->scans) - c;
        const double shift = r * factor_, whole = std::trunc(shift);
        const int64_t offset = int64_t(whole) - trim_;
        const size_t in_w = images.in->pixels_per_scan, out_w = images.out->pixels_per_scan;
        for (size_t p = 0; p < fills_.size(); ++p) {
            shear_line(scan + p * in_w, 1, int64_t(in_w), out() + p * out_w, 1, int64_t(out_w), offset,
                       std::fabs(shift - whole), fills_[p]);
        }
        return emit(emitted);
    }

private:
    std::vector<uint8_t> fills_;
    double factor_;
    bool direction_;
    int32_t trim_;
    uint32_t count_ = 0;
};

std::unique_ptr<RgbFilterState> xshear_init(RgbImages& images)
{
    ShearState& s = shear_state(*images.options, *images.in);
    // The pass counter is shared with the vertical shear: the first call gets pass 1, pass 2 takes
    // the sine geometry, and any later pass falls to the third-pass defaults of w3, trim_d and the
    // tangent.
    const int pass = s.pass++;
    const double t = std::fabs(s.minus_tan), sine = std::fabs(s.sine);
    const bool tan_direction = -s.minus_tan > 0;
    RgbImage& out = *images.out;
    double factor = t;
    bool direction = tan_direction;
    int32_t width = s.w3, trim = s.trim_d;
    if (pass == 1) {
        width = s.w1;
        trim = 0;
    } else if (pass == 2) {
        width = s.h2;
        factor = sine;
        direction = s.sine > 0;
        trim = s.trim_b;
    }
    // A width below 0 from the geometry gives empty scans.
    out.pixels_per_scan = uint32_t(std::max(width, 0));
    out.bytes_per_scan = uint32_t(sample_planes(out) * out.pixels_per_scan);
    return std::make_unique<XShearState>(out, factor, direction, trim);
}

}  // namespace

ShearState& shear_state(RgbOptions& options, const RgbImage& image)
{
    // Built once and kept in the options, so every pass sees the same numbers. For example, 30
    // degrees with H = 100 and W = 200 gives a = 27, w1 = 227, trim_b = 13, c = 114, h2 = 188,
    // trim_d = 27 and w3 = 224.
    if (options.shear) return *options.shear;
    auto s = std::make_shared<ShearState>();
    const double theta = options.residual_angle * 3.141592653589793 / 180;
    s->minus_tan = -std::tan(theta / 2);
    s->sine = std::sin(theta);
    const double t = std::fabs(s->minus_tan), sine = std::fabs(s->sine);
    const int32_t h = int32_t(image.scans), w = int32_t(image.pixels_per_scan);
    const int32_t a = ceil_int(h * t);
    s->w1 = w + a;
    s->trim_b = int32_t(a * sine);
    const int32_t c = ceil_int(s->w1 * sine);
    s->h2 = h + c - 2 * s->trim_b;
    s->trim_d = int32_t((c - s->trim_b) * t);
    s->w3 = s->w1 + ceil_int(s->h2 * t) - 2 * s->trim_d;
    options.shear = s;
    return *s;
}

uint8_t plane_fill(const RgbImage& image, size_t plane)
{
    const size_t colour_planes = image.colour_model == kRgb ? 3 : 1;
    return plane >= colour_planes ? 0 : 255;
}

void shear_line(const uint8_t* source, ptrdiff_t source_step, int64_t n, uint8_t* destination, ptrdiff_t step,
                int64_t m, int64_t offset, double f, uint8_t fill)
{
    // The fill stands as the first pixel's left neighbour, and left keeps source values, so
    // blending never reads a pixel already written.
    uint8_t left = fill;
    const int64_t begin = std::clamp<int64_t>(offset, 0, m);
    int64_t end = begin;  // one past the last pixel written
    for (int64_t p = std::max<int64_t>(0, -offset); p < n && p + offset < m; ++p) {
        const uint8_t pixel = source[p * source_step];
        destination[(p + offset) * step] = mix(left, pixel, f);
        left = pixel;
        end = p + offset + 1;
    }
    // A leftover fraction spills the last pixel into one more, blended with the fill: n = 3,
    // offset = 2, f = 0.4 and m = 6 write pixels 2 to 5 and fill pixels 0 and 1.
    if (f > 0 && n + offset >= 0 && n + offset < m) {
        destination[(n + offset) * step] = mix(left, fill, f);
        end = n + offset + 1;
    }
    // The fills come last: in an in-place shear, the tail can overlap source pixels that the copy
    // has not read yet.
    for (int64_t j = 0; j < begin; ++j) destination[j * step] = fill;
    for (int64_t j = end; j < m; ++j) destination[j * step] = fill;
}

const RgbFilter xshear_filter = {"xshear_filter", xshear_init};

}  // namespace raster

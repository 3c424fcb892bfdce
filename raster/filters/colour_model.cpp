// Conversions of the colour model to RGB: palette indices, grey with a translucency plane,
// and CMYK.
#include <algorithm>
#include <array>

#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

// Where sample c of pixel x lies in a scan: planes one after another, or pixels interleaved.
struct SampleLayout {
    size_t plane_step;
    size_t pixel_step;
    size_t at(size_t c, size_t x) const { return c * plane_step + x * pixel_step; }
};

SampleLayout planes_of(uint32_t width)
{
    return {width, 1};
}

SampleLayout interleaved(size_t samples)
{
    return {1, samples};
}

std::array<uint8_t, 768> make_grey_ramp()
{
    std::array<uint8_t, 768> ramp{};
    for (size_t i = 0; i < 768; ++i) ramp[i] = uint8_t(i / 3);
    return ramp;
}

const std::array<uint8_t, 768> kGreyRamp = make_grey_ramp();

// Output of every conversion here: RGB of 8-bit samples, without a palette.
void describe_rgb(RgbImage& out, int samples, int layout)
{
    describe_bytes(out, samples, kRgb, layout);
    out.palette = nullptr;
}

// One byte a pixel looked up in a table of RGB triplets (a palette, or the grey ramp); with
// planes out, a translucency table adds a fourth plane of each byte's percentage.
class ByteToRgbFilter : public OneScanFilter {
public:
    ByteToRgbFilter(RgbImages& images, const uint8_t* colours, bool planes, const char* name)
        : OneScanFilter(size_t(samples(images, planes)) * images.in->pixels_per_scan),
          width_(images.in->pixels_per_scan),
          colours_(colours ? colours : kGreyRamp.data()),
          translucency_(samples(images, planes) == 4 ? images.options->translucency->data() : nullptr),
          layout_(planes ? planes_of(width_) : interleaved(3))
    {
        require_scan_bytes(*images.in, width_, name);
        describe_rgb(*images.out, samples(images, planes), planes ? kPlanes : kInterleaved);
    }

    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        uint8_t* o = out();
        for (size_t x = 0; x < width_; ++x) {
            const uint8_t* rgb = colours_ + 3 * size_t(scan[x]);
            for (size_t c = 0; c < 3; ++c) o[layout_.at(c, x)] = rgb[c];
            if (translucency_) o[layout_.at(3, x)] = translucency_[scan[x]];
        }
        return emit(emitted);
    }

private:
    static int samples(const RgbImages& images, bool planes) { return planes && images.options->translucency ? 4 : 3; }

    uint32_t width_;
    const uint8_t* colours_;
    const uint8_t* translucency_;
    SampleLayout layout_;
};

class CmykToRgbFilter : public OneScanFilter {
public:
    CmykToRgbFilter(RgbImages& images, bool planes_out, const char* name)
        : OneScanFilter(3 * size_t(images.in->pixels_per_scan)),
          width_(images.in->pixels_per_scan),
          inks_(images.in->cmyk_polarity != 0),
          in_(images.in->scan_layout == kPlanes ? planes_of(width_) : interleaved(4)),
          out_(planes_out ? planes_of(width_) : interleaved(3))
    {
        require_scan_bytes(*images.in, 4 * size_t(width_), name);
        describe_rgb(*images.out, 3, planes_out ? kPlanes : kInterleaved);
    }

    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        uint8_t* o = out();
        for (size_t x = 0; x < width_; ++x) {
            const int k = ink(scan[in_.at(3, x)]);
            for (size_t c = 0; c < 3; ++c) o[out_.at(c, x)] = uint8_t(255 - std::min(ink(scan[in_.at(c, x)]) + k, 255));
        }
        return emit(emitted);
    }

private:
    // Samples stored inverted count as 255 minus their value.
    int ink(uint8_t sample) const { return inks_ ? sample : 255 - sample; }

    uint32_t width_;
    bool inks_;
    SampleLayout in_;
    SampleLayout out_;
};

std::unique_ptr<RgbFilterState> paltorgb_init(RgbImages& images)
{
    return std::make_unique<ByteToRgbFilter>(images, images.in->palette, true, "paltorgb_filter");
}

std::unique_ptr<RgbFilterState> paltopix_init(RgbImages& images)
{
    return std::make_unique<ByteToRgbFilter>(images, images.in->palette, false, "paltopix_filter");
}

std::unique_ptr<RgbFilterState> greyadda_init(RgbImages& images)
{
    return std::make_unique<ByteToRgbFilter>(images, kGreyRamp.data(), true, "greyadda_filter");
}

std::unique_ptr<RgbFilterState> cmyktorgb_init(RgbImages& images)
{
    return std::make_unique<CmykToRgbFilter>(images, true, "cmyktorgb_filter");
}

std::unique_ptr<RgbFilterState> cmyktorgb2_init(RgbImages& images)
{
    return std::make_unique<CmykToRgbFilter>(images, false, "cmyktorgb2_filter");
}

}  // namespace

const RgbFilter paltorgb_filter = {"paltorgb_filter", paltorgb_init};
const RgbFilter paltopix_filter = {"paltopix_filter", paltopix_init};
const RgbFilter greyadda_filter = {"greyadda_filter", greyadda_init};
const RgbFilter cmyktorgb_filter = {"cmyktorgb_filter", cmyktorgb_init};
const RgbFilter cmyktorgb2_filter = {"cmyktorgb2_filter", cmyktorgb2_init};

}  // namespace raster

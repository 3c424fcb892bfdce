// Bilevel filters: run-length encoding, decoding with the y factor and the mirror, and the
// expansions of packed bits to grey or RGB.
#include "filters/bilevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/messages.h"
#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

bool is_black(const uint8_t* packed, uint32_t x, int bit_order)
{
    const uint8_t mask = bit_order ? uint8_t(0x80 >> (x % 8)) : uint8_t(1 << (x % 8));
    return (packed[x / 8] & mask) != 0;
}

void set_bit(uint8_t* row, size_t bit, int value)
{
    const uint8_t mask = uint8_t(0x80 >> (bit % 8));
    if (value) row[bit / 8] |= mask;
    else row[bit / 8] &= uint8_t(~mask);
}

uint32_t load_run(const uint8_t* runs, uint32_t i, int run_width)
{
    if (run_width == 8) return runs[i];
    if (run_width == 16) {
        uint16_t v;
        std::memcpy(&v, runs + 2 * size_t(i), sizeof v);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, runs + 4 * size_t(i), sizeof v);
    return v;
}

size_t packed_bytes(uint32_t width)
{
    return (size_t(width) + 7) / 8;
}

// Already run-length coded: the scan passes, its run count with it.
class RunCountPass : public RgbFilterState {
public:
    int scan(RgbImages& images, uint8_t*, RgbEmitted&) override
    {
        images.out->pixels_per_scan = images.in->pixels_per_scan;
        return 0;
    }
};

class MonoEncodeFilter : public RgbFilterState {
public:
    explicit MonoEncodeFilter(RgbImages& images) : width_(images.in->pixels_per_scan), runs_(size_t(width_) + 1)
    {
        require_scan_bytes(*images.in, packed_bytes(width_), "mono_encode_filter");
        RgbImage& out = *images.out;
        out.scan_layout = kRunLength;
        out.bits_per_sample = 32;
        out.bytes_per_scan = uint32_t(runs_.size() * sizeof(uint32_t));
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        uint32_t count = 0;
        rle_encode_scan(scan, width_, images.in->bit_order, runs_.data(), &count);
        images.out->pixels_per_scan = count;
        return emit_one(slot_, reinterpret_cast<uint8_t*>(runs_.data()), emitted);
    }

private:
    uint32_t width_;
    std::vector<uint32_t> runs_;
    uint8_t* slot_[1] = {};
};

class MonoDecodeFilter : public OneScanFilter {
public:
    MonoDecodeFilter(RgbImages& images, double scale, uint32_t width)
        : OneScanFilter(packed_bytes(width)), run_width_(images.in->bits_per_sample), scale_(scale)
    {
        if (run_width_ != 8 && run_width_ != 16 && run_width_ != 32)
            rgb_status(kFatal, 24, "mono_decode_filter cannot read runs of %d bits.", run_width_);
        capacity_ = images.in->bytes_per_scan / uint32_t(run_width_ / 8);
        RgbImage& out = *images.out;
        out.pixels_per_scan = width;
        out.samples_per_pixel = 1;
        out.bits_per_sample = 1;
        out.bit_order = 1;  // the decoder writes most significant bit first
        out.scan_layout = kOneSample;
        out.bytes_per_scan = uint32_t(out_size());
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        const RgbOptions& o = *images.options;
        const bool mirror = !o.bilevel_expansion && o.mirror;
        const uint32_t count = std::min(images.in->pixels_per_scan, capacity_);
        rle_decode_scan(scan, count, run_width_, scale_, mirror, out(), images.out->pixels_per_scan);
        return emit(emitted);
    }

private:
    int run_width_;
    double scale_;
    uint32_t capacity_ = 0;
};

class MonoToGreyFilter : public OneScanFilter {
public:
    explicit MonoToGreyFilter(RgbImages& images) : OneScanFilter(images.in->pixels_per_scan)
    {
        require_scan_bytes(*images.in, packed_bytes(images.in->pixels_per_scan), "monotogrey_filter");
        describe_bytes(*images.out, 1, kGrey, kOneSample);
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        grey_convert_scan(scan, images.in->pixels_per_scan, images.in->bit_order, out());
        return emit(emitted);
    }
};

class MonoToRgbFilter : public OneScanFilter {
public:
    explicit MonoToRgbFilter(RgbImages& images) : OneScanFilter(3 * size_t(images.in->pixels_per_scan))
    {
        require_scan_bytes(*images.in, packed_bytes(images.in->pixels_per_scan), "monotorgb_filter");
        const RgbOptions& o = *images.options;
        for (int c = 0; c < 3; ++c) {
            foreground_[c] = uint8_t(o.foreground[c]);
            background_[c] = uint8_t(o.background[c]);
        }
        describe_bytes(*images.out, 3, kRgb, kPlanes);
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        rgb_convert_scan(scan, images.in->pixels_per_scan, images.in->bit_order, foreground_, background_, out());
        return emit(emitted);
    }

private:
    uint8_t foreground_[3];
    uint8_t background_[3];
};

std::unique_ptr<RgbFilterState> mono_encode_init(RgbImages& images)
{
    if (images.in->scan_layout == kRunLength) return std::make_unique<RunCountPass>();
    return std::make_unique<MonoEncodeFilter>(images);
}

std::unique_ptr<RgbFilterState> mono_decode_init(RgbImages& images)
{
    // Expansion to grey or RGB scales and mirrors the bytes later; here only the runs decode.
    const RgbOptions& o = *images.options;
    const double scale = o.bilevel_expansion ? 1.0 : o.y_scale;
    const double width = std::floor(double(images.in->pixels_per_scan) * scale);
    return std::make_unique<MonoDecodeFilter>(images, scale, uint32_t(std::clamp(width, 0.0, 4294967295.0)));
}

std::unique_ptr<RgbFilterState> monotogrey_init(RgbImages& images)
{
    return std::make_unique<MonoToGreyFilter>(images);
}

std::unique_ptr<RgbFilterState> monotorgb_init(RgbImages& images)
{
    return std::make_unique<MonoToRgbFilter>(images);
}

}  // namespace

void rle_encode_scan(const uint8_t* packed, uint32_t width, int bit_order, uint32_t* runs, uint32_t* count)
{
    std::fill(runs, runs + size_t(width) + 1, 0u);
    uint32_t index = 0;  // even runs are white, odd runs black
    for (uint32_t x = 0; x < width; ++x) {
        if (is_black(packed, x, bit_order) == (index % 2 == 0)) ++index;
        ++runs[index];
    }
    *count = index + 1;
}

void rle_decode_scan(const uint8_t* runs, uint32_t count, int run_width, double scale, bool mirror,
                     uint8_t* packed, uint32_t out_width)
{
    // The fractions a scale leaves are carried per colour, so that runs of one colour
    // together keep their share of the row.
    double carry[2] = {0.0, 0.0};
    size_t position = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t i = mirror ? count - 1 - k : k;
        const int colour = int(i % 2);
        const double scaled = load_run(runs, i, run_width) * scale;
        double whole = std::floor(scaled);
        carry[colour] += scaled - whole;
        if (carry[colour] > 1.0) {
            carry[colour] -= 1.0;
            whole += 1.0;
        }
        const size_t n = size_t(std::min(whole, double(out_width - position)));
        if (n > 0) {
            set_bits_state(position, n, colour, packed);
            position += n;
        }
    }
    set_bits_state(position, out_width - position, 0, packed);
}

size_t set_bits_state(size_t first_bit, size_t count, int value, uint8_t* row)
{
    const size_t end = first_bit + count;
    size_t bit = first_bit;
    for (; bit < end && bit % 8 != 0; ++bit) set_bit(row, bit, value);
    const size_t whole = (end - bit) / 8;
    std::memset(row + bit / 8, value ? 0xff : 0x00, whole);
    for (bit += whole * 8; bit < end; ++bit) set_bit(row, bit, value);
    return first_bit / 8;
}

void grey_convert_scan(const uint8_t* packed, uint32_t width, int bit_order, uint8_t* grey)
{
    for (uint32_t x = 0; x < width; ++x) grey[x] = is_black(packed, x, bit_order) ? 0 : 255;
}

void rgb_convert_scan(const uint8_t* packed, uint32_t width, int bit_order, const uint8_t foreground[3],
                      const uint8_t background[3], uint8_t* planes)
{
    for (uint32_t x = 0; x < width; ++x) {
        const uint8_t* colour = is_black(packed, x, bit_order) ? foreground : background;
        for (int c = 0; c < 3; ++c) planes[size_t(c) * width + x] = colour[c];
    }
}

const RgbFilter mono_encode_filter = {"mono_encode_filter", mono_encode_init};
const RgbFilter mono_decode_filter = {"mono_decode_filter", mono_decode_init};
const RgbFilter monotogrey_filter = {"monotogrey_filter", monotogrey_init};
const RgbFilter monotorgb_filter = {"monotorgb_filter", monotorgb_init};

}  // namespace raster

// Bilevel filters: run-length encoding, decoding with the y factor and the mirror, and the
// expansions of packed bits to grey or RGB.
#include "filters/bilevel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/messages.h"
#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

size_t packed_bytes(uint32_t width)
{
    return (size_t(width) + 7) / 8;
}

bool is_black(const uint8_t* packed, uint32_t x, int bit_order)
{
    const uint8_t mask = bit_order ? uint8_t(0x80 >> (x % 8)) : uint8_t(1 << (x % 8));
    return (packed[x / 8] & mask) != 0;
}

// Up to 64 pixels of a packed row as one word, in one of two bit orders: Msb puts the first
// pixel in the top bit and scans with count-leading-zeros, the other puts it in bit 0 and
// scans with count-trailing-zeros. Bytes past the row read as 0.
template <bool Msb>
struct PixelWord {
    static uint64_t load(const uint8_t* bytes, size_t available)
    {
        uint64_t w = 0;
        if (available >= 8) std::memcpy(&w, bytes, 8);
        else std::memcpy(&w, bytes, available);
        constexpr bool swap = Msb == (std::endian::native == std::endian::little);
        return swap ? __builtin_bswap64(w) : w;
    }
    // Pixel index of the first set bit; w is not 0.
    static int first(uint64_t w) { return Msb ? std::countl_zero(w) : std::countr_zero(w); }
    // Pixels t and after (t below 64).
    static uint64_t from(int t) { return Msb ? ~uint64_t(0) >> t : ~uint64_t(0) << t; }
    // The first n pixels (n from 1 to 64).
    static uint64_t head(uint32_t n) { return n >= 64 ? ~uint64_t(0) : ~from(int(n)); }
};

// The run lengths, white first, found as the pixel positions where the colour changes:
// a word the current colour fills is passed over whole.
template <bool Msb>
uint32_t encode_runs(const uint8_t* packed, uint32_t width, uint32_t* runs)
{
    using Word = PixelWord<Msb>;
    const size_t bytes = packed_bytes(width);
    uint32_t index = 0, start = 0;
    uint64_t colour = 0;  // all ones while the current run is black
    for (size_t byte = 0; byte < bytes; byte += 8) {
        const uint32_t base = uint32_t(byte * 8);
        const uint64_t valid = Word::head(std::min<uint32_t>(64, width - base));
        uint64_t changed = (Word::load(packed + byte, bytes - byte) ^ colour) & valid;
        while (changed != 0) {
            const int t = Word::first(changed);
            runs[index++] = base + uint32_t(t) - start;
            start = base + uint32_t(t);
            colour = ~colour;
            changed = ~changed & Word::from(t) & valid;
        }
    }
    runs[index] = width - start;
    return index + 1;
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

// Clears the row's pixels, then sets the black runs; pixels(length, colour) gives how many
// pixels a run of that colour covers.
template <typename Pixels>
void decode_runs(const uint8_t* runs, uint32_t count, int run_width, bool mirror, uint8_t* packed,
                 uint32_t out_width, Pixels pixels)
{
    set_bits_state(0, out_width, 0, packed);
    size_t position = 0;
    for (uint32_t k = 0; k < count && position < out_width; ++k) {
        const uint32_t i = mirror ? count - 1 - k : k;
        const int colour = int(i % 2);
        const size_t n = size_t(std::min<uint64_t>(pixels(load_run(runs, i, run_width), colour), out_width - position));
        if (colour) set_bits_state(position, n, 1, packed);
        position += n;
    }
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
        // Counters past the scan's runs read 0, as if every scan started from a cleared buffer.
        if (count < used_) std::fill(runs_.begin() + count, runs_.begin() + used_, 0u);
        used_ = count;
        images.out->pixels_per_scan = count;
        return emit_one(slot_, reinterpret_cast<uint8_t*>(runs_.data()), emitted);
    }

private:
    uint32_t width_;
    std::vector<uint32_t> runs_;
    uint32_t used_ = 0;  // runs the last scan wrote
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
    *count = bit_order ? encode_runs<true>(packed, width, runs) : encode_runs<false>(packed, width, runs);
}

void rle_decode_scan(const uint8_t* runs, uint32_t count, int run_width, double scale, bool mirror,
                     uint8_t* packed, uint32_t out_width)
{
    if (scale == 1.0) {
        decode_runs(runs, count, run_width, mirror, packed, out_width, [](uint32_t length, int) { return length; });
        return;
    }
    // The fractions a scale leaves are carried per colour, so that runs of one colour
    // together keep their share of the row.
    double carry[2] = {0.0, 0.0};
    decode_runs(runs, count, run_width, mirror, packed, out_width, [&](uint32_t length, int colour) {
        const double scaled = length * scale;
        double whole = std::floor(scaled);
        carry[colour] += scaled - whole;
        if (carry[colour] > 1.0) {
            carry[colour] -= 1.0;
            whole += 1.0;
        }
        return uint64_t(std::min(whole, double(out_width)));
    });
}

size_t set_bits_state(size_t first_bit, size_t count, int value, uint8_t* row)
{
    const size_t first = first_bit / 8;
    if (count == 0) return first;
    const size_t last_bit = first_bit + count - 1, last = last_bit / 8;
    const uint8_t head = uint8_t(0xff >> (first_bit % 8)), tail = uint8_t(0xff << (7 - last_bit % 8));
    const auto apply = [&](size_t byte, uint8_t mask) {
        if (value) row[byte] |= mask;
        else row[byte] &= uint8_t(~mask);
    };
    if (first == last) {
        apply(first, head & tail);
        return first;
    }
    apply(first, head);
    std::memset(row + first + 1, value ? 0xff : 0x00, last - first - 1);
    apply(last, tail);
    return first;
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

// The separation raster writer ("yov_raster"): bilevel scans, or the four 1-bit planes of the
// halftone filters, into plane files with a header file and an optional label.
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <cstring>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "writers/writers.h"
#include "writers/yovr/header.h"
#include "writers/yovr/label.h"
#include "writers/yovr/module.h"

namespace raster {
namespace {

// Bits in the reverse order, for bilevel scans stored least significant bit first.
constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b)) t[size_t(i)] = uint8_t(t[size_t(i)] | 0x80 >> b);
    return t;
}();

bool is_bilevel(const RgbImage& image)
{
    return image.colour_model == kBilevel && image.bits_per_sample == 1 && image.scan_layout == kOneSample;
}

bool is_ink_planes(const RgbImage& image)
{
    return image.colour_model == kCmyk && image.samples_per_pixel == 4 && image.bits_per_sample == 1 &&
           image.scan_layout == kPlanes;
}

void draw_label(const RgbOptions& options, uint32_t width)
{
    if (options.label && rastertx(*options.label, width) != 0)
        rgb_status(kWarning, 58, "Label message is %s.", options.label->c_str());
}

class YovrWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        bytes_per_row_ = uint32_t((uint64_t(image.pixels_per_scan) + 7) / 8);
        planes_ = is_bilevel(image) ? 1 : 4;
        // Anything but bilevel scans or the four ink planes would be misread as planes.
        if ((!is_bilevel(image) && !is_ink_planes(image)) || image.bytes_per_scan < uint64_t(planes_) * bytes_per_row_)
            return 1;
        const int kind = options.montage_output ? kMontagePlanes
                         : options.plotter && options.plotter->words[kXspMode] == 2 ? kCompressedPlanes
                                                                                    : kRawPlanes;
        opnrsf(options.request_path, kind, bytes_per_row_, options.mono != 0, options.planes);
        row_.assign(size_t(planes_) * bytes_per_row_, 0);
        draw_label(options, bytes_per_row_);
        return 0;
    }

    // The scan belongs to the filter before: the writer clears the bits after the last pixel
    // in its own copy.
    int put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan) override
    {
        ++scans_;
        const size_t n = bytes_per_row_;
        const unsigned spare = unsigned(n * 8 - image.pixels_per_scan);
        for (size_t p = 0; p < size_t(planes_); ++p) {
            uint8_t* row = row_.data() + p * n;
            std::memcpy(row, scan + p * n, n);
            if (image.bit_order == 0)
                for (size_t i = 0; i < n; ++i) row[i] = kReversed[row[i]];
            if (spare > 0) row[n - 1] = uint8_t(row[n - 1] & (0xFF << spare));
        }
        const uint8_t* r = row_.data();
        const int failed = planes_ == 1 ? oscan(r, r, r, r) : oscan(r, r + n, r + 2 * n, r + 3 * n);
        if (failed) rgb_status(kWarning, 10, "Scan %u not written.", scans_);
        return 0;
    }

    int end(RgbOptions& options, RgbImage& image) override
    {
        draw_label(options, bytes_per_row_);
        uint32_t bytes_per_row = 0, rows = 0;
        clorsf(&bytes_per_row, &rows);
        const uint32_t pixels = bytes_per_row * 8;
        if (options.create_xsp && !options.montage_output) {
            const std::string xsp = options.request_path + ".xsp";
            ncrexsp(xsp, options.plotter_name.value_or(""), pixels, rows, rsf_planes(), options.label.value_or(""),
                    options.copies, options.keep);
            rgb_status(kInfo, 31, "%s", xsp.c_str());
        }
        rgb_status(kInfo, 59, "Output %d scans and %d pixels per scan.", int(rows), int(image.pixels_per_scan));
        rasini(true);
        reset_cmppak();
        return 0;
    }

private:
    uint32_t bytes_per_row_ = 0;
    int planes_ = 1;
    uint32_t scans_ = 0;
    std::vector<uint8_t> row_;  // the planes of one scan
};

}  // namespace

std::unique_ptr<RgbOutputDriver> yovr_init_output()
{
    return std::make_unique<YovrWriter>();
}

}  // namespace raster
#endif

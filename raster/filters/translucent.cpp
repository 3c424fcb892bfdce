// Translucency: the last plane's percentage turns a screen pattern of pixels transparent
// (white, marked in the image's mask row); the others keep their colour.
#include <algorithm>
#include <cstring>
#include <vector>

#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

// Screen rows by percentage band (p / 25) and scan row mod 4; a 0 bit, most significant bit
// first, marks a transparent pixel.
const uint8_t kScreens[5][4] = {
    {0xff, 0xff, 0xff, 0xff},  // 0 to 24: none
    {0xee, 0xdd, 0xbb, 0x77},  // 25 to 49: 1 in 4
    {0xaa, 0x55, 0xaa, 0x55},  // 50 to 74: 1 in 2
    {0x88, 0x11, 0x22, 0x44},  // 75 to 99: 3 in 4
    {0x00, 0x00, 0x00, 0x00},  // 100: all
};

class TranslucentFilter : public OneScanFilter {
public:
    explicit TranslucentFilter(RgbImages& images)
        : OneScanFilter(size_t(planes_of(*images.in)) * images.in->pixels_per_scan),
          width_(images.in->pixels_per_scan),
          planes_(planes_of(*images.in)),
          mask_((size_t(width_) + 7) / 8)
    {
        require_scan_bytes(*images.in, size_t(planes_ + 1) * width_, "translucent_filter");
        RgbImage& out = *images.out;
        out.samples_per_pixel = int16_t(planes_);
        out.bytes_per_scan = uint32_t(out_size());
        out.aux_data = mask_.data();
        out.aux_size = uint32_t(mask_.size());
    }

    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        std::fill(mask_.begin(), mask_.end(), 0);
        const uint8_t* percent = scan + size_t(planes_) * width_;
        uint8_t* o = out();
        for (size_t x = 0; x < width_; ++x) {
            // Percentages above 100 count as 100.
            const uint8_t screen = kScreens[std::min<int>(percent[x], 100) / 25][row_ % 4];
            const uint8_t bit = uint8_t(0x80 >> (x % 8));
            const bool transparent = (screen & bit) == 0;
            if (transparent) mask_[x / 8] |= bit;
            for (int p = 0; p < planes_; ++p) {
                const size_t i = size_t(p) * width_ + x;
                o[i] = transparent ? 255 : scan[i];
            }
        }
        // The bits after the last pixel count as transparent.
        if (width_ % 8 != 0) mask_.back() |= uint8_t(0xff >> (width_ % 8));
        ++row_;
        return emit(emitted);
    }

private:
    // The colour planes: every sample but the last, the percentage.
    static int planes_of(const RgbImage& in) { return std::max(in.samples_per_pixel - 1, 1); }

    uint32_t width_;
    int planes_;
    std::vector<uint8_t> mask_;
    uint32_t row_ = 0;
};

std::unique_ptr<RgbFilterState> translucent_init(RgbImages& images)
{
    return std::make_unique<TranslucentFilter>(images);
}

}  // namespace

const RgbFilter translucent_filter = {"translucent_filter", translucent_init};

}  // namespace raster

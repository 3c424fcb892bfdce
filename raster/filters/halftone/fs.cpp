// Error diffusion in serpentine order: each ink's row is thresholded at 127 and its error
// spread to the next two pixels of the row and to an error row carried to the next scan.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <array>
#include <vector>

#include "filters/halftone/halftone.h"

namespace raster {
namespace {

// The shares of an error e (-127 to 128, index e + 127), divisions truncating toward zero:
// d1 = e/16, d3 = 3e/16, d5 = 5e/16 and d7 the rest, so that no error is lost.
struct Distribution {
    std::array<int, 256> d1, d3, d5, d7;
    Distribution()
    {
        for (int i = 0; i < 256; ++i) {
            const int e = i - 127;
            d1[size_t(i)] = e / 16;
            d3[size_t(i)] = 3 * e / 16;
            d5[size_t(i)] = 5 * e / 16;
            d7[size_t(i)] = e - (d1[size_t(i)] + d3[size_t(i)] + d5[size_t(i)]);
        }
    }
};

class FsState final : public Halftone {
public:
    explicit FsState(RgbImages& images)
        : Halftone(images, "fs_filter"),
          inks_(size_t(width()) * (colour() ? 4 : 1)),
          work_(width()),
          errors_(colour() ? 4 : 1, std::vector<int8_t>(size_t(images.out->pixels_per_scan), 0))
    {
    }

private:
    void screen(const RgbOptions&, const uint8_t* scan) override
    {
        fs_scan(scan);
        direction_ = -direction_;  // serpentine
    }

    uint8_t* ink_row(int ink) { return inks_.data() + size_t(ink) * width(); }

    void fs_scan(const uint8_t* scan)
    {
        if (!colour()) {
            fs_convert_single(scan);
            fs_error_diffuse(ink_row(kInkBlack), errors_[kInkBlack].data(), plane(kInkBlack));
            return;
        }
        fs_conv_extract_black(scan);
        const int first = true_black() ? kInkBlack : kInkCyan;
        for (int ink = first; ink <= kInkYellow; ++ink)
            fs_error_diffuse(ink_row(ink), errors_[size_t(ink)].data(), plane(ink));
    }

    void fs_convert_single(const uint8_t* grey)
    {
        uint8_t* k = ink_row(kInkBlack);
        for (uint32_t x = 0; x < width(); ++x) k[x] = uint8_t(255 - grey[x]);
    }

    // Inks of RGB; with true black, black is their common part and is taken out of each.
    void fs_conv_extract_black(const uint8_t* rgb)
    {
        const uint32_t w = width();
        uint8_t *k = ink_row(kInkBlack), *c = ink_row(kInkCyan), *m = ink_row(kInkMagenta), *y = ink_row(kInkYellow);
        for (uint32_t x = 0; x < w; ++x) {
            c[x] = uint8_t(255 - rgb[x]);
            m[x] = uint8_t(255 - rgb[w + x]);
            y[x] = uint8_t(255 - rgb[2 * size_t(w) + x]);
        }
        if (!true_black()) return;
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t n = std::min({c[x], m[x], y[x]});
            k[x] = n;
            c[x] = uint8_t(c[x] - n);
            m[x] = uint8_t(m[x] - n);
            y[x] = uint8_t(y[x] - n);
        }
    }

    // The next pixel in the direction of travel gets d7 and the one after it d1; the error row
    // gets d5 at this pixel and d3 at the next (replacing what was there).
    void fs_error_diffuse(const uint8_t* ink, int8_t* error, uint8_t* bits)
    {
        const int w = int(width());
        for (int x = 0; x < w; ++x) {
            work_[size_t(x)] = ink[x] + error[x];
            error[x] = 0;
        }
        const int step = direction_;
        for (int i = 0, x = step > 0 ? 0 : w - 1; i < w; ++i, x += step) {
            const int value = work_[size_t(x)];
            int e = value;
            if (value > 127) {
                set_ink(bits, uint32_t(x));
                e = value - 255;
            }
            const size_t d = size_t(e + 127);
            const int next = x + step, after = next + step;
            const bool has_next = next >= 0 && next < w;
            if (has_next) work_[size_t(next)] += shares_.d7[d];
            if (after >= 0 && after < w) work_[size_t(after)] += shares_.d1[d];
            error[x] = int8_t(error[x] + shares_.d5[d]);
            if (has_next) error[next] = int8_t(shares_.d3[d]);
        }
    }

    std::vector<uint8_t> inks_;                 // one row per ink
    std::vector<int32_t> work_;                 // an ink row with its errors
    std::vector<std::vector<int8_t>> errors_;   // per ink, 8B entries
    const Distribution shares_;
    int direction_ = 1;                         // the first scan runs left to right
};

std::unique_ptr<RgbFilterState> fs_init(RgbImages& images)
{
    return std::make_unique<FsState>(images);
}

}  // namespace

const RgbFilter fs_filter = {"fs_filter", fs_init};

}  // namespace raster
#endif

#pragma once
// What the halftone filters share: 1-bit ink planes out of grey or RGB scans, and the screening
// of one scan by threshold or pattern tests with the inks' rules for true black.
#ifdef YDN_VIEWER_BUILD
#include <cstdint>

#include "filters/filter_base.h"

namespace raster {

enum HalftoneInk { kInkBlack = 0, kInkCyan = 1, kInkMagenta = 2, kInkYellow = 3 };

// The state every halftone filter starts from: its output row (the black plane alone for grey
// input; black, cyan, magenta and yellow planes for RGB) and the row counter.
class Halftone : public OneScanFilter {
public:
    uint32_t width() const { return width_; }
    bool colour() const { return colour_; }
    bool true_black() const { return true_black_; }
    bool selected(int ink) const { return selected_[ink]; }
    uint32_t row() const { return row_; }
    uint8_t* plane(int ink) { return out() + size_t(ink) * bytes_; }
    static void set_ink(uint8_t* plane, uint32_t x) { plane[x >> 3] = uint8_t(plane[x >> 3] | 0x80u >> (x & 7)); }

    // Every output row starts without ink; the filter's method screens the scan into it, and
    // the row is emitted once per input scan.
    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) final;

protected:
    // Describes the output image; input other than grey or plane-separated RGB ends the run.
    Halftone(RgbImages& images, const char* name);
    virtual void screen(const RgbOptions& options, const uint8_t* scan) = 0;

private:
    uint32_t width_;
    size_t bytes_;
    bool colour_;
    bool true_black_;
    bool selected_[4];
    uint32_t row_ = 0;
};

// How true black takes its share of RGB ink: kExclusiveBlack tests n = min(c, m, y) for black
// first (c, m and y become 0 when all three are equal) and tests the colours only where black
// stays off; kUnderColour tests n for black and c - n, m - n, y - n for the colours, each alone.
enum class Removal { kExclusiveBlack, kUnderColour };

// Screens one scan into the planes: test(ink, value, x) says whether the ink of that value sets
// pixel x. With kSelection, an unselected colour (and, under kUnderColour, an unselected black)
// is never tested.
template <Removal kRemoval, bool kSelection, class Test>
void halftone_scan(Halftone& h, const uint8_t* scan, const Test& test)
{
    const uint32_t w = h.width();
    uint8_t* const black = h.plane(kInkBlack);
    if (!h.colour()) {
        for (uint32_t x = 0; x < w; ++x)
            if (test(kInkBlack, 255 - scan[x], x)) Halftone::set_ink(black, x);
        return;
    }
    uint8_t* const cyan = h.plane(kInkCyan);
    uint8_t* const magenta = h.plane(kInkMagenta);
    uint8_t* const yellow = h.plane(kInkYellow);
    const bool use_c = !kSelection || h.selected(kInkCyan);
    const bool use_m = !kSelection || h.selected(kInkMagenta);
    const bool use_y = !kSelection || h.selected(kInkYellow);
    const bool use_k = kRemoval == Removal::kExclusiveBlack || !kSelection || h.selected(kInkBlack);
    const uint8_t* red = scan;
    const uint8_t* green = scan + w;
    const uint8_t* blue = scan + 2 * size_t(w);
    const bool true_black = h.true_black();
    for (uint32_t x = 0; x < w; ++x) {
        int c = 255 - red[x], m = 255 - green[x], y = 255 - blue[x];
        if (true_black) {
            const int n = c < m ? (c < y ? c : y) : (m < y ? m : y);
            if constexpr (kRemoval == Removal::kExclusiveBlack) {
                if (c == m && m == y) c = m = y = 0;
                if (test(kInkBlack, n, x)) {
                    Halftone::set_ink(black, x);
                    continue;
                }
            } else {
                if (use_k && test(kInkBlack, n, x)) Halftone::set_ink(black, x);
                c -= n;
                m -= n;
                y -= n;
            }
        }
        if (use_c && test(kInkCyan, c, x)) Halftone::set_ink(cyan, x);
        if (use_m && test(kInkMagenta, m, x)) Halftone::set_ink(magenta, x);
        if (use_y && test(kInkYellow, y, x)) Halftone::set_ink(yellow, x);
    }
}

// Threshold screens of a fixed period: the ink sets its pixel above the threshold, or at it
// and above with kAtLeast.
template <uint32_t kPeriod, bool kAtLeast>
struct ThresholdTest {
    const uint8_t* rows[4];  // this scan's row of each ink's table
    bool operator()(int ink, int value, uint32_t x) const
    {
        const int t = rows[ink][x % kPeriod];
        return kAtLeast ? value >= t : value > t;
    }
};

// Frequency-modulated screening of one scan with the four stochastic screens (the plane
// selection is not consulted); used by fm_filter and by dither_filter's expand type 128.
void fm_scan(Halftone& h, const uint8_t* scan);

extern const RgbFilter dither_filter;
extern const RgbFilter poster_filter;
extern const RgbFilter fs_filter;
extern const RgbFilter fm_filter;

}  // namespace raster
#endif

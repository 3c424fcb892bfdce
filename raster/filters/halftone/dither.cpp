// Ordered dither and its variants, chosen by expand type e and the plotter's resolution r:
// pattern dithering (e 20 below or above 400 dpi, e 9 at 400), frequency-modulated screening
// (e 128), Bayer screens with under-colour removal (e 50) and threshold matrices (the rest).
#ifdef YDN_VIEWER_BUILD
#include "filters/halftone/halftone.h"
#include "filters/halftone/tables.h"

#include "core/messages.h"
#include "core/options.h"

namespace raster {
namespace {

// Method::kNone stands for an expand type that has no dither table.
enum class Method { kOrdered, kBayer, kPattern, kFm, kNone };

// Only the field of the chosen method is set: table for kOrdered, pattern for kPattern, both null
// otherwise.
struct Choice {
    Method method = Method::kNone;
    const Threshold16* table = nullptr;   // ordered dither
    const PatternTable* pattern = nullptr;  // pattern dithering
};

// The pattern table of pattern dithering's expand types.
const PatternTable& dither_init_old(int expand_type)
{
    // Any other expand type, which here is only 9 at 400 dpi, gets dith400_9.
    return expand_type == 20 ? dither_fop_200() : dith400_9();
}

// The pattern case is tested before the switch, so expand type 20 at 400 dpi falls through to
// d_array_fop_400 and expand type 9 below 400 dpi to d_array200_5. For example, expand type 20
// with a resolution of 200 gives kPattern with dither_fop_200.
Choice choose(const RgbOptions& options)
{
    const int e = options.expand_type;
    // Without a plotter the resolution counts as not 400.
    const bool r400 = options.plotter && options.plotter->words[kResolution] == 400;
    if ((e == 20 && !r400) || (e == 9 && r400)) return {Method::kPattern, nullptr, &dither_init_old(e)};
    switch (e) {
    case 128: return {Method::kFm};
    case 50: return {Method::kBayer};
    case 4: return {Method::kOrdered, r400 ? &d_array400_4() : &d_array200_4()};
    case 5: return {Method::kOrdered, r400 ? &d_array400_5() : &d_array200_5()};
    case 8: return {Method::kOrdered, r400 ? &d_array400_8() : &d_array200_8()};
    case 16: return {Method::kOrdered, r400 ? &d_array400_16() : &d_array200_16()};
    case 9: return {Method::kOrdered, &d_array200_5()};
    case 20: return {Method::kOrdered, &d_array_fop_400()};
    // Unlisted expand types give kNone, which the constructor reports.
    default: return {};
    }
}

class DitherState final : public Halftone {
public:
    explicit DitherState(RgbImages& images) : Halftone(images, "dither_filter")
    {
        // An unknown expand type is reported as fatal here, before any scan is screened.
        if (choose(*images.options).method == Method::kNone)
            rgb_status(kFatal, 17, "No dither matrices for expand type %d.", images.options->expand_type);
    }

private:
    // The choice is made again for each scan, as at init.
    void screen(const RgbOptions& options, const uint8_t* scan) override
    {
        // With kNone nothing is tested, so the row stays the all-zero row that scan clears.
        const Choice choice = choose(options);
        switch (choice.method) {
        case Method::kOrdered: dither_scan(scan, *choice.table); break;
        case Method::kBayer: UCR_scan(scan); break;
        case Method::kPattern: dither_scan_old(scan, *choice.pattern); break;
        case Method::kFm: fm_scan(*this, scan); break;
        case Method::kNone: break;
        }
    }

    void dither_scan(const uint8_t* scan, const Threshold16& table)
    {
        // All four inks share one row of the table. The row repeats every 16 scans and each
        // pixel's threshold every 16 pixels, and ink needs a value strictly above the threshold.
        const uint8_t* t = table[row() % 16].data();
        halftone_scan<Removal::kExclusiveBlack, true>(*this, scan, ThresholdTest<16, false>{{t, t, t, t}});
    }

    void UCR_scan(const uint8_t* scan)
    {
        // Each ink uses its own shifted or turned Bayer screen, so the inks' dots fall apart.
        // Under-colour removal with selection lets unselected inks stay off.
        const uint32_t r = row() % 16;
        const ThresholdTest<16, false> test{{Bayer_K()[r].data(), Bayer_C()[r].data(), Bayer_M()[r].data(),
                                             Bayer_Y()[r].data()}};
        halftone_scan<Removal::kUnderColour, true>(*this, scan, test);
    }

    void dither_scan_old(const uint8_t* scan, const PatternTable& pattern)
    {
        const uint32_t r = row() % 16;
        // The ink is ignored: bit x & 15 of the level's word for this row decides. The value is 0
        // to 255 because exclusive-black removal never subtracts.
        const auto test = [&pattern, r](int, int value, uint32_t x) {
            return (pattern[size_t(value)][r] >> (x & 15) & 1) != 0;
        };
        halftone_scan<Removal::kExclusiveBlack, true>(*this, scan, test);
    }
};

std::unique_ptr<RgbFilterState> dither_init(RgbImages& images)
{
    return std::make_unique<DitherState>(images);
}

}  // namespace

// The name given here matches the name passed to Halftone.
const RgbFilter dither_filter = {"dither_filter", dither_init};

}  // namespace raster
#endif

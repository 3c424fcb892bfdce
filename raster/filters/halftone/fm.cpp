// Frequency-modulated screening: one stochastic screen of 128 x 128 per ink, an ink setting its
// pixel when its value is at least the screen's entry.
#ifdef YDN_VIEWER_BUILD
#include "filters/halftone/halftone.h"
#include "filters/halftone/tables.h"

namespace raster {

void fm_scan(Halftone& h, const uint8_t* scan)
{
    const uint32_t r = h.row() % 128;
    const ThresholdTest<128, true> test{
        {stochastic_k()[r].data(), stochastic_c()[r].data(), stochastic_m()[r].data(), stochastic_y()[r].data()}};
    halftone_scan<Removal::kUnderColour, false>(h, scan, test);
}

namespace {

class FmState final : public Halftone {
public:
    explicit FmState(RgbImages& images) : Halftone(images, "fm_filter") {}

private:
    void screen(const RgbOptions&, const uint8_t* scan) override { fm_scan(*this, scan); }
};

std::unique_ptr<RgbFilterState> fm_init(RgbImages& images)
{
    return std::make_unique<FmState>(images);
}

}  // namespace

const RgbFilter fm_filter = {"fm_filter", fm_init};

}  // namespace raster
#endif

// The poster screen: one clustered screen of 504 x 504 for every ink, an ink setting its pixel
// when its value is at least the screen's entry; true black as ordered dither has it.
#ifdef YDN_VIEWER_BUILD
#include "filters/halftone/halftone.h"
#include "filters/halftone/tables.h"

namespace raster {
namespace {

class PosterState final : public Halftone {
public:
    explicit PosterState(RgbImages& images) : Halftone(images, "poster_filter"), matrix_(matrix()) {}

private:
    void screen(const RgbOptions&, const uint8_t* scan) override { poster_scan(scan); }

    void poster_scan(const uint8_t* scan)
    {
        const uint8_t* p = matrix_[row() % 504].data();
        halftone_scan<Removal::kExclusiveBlack, true>(*this, scan, ThresholdTest<504, true>{{p, p, p, p}});
    }

    const Poster504& matrix_;
};

std::unique_ptr<RgbFilterState> poster_init(RgbImages& images)
{
    return std::make_unique<PosterState>(images);
}

}  // namespace

const RgbFilter poster_filter = {"poster_filter", poster_init};

}  // namespace raster
#endif

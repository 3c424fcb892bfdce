// The generic RGB reader: a format that names no file layout, so the image stays as the pass
// reset it (no scans) and nothing is read.
#include "readers/readers.h"

namespace raster {
namespace {

class GenericRgbReader final : public RgbInputDriver {
public:
    int open(RgbOptions&, RgbImage&) override { return 0; }
    int get_scan(RgbOptions&, RgbImage&, uint8_t*) override { return 0; }
};

}  // namespace

std::unique_ptr<RgbInputDriver> dummy_init_input()
{
    return std::make_unique<GenericRgbReader>();
}

}  // namespace raster

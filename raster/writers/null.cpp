// The null writer: takes every scan and keeps nothing (the preliminary pass of the
// median-cut quantizers only needs its filters to see the image).
#include "core/options.h"
#include "writers/writers.h"

namespace raster {
namespace {

class NullWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions&, RgbImage&) override { return 0; }
    int put_scan(RgbOptions&, RgbImage&, const uint8_t*) override { return 0; }
};

}  // namespace

std::unique_ptr<RgbOutputDriver> null_init_output()
{
    return std::make_unique<NullWriter>();
}

}  // namespace raster

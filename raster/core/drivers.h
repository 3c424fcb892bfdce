#pragma once
// Input and output drivers: one record per format, created by the format's init function
// and destroyed by the pass that used it once its end operation has run.
#include <cstdint>
#include <memory>

namespace raster {

struct RgbOptions;
struct RgbImage;

class RgbInputDriver {
public:
    virtual ~RgbInputDriver() = default;
    // Each operation returns 0 for success; the pass turns a failure into its fatal message.
    virtual int open(RgbOptions& options, RgbImage& image) = 0;
    virtual int get_scan(RgbOptions& options, RgbImage& image, uint8_t* scan) = 0;
    virtual int end(RgbOptions&, RgbImage&) { return 0; }
};

class RgbOutputDriver {
public:
    virtual ~RgbOutputDriver() = default;
    virtual int open(RgbOptions& options, RgbImage& image) = 0;
    virtual int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) = 0;
    virtual int end(RgbOptions&, RgbImage&) { return 0; }
};

using RgbInputInit = std::unique_ptr<RgbInputDriver> (*)();
using RgbOutputInit = std::unique_ptr<RgbOutputDriver> (*)();

}  // namespace raster

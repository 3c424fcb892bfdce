#pragma once
// Pieces the geometry filters share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/pipeline.h"

namespace raster {

// Sample planes of a scan: one per sample, each pixels-per-scan bytes long.
inline size_t sample_planes(const RgbImage& image)
{
    return size_t(std::max<int16_t>(image.samples_per_pixel, 1));
}

// Bytes an output buffer needs to hold every plane of a scan of the image.
inline size_t scan_bytes(const RgbImage& image)
{
    return std::max<size_t>({image.bytes_per_scan, sample_planes(image) * image.pixels_per_scan, 1});
}

// floor(n × factor), kept within what an image can count.
inline uint32_t scaled_count(uint32_t n, double factor)
{
    return uint32_t(std::clamp(std::floor(n * factor), 0.0, double(UINT32_MAX)));
}

// How often scan k is passed on so that the scan count is scaled by the factor.
inline uint32_t repeat_count(uint32_t k, double factor)
{
    const double n = std::floor((k + 1.0) * factor) - std::floor(k * factor);
    return n > 0 ? uint32_t(n) : 0;
}

// A filter that emits one buffer of its own for each scan it receives.
class OneBufferState : public RgbFilterState {
protected:
    explicit OneBufferState(size_t bytes) : buffer_(bytes), out_{buffer_.data()} {}
    uint8_t* buffer() { return buffer_.data(); }
    int emit(RgbEmitted& emitted)
    {
        emitted.scans = out_;
        emitted.count = 1;
        return 0;
    }

private:
    std::vector<uint8_t> buffer_;
    uint8_t* out_[1];
};

}  // namespace raster

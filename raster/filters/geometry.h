#pragma once
// Pieces the geometry filters share.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/image.h"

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

// The output image of a scaling: x scales the scan count, y the pixels per scan.
inline void scale_image(const RgbImage& in, double x, double y, RgbImage* out)
{
    out->pixels_per_scan = scaled_count(in.pixels_per_scan, y);
    out->scans = scaled_count(in.scans, x);
    out->bytes_per_scan = uint32_t(sample_planes(*out) * out->pixels_per_scan);
}

// How often scan k is passed on so that the scan count is scaled by the factor.
inline uint32_t repeat_count(uint32_t k, double factor)
{
    const double n = std::floor((k + 1.0) * factor) - std::floor(k * factor);
    return n > 0 ? uint32_t(n) : 0;
}

}  // namespace raster

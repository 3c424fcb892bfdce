/*
 * Shared filter helpers: plane counts, descriptions of 8-bit images, scan-length checks, and
 * LookupFilter. The LookupFilter constructor checks that both images hold every plane, then its
 * scan maps each plane through that plane's table into the filter's own buffer and emits it.
 */
#include "filters/filter_base.h"

#include <algorithm>
#include <cstring>

#include "core/messages.h"

namespace raster {

int colour_planes(const RgbImage& image)
{
    return image.colour_model == kRgb ? 3 : 1;
}

void describe_bytes(RgbImage& image, int samples, int model, int layout)
{
    image.samples_per_pixel = int16_t(samples);
    image.bits_per_sample = 8;
    // Derived from pixels_per_scan, which must already be set: 3 samples of 100 pixels give 300.
    image.bytes_per_scan = uint32_t(samples) * image.pixels_per_scan;
    image.colour_model = model;
    image.scan_layout = layout;
}

void require_scan_bytes(const RgbImage& image, size_t bytes, const char* filter)
{
    if (image.bytes_per_scan < bytes)
        rgb_status(kFatal, 24, "%s needs %zu bytes per scan, the image has %u.", filter, bytes,
                   unsigned(image.bytes_per_scan));
}

LookupFilter::LookupFilter(const RgbImages& images, int planes, size_t plane_bytes, const char* name)
    : OneScanFilter(images.out->bytes_per_scan), planes_(planes), plane_bytes_(plane_bytes)
{
    require_scan_bytes(*images.in, size_t(planes) * plane_bytes, name);
    // The output is checked too, because the owned buffer takes its size from the output's bytes
    // per scan.
    require_scan_bytes(*images.out, size_t(planes) * plane_bytes, name);
}

int LookupFilter::scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted)
{
    uint8_t* o = out();
    for (int p = 0; p < planes_; ++p) {
        const ToneTable& table = tables_[p];
        const size_t base = size_t(p) * plane_bytes_;
        for (size_t i = 0; i < plane_bytes_; ++i) o[base + i] = table[scan[base + i]];
    }
    const size_t done = size_t(planes_) * plane_bytes_;
    // The copy is bounded by both lengths. With 3 planes of 100 bytes, a 310-byte input and a
    // 300-byte buffer, nothing is copied.
    const size_t rest = std::min<size_t>(images.in->bytes_per_scan, out_size());
    if (rest > done) std::memcpy(o + done, scan + done, rest - done);
    return emit(emitted);
}

}  // namespace raster

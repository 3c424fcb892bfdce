// The output of the halftone filters: bytes per row B = (pixels + 7) / 8, or (pixels + 31) / 8
// for montage output, and 8B pixels of 1 bit, most significant bit first, 1 = ink.
#ifdef YDN_VIEWER_BUILD
#include "filters/halftone/halftone.h"

#include <cstring>

#include "core/messages.h"
#include "core/options.h"

namespace raster {
namespace {

// Checks the input, fills in the output image and returns its bytes per scan, which becomes the
// size of the base filter's buffer. For example, 100 pixels of RGB: (100 + 7) / 8 = 13 bytes and
// 104 pixels per plane, and 4 planes make 52 bytes. Montage output gives (100 + 31) / 8 = 16 bytes
// and 128 pixels.
size_t describe_planes(RgbImages& images, const char* name)
{
    const RgbImage& in = *images.in;
    const bool grey = in.colour_model == kGrey && in.scan_layout == kOneSample;
    const bool rgb = in.colour_model == kRgb && in.scan_layout == kPlanes;
    if (!(grey || rgb) || in.bits_per_sample != 8)
        rgb_status(kFatal, 24, "%s needs grey or plane-separated RGB scans of 8 bits.", name);
    const uint64_t width = in.pixels_per_scan;
    require_scan_bytes(in, size_t(width) * (rgb ? 3 : 1), name);
    const uint64_t bytes = (width + (images.options->montage_output ? 31 : 7)) / 8;
    const uint64_t planes = rgb ? 4 : 1;
    // Checked in 64 bits before the values are narrowed to 32 bits.
    if (bytes * 8 > UINT32_MAX || bytes * planes > UINT32_MAX)
        rgb_status(kFatal, 24, "%s cannot make rows of %llu pixels.", name, (unsigned long long)width);

    RgbImage& out = *images.out;
    out.pixels_per_scan = uint32_t(bytes * 8);
    out.bits_per_sample = 1;
    out.bit_order = 1;
    out.samples_per_pixel = int16_t(planes);
    out.bytes_per_scan = uint32_t(bytes * planes);
    out.colour_model = rgb ? kCmyk : kBilevel;
    out.scan_layout = rgb ? kPlanes : kOneSample;
    return size_t(out.bytes_per_scan);
}

}  // namespace

// The base is built first, so describe_planes has filled images.out before bytes_, the stride
// between planes, reads it.
Halftone::Halftone(RgbImages& images, const char* name)
    : OneScanFilter(describe_planes(images, name)),
      width_(images.in->pixels_per_scan),
      bytes_(images.out->pixels_per_scan / 8),
      colour_(images.in->colour_model == kRgb),
      true_black_(images.options->true_black != 0)
{
    // The option planes are indexed black, cyan, magenta, yellow, as HalftoneInk is.
    for (int ink = 0; ink < 4; ++ink) selected_[ink] = images.options->planes[size_t(ink)] >= 1;
}

int Halftone::scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted)
{
    // set_ink only ORs bits in, so without this clearing the previous row's ink would remain.
    std::memset(out(), 0, out_size());
    screen(*images.options, scan);
    // Counting after screening makes the first scan row 0.
    ++row_;
    return emit(emitted);
}

}  // namespace raster
#endif

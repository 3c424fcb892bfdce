/*
 * Builds the 3-3-2 palette, searches a palette for the nearest colour, sets where PixelSource
 * reads each channel, and marks an image as palette indices.
 */
#include "filters/quantize.h"

#include "core/messages.h"

namespace raster {

Palette fast_palette()
{
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        const int red = i >> 5, green = (i >> 2) & 7;
        // An index's bits are rrrgggbb; 36 * level + level / 2 spreads levels 0–7 over 0–255 (7
        // gives 252 + 3), and blue's two bits step by 85.
        palette[i] = {uint8_t(36 * red + red / 2), uint8_t(36 * green + green / 2), uint8_t(85 * (i & 3))};
    }
    return palette;
}

uint8_t nearest_entry(const Palette& palette, size_t count, int r, int g, int b)
{
    // This is 3 × 255² + 1, so the first entry always wins. The loop stops early on an exact
    // match, and strict < keeps the first of equal distances.
    int best = 195076;  // one more than any real distance
    size_t found = 0;
    for (size_t i = 0; i < count && best != 0; ++i) {
        const int dr = r - palette[i][0], dg = g - palette[i][1], db = b - palette[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return uint8_t(found);
}

PixelSource::PixelSource(const RgbImage& in, const char* filter) : width_(in.pixels_per_scan)
{
    const size_t samples = in.samples_per_pixel > 0 ? size_t(in.samples_per_pixel) : 1;
    // Planar RGB keeps step 1 and reads green and blue one and two plane widths along.
    if (in.colour_model == kRgb && in.scan_layout == kPlanes) {
        green_ = width_;
        blue_ = 2 * size_t(width_);
        require_scan_bytes(in, 3 * size_t(width_), filter);
        return;
    }
    if (in.colour_model == kRgb) {
        step_ = samples;
        green_ = 1;
        blue_ = 2;
        if (samples < 3) rgb_status(kFatal, 24, "%s needs three samples a pixel, the image has %zu.", filter, samples);
    } else if (in.colour_model == kGrey) {
        // Grey leaves the green and blue offsets at 0, so all three channels read the same byte.
        step_ = in.scan_layout == kPlanes ? 1 : samples;
    } else {
        rgb_status(kFatal, 24, "%s needs RGB or grey scans, the image has colour model %d.", filter,
                   int(in.colour_model));
    }
    require_scan_bytes(in, step_ * width_, filter);
}

void describe_palette(RgbImage& image, Palette& palette)
{
    describe_bytes(image, 1, kPalette, kInterleaved);
    image.palette = palette.front().data();
}

}  // namespace raster

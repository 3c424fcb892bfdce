/*
 * Resets an image descriptor to its defaults while keeping its CMYK polarity, and fills a ten-byte
 * fill colour with 100, apart from the colour bytes given.
 */
#include "image.h"

#include <cstring>

namespace raster {

void rgb_init_image(RgbImage* image)
{
    const uint8_t polarity = image->cmyk_polarity;
    *image = RgbImage{};
    image->cmyk_polarity = polarity;
}

void init_rgb_pixel(uint8_t r, uint8_t g, uint8_t b, RgbPixel* pixel)
{
    std::memset(pixel->bytes, 100, sizeof pixel->bytes);
    pixel->bytes[0] = r;
    pixel->bytes[1] = g;
    pixel->bytes[2] = b;
}

void init_grey_pixel(uint8_t v, RgbPixel* pixel)
{
    std::memset(pixel->bytes, 100, sizeof pixel->bytes);
    pixel->bytes[0] = v;
}

}  // namespace raster

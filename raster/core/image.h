#pragma once
// The image descriptor handed from a reader through the filters to a writer.
#include <cstdint>

namespace raster {

enum ColourModel : int32_t { kBilevel = 0, kGrey = 1, kPalette = 2, kRgb = 3, kCmyk = 4 };
enum ScanLayout : int32_t { kOneSample = 0, kRunLength = 1, kPlanes = 2, kInterleaved = 3 };

struct RgbImage {
    uint32_t scans = 0;            // 0 when a reader cannot know it
    uint32_t pixels_per_scan = 0;  // run count of the current scan for layout 1
    float x_resolution = 0;
    float y_resolution = 0;
    int16_t samples_per_pixel = 3;
    int16_t bits_per_sample = 8;
    int32_t bit_order = 1;  // packed bilevel: non-zero = most significant bit first
    uint32_t bytes_per_scan = 0;
    int32_t colour_model = kRgb;
    int32_t scan_layout = kPlanes;
    uint8_t* palette = nullptr;  // RGB triplets, not owned
    void* aux_data = nullptr;    // not owned
    uint32_t aux_size = 0;
    uint8_t cmyk_polarity = 0;  // survives rgb_init_image
};

void rgb_init_image(RgbImage* image);

// Fill colour of the geometry and translucency filters.
struct RgbPixel {
    uint8_t bytes[10];
};
void init_rgb_pixel(uint8_t r, uint8_t g, uint8_t b, RgbPixel* pixel);
void init_grey_pixel(uint8_t v, RgbPixel* pixel);

}  // namespace raster

#pragma once
// Rotation by an angle that is not a multiple of 90 degrees, as three shears: the geometry
// the shear filters share and the shear of one line of pixels.
#include <cstddef>
#include <cstdint>

#include "core/image.h"

namespace raster {

struct RgbOptions;

struct ShearState {
    int32_t pass = 1;       // pass number of the next shear filter
    double minus_tan = 0;   // −tan(θ/2)
    double sine = 0;        // sin θ
    int32_t trim_d = 0;     // third pass
    int32_t trim_b = 0;     // second pass
    int32_t w1 = 0, w3 = 0; // scan widths after the first and third pass
    int32_t h2 = 0;         // scan width after the second pass
};

// The conversion's shear state; the first call makes it from the image the first shear
// receives (H scans of W pixels) and the options' residual angle.
ShearState& shear_state(RgbOptions& options, const RgbImage& image);

// Fill of a plane: white (255), but opaque (0) for the translucency plane.
uint8_t plane_fill(const RgbImage& image, size_t plane);

// Shears n pixels (source_step apart) into a line of m pixels (step apart), moved by offset
// and blended with fraction f of their left neighbour; every other pixel takes the fill.
// Source and destination may be the same line when the offset never exceeds the distance
// between them.
void shear_line(const uint8_t* source, ptrdiff_t source_step, int64_t n, uint8_t* destination, ptrdiff_t step,
                int64_t m, int64_t offset, double f, uint8_t fill);

}  // namespace raster

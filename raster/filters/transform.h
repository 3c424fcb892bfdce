#pragma once
// The 4 x 4 colour matrices of the colour transform. A pixel is the row (r, g, b, 1); a
// matrix product a x b applies a first, then b.
#include <array>

namespace raster {

using Matrix4 = std::array<std::array<double, 4>, 4>;

void identity_matrix(Matrix4& m);
// The channels multiplied by their scales.
void rgbscale_matrix(Matrix4& m, double red, double green, double blue);
// Offsets added to the channels.
void rgboffset_matrix(Matrix4& m, double red, double green, double blue);
// Saturation s: 0 gives the luminance grey, 1 leaves the colour.
void saturation_matrix(Matrix4& m, double s);
void matrix_multiply(const Matrix4& a, const Matrix4& b, Matrix4& product);

}  // namespace raster

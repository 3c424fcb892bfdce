#pragma once
// The 4 x 4 colour matrices of the colour transform. A pixel is the row (r, g, b, 1); a
// matrix product a x b applies a first, then b. They are built in double, and in long double
// for requests whose products would overflow a double.
#include <array>

namespace raster {

template <typename T>
using Matrix4 = std::array<std::array<T, 4>, 4>;

template <typename T>
void identity_matrix(Matrix4<T>& m);
// The channels multiplied by their scales.
template <typename T>
void rgbscale_matrix(Matrix4<T>& m, T red, T green, T blue);
// Offsets added to the channels.
template <typename T>
void rgboffset_matrix(Matrix4<T>& m, T red, T green, T blue);
// Saturation s: 0 gives the luminance grey, 1 leaves the colour.
template <typename T>
void saturation_matrix(Matrix4<T>& m, T s);
template <typename T>
void matrix_multiply(const Matrix4<T>& a, const Matrix4<T>& b, Matrix4<T>& product);

}  // namespace raster

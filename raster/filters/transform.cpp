// The colour transform: saturation, channel scales, brightness and contrast as one 4 x 4
// matrix applied to every pixel.
#include "filters/transform.h"

#include <cmath>
#include <optional>

#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

// M becomes N x M: each new step acts before the steps already in M, so the last one
// built (the contrast) acts first on a pixel.
template <typename T>
void apply_before(Matrix4<T>& m, const Matrix4<T>& n)
{
    Matrix4<T> product;
    matrix_multiply(n, m, product);
    m = product;
}

template <typename T>
Matrix4<T> colour_matrix(const RgbOptions& o)
{
    Matrix4<T> m, n;
    identity_matrix(m);
    rgbscale_matrix<T>(n, o.rgb_scale[0], o.rgb_scale[1], o.rgb_scale[2]);
    apply_before(m, n);
    saturation_matrix<T>(n, o.saturation);
    apply_before(m, n);
    const double offset = o.brightness * 256.0 / 100.0 - 128.0;
    rgboffset_matrix<T>(n, offset, offset, offset);
    apply_before(m, n);
    double angle = o.contrast * 90.0 / 100.0;
    if (angle >= 90.0) angle = 89.5;
    const double k = std::tan(angle * 3.141592653589793 / 180.0);
    rgbscale_matrix<T>(n, k, k, k);
    apply_before(m, n);
    return m;
}

// Whether no pixel's products and sums can leave the range of a double. Saturations or scales
// near the largest doubles make infinities of opposite signs, whose sum is no number; such a
// matrix is applied in long double, whose range holds its products.
bool fits_double(const Matrix4<double>& m)
{
    for (int c = 0; c < 3; ++c) {
        double bound = std::fabs(m[3][c]);
        for (int i = 0; i < 3; ++i) bound += 255.0 * std::fabs(m[i][c]);
        if (!std::isfinite(bound)) return false;
    }
    return true;
}

template <typename T>
void transform_pixels(const Matrix4<T>& m, const uint8_t* scan, size_t width, size_t green, uint8_t* out,
                      int out_planes)
{
    const size_t blue = 2 * green;
    for (size_t x = 0; x < width; ++x) {
        const T r = scan[x], g = scan[green + x], b = scan[blue + x];
        for (int c = 0; c < out_planes; ++c)
            out[size_t(c) * width + x] = clamp_sample(r * m[0][c] + g * m[1][c] + b * m[2][c] + m[3][c]);
    }
}

class TransformFilter : public OneScanFilter {
public:
    TransformFilter(RgbImages& images, int out_planes)
        : OneScanFilter(size_t(out_planes) * images.in->pixels_per_scan),
          matrix_(colour_matrix<double>(*images.options)),
          width_(images.in->pixels_per_scan),
          in_planes_(colour_planes(*images.in)),
          out_planes_(out_planes)
    {
        require_scan_bytes(*images.in, size_t(in_planes_) * width_, "transform_rgb_filter");
        if (!fits_double(matrix_)) wide_matrix_ = colour_matrix<long double>(*images.options);
        // The output is the planes written here, whatever padding the input's scans carried.
        if (out_planes_ == 1) describe_bytes(*images.out, 1, kGrey, kOneSample);
        else describe_bytes(*images.out, 3, kRgb, kPlanes);
    }

    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        const size_t green = in_planes_ == 3 ? width_ : 0;  // grey: r = g = b
        if (wide_matrix_) transform_pixels(*wide_matrix_, scan, width_, green, out(), out_planes_);
        else transform_pixels(matrix_, scan, width_, green, out(), out_planes_);
        return emit(emitted);
    }

private:
    Matrix4<double> matrix_;
    std::optional<Matrix4<long double>> wide_matrix_;
    uint32_t width_;
    int in_planes_;
    int out_planes_;
};

std::unique_ptr<RgbFilterState> transform_rgb_init(RgbImages& images)
{
    const bool grey_out = images.options->saturation == 0.0 || images.in->colour_model != kRgb;
    return std::make_unique<TransformFilter>(images, grey_out ? 1 : 3);
}

}  // namespace

template <typename T>
void identity_matrix(Matrix4<T>& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1 : 0;
}

template <typename T>
void rgbscale_matrix(Matrix4<T>& m, T red, T green, T blue)
{
    identity_matrix(m);
    m[0][0] = red;
    m[1][1] = green;
    m[2][2] = blue;
}

template <typename T>
void rgboffset_matrix(Matrix4<T>& m, T red, T green, T blue)
{
    identity_matrix(m);
    m[3][0] = red;
    m[3][1] = green;
    m[3][2] = blue;
}

template <typename T>
void saturation_matrix(Matrix4<T>& m, T s)
{
    const T weights[3] = {(1 - s) * T(0.3086), (1 - s) * T(0.6094), (1 - s) * T(0.082)};
    identity_matrix(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = weights[i] + (i == j ? s : 0);
}

template <typename T>
void matrix_multiply(const Matrix4<T>& a, const Matrix4<T>& b, Matrix4<T>& product)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            T sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
            product[i][j] = sum;
        }
}

const RgbFilter transform_rgb_filter = {"transform_rgb_filter", transform_rgb_init};

}  // namespace raster

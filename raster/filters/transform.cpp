// The colour transform: saturation, channel scales, brightness and contrast as one 4 x 4
// matrix applied to every pixel.
#include "filters/transform.h"

#include <cmath>

#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

// M becomes N x M: each new step acts before the steps already in M, so the last one
// built (the contrast) acts first on a pixel.
void apply_before(Matrix4& m, const Matrix4& n)
{
    Matrix4 product;
    matrix_multiply(n, m, product);
    m = product;
}

Matrix4 colour_matrix(const RgbOptions& o)
{
    Matrix4 m, n;
    identity_matrix(m);
    rgbscale_matrix(n, o.rgb_scale[0], o.rgb_scale[1], o.rgb_scale[2]);
    apply_before(m, n);
    saturation_matrix(n, o.saturation);
    apply_before(m, n);
    const double offset = o.brightness * 256.0 / 100.0 - 128.0;
    rgboffset_matrix(n, offset, offset, offset);
    apply_before(m, n);
    double angle = o.contrast * 90.0 / 100.0;
    if (angle >= 90.0) angle = 89.5;
    const double k = std::tan(angle * 3.141592653589793 / 180.0);
    rgbscale_matrix(n, k, k, k);
    apply_before(m, n);
    return m;
}

class TransformFilter : public OneScanFilter {
public:
    TransformFilter(RgbImages& images, int out_planes)
        : OneScanFilter(size_t(out_planes) * images.in->pixels_per_scan),
          matrix_(colour_matrix(*images.options)),
          width_(images.in->pixels_per_scan),
          in_planes_(colour_planes(*images.in)),
          out_planes_(out_planes)
    {
        require_scan_bytes(*images.in, size_t(in_planes_) * width_, "transform_rgb_filter");
        // The output is the planes written here, whatever padding the input's scans carried.
        if (out_planes_ == 1) describe_bytes(*images.out, 1, kGrey, kOneSample);
        else describe_bytes(*images.out, 3, kRgb, kPlanes);
    }

    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        const Matrix4& m = matrix_;
        const size_t green = in_planes_ == 3 ? width_ : 0, blue = 2 * green;  // grey: r = g = b
        uint8_t* o = out();
        for (size_t x = 0; x < width_; ++x) {
            const double r = scan[x], g = scan[green + x], b = scan[blue + x];
            for (int c = 0; c < out_planes_; ++c)
                o[size_t(c) * width_ + x] = clamp_sample(r * m[0][c] + g * m[1][c] + b * m[2][c] + m[3][c]);
        }
        return emit(emitted);
    }

private:
    Matrix4 matrix_;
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

void identity_matrix(Matrix4& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

void rgbscale_matrix(Matrix4& m, double red, double green, double blue)
{
    identity_matrix(m);
    m[0][0] = red;
    m[1][1] = green;
    m[2][2] = blue;
}

void rgboffset_matrix(Matrix4& m, double red, double green, double blue)
{
    identity_matrix(m);
    m[3][0] = red;
    m[3][1] = green;
    m[3][2] = blue;
}

void saturation_matrix(Matrix4& m, double s)
{
    const double weights[3] = {(1.0 - s) * 0.3086, (1.0 - s) * 0.6094, (1.0 - s) * 0.082};
    identity_matrix(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = weights[i] + (i == j ? s : 0.0);
}

void matrix_multiply(const Matrix4& a, const Matrix4& b, Matrix4& product)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
            product[i][j] = sum;
        }
}

const RgbFilter transform_rgb_filter = {"transform_rgb_filter", transform_rgb_init};

}  // namespace raster

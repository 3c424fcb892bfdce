// Sharpening by a 3 x 3 convolution over a window of three scans.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/messages.h"
#include "core/options.h"
#include "filters/filter_base.h"
#include "filters/filters.h"

namespace raster {
namespace {

struct SharpeningKernel {
    double k[3][3];
    double norm;  // 1 / sum of the entries
};

// The base kernel ((0, -1, 0), (-1, 5, -1), (0, -1, 0)) with the neighbours weighted by the
// sharpen value v.
void sharpening_convolution_init(double v, SharpeningKernel* kernel)
{
    static const double base[3][3] = {{0, -1, 0}, {-1, 5, -1}, {0, -1, 0}};
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            kernel->k[i][j] = (i == 1 && j == 1) ? base[i][j] : base[i][j] * v;
            sum += kernel->k[i][j];
        }
    kernel->norm = 1.0 / sum;
}

// Convolves the middle row of the window into out, plane by plane; the first and last pixel
// of each plane have no neighbours on one side and keep their values.
void convolute_ncolors(uint8_t* const rows[3], uint8_t* out, size_t bytes, uint32_t width, int planes,
                       const SharpeningKernel& kernel)
{
    std::memcpy(out, rows[1], bytes);
    for (int p = 0; p < planes; ++p) {
        const size_t base = size_t(p) * width;
        for (size_t x = 1; x + 1 < width; ++x) {
            double sum = 0.0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) sum += kernel.k[i][j] * rows[i][base + x - 1 + size_t(j)];
            out[base + x] = clamp_sample(sum * kernel.norm);
        }
    }
}

class ConvoluteFilter : public RgbFilterState {
public:
    ConvoluteFilter(RgbImages& images, const RgbConvolution& record)
        : bytes_(images.in->bytes_per_scan),
          width_(images.in->pixels_per_scan),
          planes_(colour_planes(*images.in)),
          scans_(images.in->scans),
          window_(3 * bytes_),
          out_(bytes_)
    {
        require_scan_bytes(*images.in, size_t(planes_) * width_, "convolute_filter");
        sharpening_convolution_init(record.value, &kernel_);
        for (int i = 0; i < 3; ++i) rows_[i] = window_.data() + size_t(i) * bytes_;
        images.out->bits_per_sample = 8;
        images.out->scan_layout = kPlanes;
    }

    // The first scan passes at once; every later one waits for its successor, so the output
    // lags one scan until the last scan releases the two it holds.
    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        ++count_;
        if (count_ > 3) std::rotate(rows_, rows_ + 1, rows_ + 3);
        std::memcpy(rows_[std::min<uint32_t>(count_, 3) - 1], scan, bytes_);
        const bool last = count_ == scans_;
        uint32_t n = 0;
        if (count_ == 1) {
            slots_[n++] = rows_[0];
        } else if (count_ == 2) {
            // Two scans have no middle row with both neighbours: the second passes as it is.
            if (last) slots_[n++] = rows_[1];
        } else {
            convolute_ncolors(rows_, out_.data(), bytes_, width_, planes_, kernel_);
            slots_[n++] = out_.data();
            if (last) slots_[n++] = rows_[2];
        }
        emitted.scans = slots_;
        emitted.count = n;
        return 0;
    }

private:
    size_t bytes_;
    uint32_t width_;
    int planes_;
    uint32_t scans_;
    uint32_t count_ = 0;
    SharpeningKernel kernel_{};
    std::vector<uint8_t> window_;
    std::vector<uint8_t> out_;
    uint8_t* rows_[3] = {};
    uint8_t* slots_[2] = {};
};

std::unique_ptr<RgbFilterState> convolute_init(RgbImages& images)
{
    const auto* record = static_cast<const RgbConvolution*>(images.arg);
    if (!record) rgb_status(kFatal, 24, "convolute_filter has no convolution record.");
    return std::make_unique<ConvoluteFilter>(images, *record);
}

}  // namespace

const RgbFilter convolute_filter = {"convolute_filter", convolute_init};

}  // namespace raster

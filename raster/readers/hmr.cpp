// The viewer build's HMR reader: a TIFF file whose private HMR directory says how many of its
// first rows are padding; the image is the rows after them.
#ifdef YDN_VIEWER_BUILD
#include <string>

#include "core/hmr_id.h"
#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/readers.h"

namespace raster {
namespace {

class HmrInput final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        rgb_init_image(&tiff_image_);
        const std::string path = options.input_file.value_or("");
        uint32_t width = 0, height = 0;
        double x_size, y_size, x_origin, y_origin;
        if (is_hmr(path.c_str(), &width, &height, &x_size, &y_size, &x_origin, &y_origin) != 0) refuse(path);
        if (tiff_->open(options, tiff_image_) != 0) return -1;
        // More image rows than the TIFF holds would make the padding negative: no HMR raster.
        if (height > tiff_image_.scans) refuse(path);
        image = tiff_image_;
        image.scans = height;
        skip_ = tiff_image_.scans - height;
        skip_pending_ = true;
        return 0;
    }

    int get_scan(RgbOptions& options, RgbImage&, uint8_t* scan) override
    {
        if (skip_pending_) {
            skip_pending_ = false;
            for (uint32_t i = 0; i < skip_; ++i)
                if (tiff_->get_scan(options, tiff_image_, scan) != 0) return -1;
        }
        return tiff_->get_scan(options, tiff_image_, scan);
    }

    int end(RgbOptions& options, RgbImage&) override { return tiff_->end(options, tiff_image_); }

private:
    [[noreturn]] static void refuse(const std::string& path)
    {
        rgb_status(kFatal, 42, "File: %s.", path.c_str());
        __builtin_unreachable();
    }

    std::unique_ptr<RgbInputDriver> tiff_ = tiff_init_input();
    RgbImage tiff_image_;
    uint32_t skip_ = 0;  // leading TIFF rows that are padding
    bool skip_pending_ = false;
};

}  // namespace

std::unique_ptr<RgbInputDriver> hmr_init_input()
{
    return std::make_unique<HmrInput>();
}

}  // namespace raster
#endif

// The SGI image reader of the viewer build: RGB and RGBA files (three or more channels) read
// row by row through the image-file module, top row first; a fourth channel is not read.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/readers.h"
#include "readers/sgi_image.h"
#include "readers/workstation_reader.h"

namespace raster {
namespace {

class SgiReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        path_ = options.input_file.value_or("");
        image_ = iopen(path_.c_str(), "r");
        if (!image_) rgb_status(kFatal, 18, "File is %s.", path_.c_str());
        if (image_->zsize <= 2) rgb_status(kFatal, 26, "File is %s.", path_.c_str());
        if (!idata_can_fill(*image_, 3)) rgb_status(kFatal, 18, "File is %s. %s", path_.c_str(), kCannotFill);
        describe_rgb(image, image_->xsize, image_->ysize);
        next_row_ = image_->ysize;
        row_.assign(image_->xsize, 0);
        choose_levels();
        return 0;
    }

    // The next row from the top, red, green and blue one plane after another; non-zero when
    // one of its channels cannot be read.
    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (next_row_ == 0) return 1;
        --next_row_;
        const size_t width = row_.size();
        for (unsigned channel = 0; channel < 3; ++channel) {
            if (getrow(*image_, row_.data(), next_row_, channel) < 0) return 1;
            uint8_t* plane = scan + channel * width;
            if (levels_.empty()) {
                for (size_t x = 0; x < width; ++x) plane[x] = uint8_t(row_[x]);
            } else {
                for (size_t x = 0; x < width; ++x) plane[x] = levels_[row_[x]];
            }
        }
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        image_.reset();  // closes the file: the viewer reads file after file in one process
        return 0;
    }

private:
    // Two-byte samples up to a maximum above 255 are brought to 0..255, rounded; otherwise
    // the low byte of each sample is the value.
    void choose_levels()
    {
        const uint32_t max = image_->max;
        if ((image_->type & 0xFF) != 2 || max <= 255) return;
        levels_.resize(65536);
        for (uint32_t v = 0; v < levels_.size(); ++v)
            levels_[v] = uint8_t(std::min<uint64_t>(255, (uint64_t(v) * 255 + max / 2) / max));
    }

    std::string path_;
    std::unique_ptr<SgiImage> image_;
    uint16_t next_row_ = 0;  // counting down from the number of rows
    std::vector<uint16_t> row_;
    std::vector<uint8_t> levels_;  // of every two-byte sample, when they are scaled
};

}  // namespace

std::unique_ptr<RgbInputDriver> sgi_init_input()
{
    return std::make_unique<SgiReader>();
}

}  // namespace raster
#endif

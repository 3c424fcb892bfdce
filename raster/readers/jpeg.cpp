// The JPEG reader: greyscale, RGB and CMYK files, decompressed by libjpeg straight into the
// pass's scan buffer, one line per scan.
#include <cstdio>

#include <jpeglib.h>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

// The colour model of libjpeg's output colour space, -1 for one the engine does not take.
int colour_model(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE: return kGrey;
    case JCS_RGB: return kRgb;
    case JCS_CMYK: return kCmyk;
    default: return -1;
    }
}

class JpegReader final : public RgbInputDriver {
public:
    ~JpegReader() override
    {
        if (created_) jpeg_destroy_decompress(&cinfo_);
    }

    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        // The library's standard error handling stays: a corrupt file ends the run with the
        // library's message and status 1.
        cinfo_.err = jpeg_std_error(&err_);
        jpeg_create_decompress(&cinfo_);
        created_ = true;
        jpeg_stdio_src(&cinfo_, file_.get());
        jpeg_read_header(&cinfo_, TRUE);
        const int model = colour_model(cinfo_.out_color_space);
        if (model < 0) rgb_status(kFatal, 43, ": %s", file_.path().c_str());

        jpeg_calc_output_dimensions(&cinfo_);
        image.scans = cinfo_.output_height;
        image.pixels_per_scan = cinfo_.output_width;
        image.samples_per_pixel = int16_t(cinfo_.output_components);
        image.bits_per_sample = 8;
        image.bytes_per_scan = uint32_t(cinfo_.output_components) * cinfo_.output_width;
        image.colour_model = model;
        image.scan_layout = model == kGrey ? kOneSample : kInterleaved;
        // Adobe's applications store CMYK inverted (0 is full ink) and mark such files.
        if (model == kCmyk) image.cmyk_polarity = cinfo_.saw_Adobe_marker ? 0 : 1;
        start_pending_ = true;
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (start_pending_) {
            jpeg_start_decompress(&cinfo_);
            start_pending_ = false;
        }
        JSAMPROW row = scan;
        return jpeg_read_scanlines(&cinfo_, &row, 1) == 1 ? 0 : 1;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        if (created_) {
            // A read stopped before the last line (an information run, a preview closed part
            // way) is abandoned: finishing it would be a library error that ends the program.
            if (!start_pending_ && cinfo_.output_scanline >= cinfo_.output_height)
                jpeg_finish_decompress(&cinfo_);
            else
                jpeg_abort_decompress(&cinfo_);
            jpeg_destroy_decompress(&cinfo_);
            created_ = false;
        }
        file_.close();
        return 0;
    }

private:
    InputFile file_;
    jpeg_decompress_struct cinfo_{};
    jpeg_error_mgr err_{};
    bool created_ = false;
    bool start_pending_ = false;
};

}  // namespace

std::unique_ptr<RgbInputDriver> jpeg_init_input()
{
    return std::make_unique<JpegReader>();
}

}  // namespace raster

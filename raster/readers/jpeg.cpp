// The JPEG reader: greyscale, RGB and CMYK files, decompressed by libjpeg straight into the
// pass's scan buffer, one line per scan.
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/held_image.h"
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

// An image of several scans (progressive, or one scan a component) is decoded into buffers of
// every block's coefficients, which libjpeg allocates from the header when decoding starts. In
// Huffman coding every block's DC coefficient takes a bit at least, and a block's coefficients
// are 64 of 2 bytes: a byte of data backs at most 1024 bytes of them.
constexpr BestRatio kHuffmanBlocks{1, 8 * DCTSIZE2 * sizeof(JCOEF)};

// Arithmetic coding has no least cost per block: a blank sheet of any size takes a few hundred
// bytes, so no size of file tells a real image from a crafted one. Its coefficients are capped
// instead, high enough for an A0 sheet at 300 dpi in full colour without subsampling (three
// components of 1242 x 1756 blocks, 799 MB).
constexpr uint64_t kArithmeticCoefficientCap = uint64_t(1) << 30;

constexpr uint64_t megabytes(uint64_t bytes)
{
    return (bytes >> 20) + ((bytes & ((uint64_t(1) << 20) - 1)) != 0);
}

uint64_t coefficient_bytes(const jpeg_decompress_struct& cinfo)
{
    uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& comp = cinfo.comp_info[c];
        const auto rounded = [](uint64_t n, uint64_t m) { return (n + m - 1) / m * m; };
        const uint64_t blocks = size_times(rounded(comp.width_in_blocks, uint64_t(comp.h_samp_factor)),
                                           rounded(comp.height_in_blocks, uint64_t(comp.v_samp_factor)));
        bytes = size_plus(bytes, size_times(blocks, DCTSIZE2 * sizeof(JCOEF)));
    }
    return bytes;
}

// The whole of a stream whose size nothing tells, read as its bytes come.
std::vector<uint8_t> read_all(FILE* file)
{
    std::vector<uint8_t> bytes;
    size_t got = 0;
    do {
        bytes.resize(got + (size_t(64) << 10));
        got += std::fread(bytes.data() + got, 1, bytes.size() - got, file);
    } while (got == bytes.size());
    bytes.resize(got);
    return bytes;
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
        // A stream whose size nothing tells is read whole first, so that its size backs the
        // buffers of an image of several scans as a file's does.
        uint64_t size = file_size(file_.get());
        if (size == kUnknownSize) {
            stream_ = read_all(file_.get());
            size = stream_.size();
            jpeg_mem_src(&cinfo_, stream_.data(), static_cast<unsigned long>(stream_.size()));
        } else {
            jpeg_stdio_src(&cinfo_, file_.get());
        }
        jpeg_read_header(&cinfo_, TRUE);
        const int model = colour_model(cinfo_.out_color_space);
        if (model < 0) rgb_status(kFatal, 43, ": %s", file_.path().c_str());
        if (jpeg_has_multiple_scans(&cinfo_)) check_coefficients(size);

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
    // Ends the run before libjpeg allocates the coefficients of an image of several scans that
    // the file's `size` bytes cannot back, or that take more than the cap.
    void check_coefficients(uint64_t size)
    {
        const uint64_t bytes = coefficient_bytes(cinfo_);
        if (!cinfo_.arith_code) {
            if (!can_fill(bytes, kHuffmanBlocks.fill(size)))
                rgb_status(kFatal, 18, "File is %s. %s", file_.path().c_str(), kCannotFill);
        } else if (bytes > kArithmeticCoefficientCap) {
            rgb_status(kFatal, 18, "File is %s. Decoding it would take %llu MB of memory, more than the %llu MB allowed.",
                       file_.path().c_str(), static_cast<unsigned long long>(megabytes(bytes)),
                       static_cast<unsigned long long>(megabytes(kArithmeticCoefficientCap)));
        }
    }

    InputFile file_;
    std::vector<uint8_t> stream_;  // a stream of unknown size, read whole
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

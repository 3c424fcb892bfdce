// The RTL writer: a PJL job header, a short HP-GL/2 section for plot size and quality, and
// an HP RTL raster whose rows are compressed by one of five methods.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/output_file.h"
#include "writers/rtl_encode.h"
#include "writers/rtl_sheet.h"
#include "writers/output_name.h"
#include "writers/writers.h"

namespace raster {
namespace {

constexpr int kBlockRoom = 9;        // the block's transfer command
constexpr int kBlockData = 32767;    // largest data of one adaptive block
constexpr size_t kBlockSize = 32783;
constexpr uint32_t kAdaptiveLimit = 16382;  // longest row the adaptive method takes
constexpr int kRecordSeed = 3, kRecordPackBits = 2, kRecordDuplicate = 5;

int samples_needed(const RgbImage& image)
{
    return image.colour_model == kRgb ? 3 : 1;
}

// Length of the row the plotter receives.
uint32_t row_length(const RgbImage& image)
{
    return image.colour_model == kBilevel ? image.bytes_per_scan : uint32_t(samples_needed(image)) * image.pixels_per_scan;
}

void allocate(std::vector<uint8_t>& buffer, size_t size)
{
    try {
        buffer.assign(size, 0);
    } catch (const std::bad_alloc&) {
        rgb_status(kFatal, 5, nullptr);
    }
}

int default_method(const RgbImage& image)
{
    if (image.colour_model == kRgb) return 0;
    return image.bytes_per_scan <= kAdaptiveLimit ? 5 : 3;
}

int compression_method(const std::optional<std::string>& name, const RgbImage& image)
{
    if (!name) return default_method(image);
    if (*name == "adaptive") return image.bytes_per_scan <= kAdaptiveLimit ? 5 : 3;
    if (*name == "none") return 0;
    if (*name == "rle") return 1;
    if (*name == "packbits") return 2;
    if (*name == "seedrow") return 3;
    rgb_status(kWarning, 102, "Compression '%s' not valid.", name->c_str());
    return default_method(image);
}

}  // namespace

// Interleaves three planes of pixels bytes each into RGB triplets.
void PlaneToRow(const uint8_t* planes, uint8_t* row, uint32_t pixels)
{
    for (uint32_t i = 0; i < pixels; ++i) {
        row[3 * i] = planes[i];
        row[3 * i + 1] = planes[pixels + i];
        row[3 * i + 2] = planes[2 * pixels + i];
    }
}

// Returns 1 when the row was built in row, 0 when the scan is used as it stands.
int BuildBuffer(uint8_t* row, const uint8_t* scan, int layout, uint32_t bytes_per_scan, uint32_t pixels,
                int samples, int needed, int bits, int model, uint32_t* length)
{
    *length = model == kBilevel ? bytes_per_scan : uint32_t(needed) * pixels;
    if (layout == kPlanes) {
        if (model != kRgb) return 0;
        PlaneToRow(scan, row, pixels);
        return 1;
    }
    if (samples == needed) return 0;
    if (model != kRgb || bits != 8) {
        std::fprintf(stderr, "Unsupported image format.\n");
        std::exit(5);
    }
    for (uint32_t i = 0; i < pixels; ++i) std::memcpy(row + 3 * i, scan + size_t(samples) * i, 3);
    return 1;
}

namespace {

class RtlWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    bool write(const void* data, size_t size) { return std::fwrite(data, 1, size, stream_) == size; }
    bool put(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool write_header(const RgbOptions& options, const RgbImage& image, const RtlSheet& sheet, int resolution);
    void put_gray_palette();
    bool write_block();
    int put_adaptive(const uint8_t* row, uint32_t length);

    std::string name_;
    OutputFile file_;  // the job file, when the job does not go to standard output
    FILE* stream_ = nullptr;
    int method_ = 0;
    std::vector<uint8_t> row_, packed_, seed_, difference_, packed_second_, block_;
    int block_count_ = 0;
};

bool RtlWriter::put(const char* format, ...)
{
    char text[64];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return n >= 0 && size_t(n) < sizeof text && write(text, size_t(n));
}

// Grey values print as the RGB colour of the same intensity.
void RtlWriter::put_gray_palette()
{
    for (int i = 0; i < 256; ++i) put("\x1b*v%da%db%dc%dI", i, i, i, i);
}

bool RtlWriter::write_header(const RgbOptions& options, const RgbImage& image, const RtlSheet& sheet, int r)
{
    const bool sized = options.rtl_size_flag != 0;
    const int paper_width = int(sheet.paper_width), paper_length = int(sheet.paper_length);
    const char* render = image.colour_model == kRgb ? "COLOR" : "GRAYSCALE";
    static const uint8_t kRgbConfig[6] = {0, 3, 0, 8, 8, 8}, kGreyConfig[6] = {0, 1, 8, 8, 8, 8},
                         kBilevelConfig[6] = {0, 0, 1, 1, 1, 1};
    const uint8_t* config = image.colour_model == kRgb    ? kRgbConfig
                            : image.colour_model == kGrey ? kGreyConfig
                                                          : kBilevelConfig;
    bool ok = put("\x1b%%-12345X") && put("@PJL SET MIRROR=%s\r\n", "OFF") &&
              put("@PJL SET PALETTESOURCE=%s\r\n", "SOFTWARE") && put("@PJL SET RENDERMODE=%s\r\n", render) &&
              put("@PJL SET RESOLUTION=%d\r\n", r) && put("@PJL SET RET=%s\r\n", "OFF") &&
              put("@PJL SET PRINTAREA=%s\r\n", "FULLSIZE") && put("@PJL SET ORIENTATION=%s\r\n", "PORTRAIT") &&
              put("@PJL SET MARGIN=%s\r\n", "NORMAL") && put("@PJL SET PAPERLENGTH=%d\r\n", paper_length) &&
              put("@PJL SET PAPERWIDTH=%d\r\n", paper_width) && put("@PJL SET PAGELENGTHACCURACY=EXACT\r\n") &&
              put("@PJL ENTER LANGUAGE=HPGL2\r\n") && put("\x1b" "E") && put("\x1b%%0B") && put("BP5,1;") &&
              put("QL%d;", options.print_mode) && put("PS%d;", int(sheet.plot_length)) && put("\x1b%%0A") &&
              put("\x1b&a1N") && put("\x1b*v6W") && write(config, 6);
    if (ok && !sized) ok = put("\x1b*t%dR", r);
    ok = ok && put("\x1b*r%dS", int(image.pixels_per_scan)) && put("\x1b*r%dT", int(image.scans));
    if (ok && sized)
        ok = put("\x1b*t%dH", int(sheet.width)) && put("\x1b*t%dV", int(sheet.length));
    ok = ok && put("\x1b*b%dM", method_);
    if (ok && image.colour_model == kGrey) put_gray_palette();
    return ok && put("\x1b*r%dA", sized ? 3 : 1);
}

int RtlWriter::open(RgbOptions& options, RgbImage& image)
{
    const int model = image.colour_model;
    if (model != kBilevel && model != kGrey && model != kRgb) return 1;
    int resolution = options.rtl_dpi;
    if (resolution == 0) {
        std::fprintf(stderr, "Output dpi not specified, default to 300 dpi.\n");
        resolution = 300;
    }
    // The request's numbers are checked as they are read; an image too large for its
    // resolution can still make sizes that the header's fields cannot state.
    const RtlSheet sheet = options.rtl_size_flag ? rtl_sized_sheet(options.rtl_size_x, options.rtl_size_y)
                                                 : rtl_image_sheet(image.pixels_per_scan, image.scans, resolution);
    if (resolution < 0 || !rtl_sheet_holds(sheet) || image.pixels_per_scan > INT32_MAX || image.scans > INT32_MAX) {
        std::fprintf(stderr, "RTL job sizes out of range at %d dpi.\n", resolution);
        return 1;
    }

    // Buffers hold a scan or a built row, whichever is longer, so no row can overrun them.
    const size_t longest = std::max<size_t>({image.bytes_per_scan, row_length(image), 1});
    allocate(row_, 2 * longest);
    allocate(packed_, 2 * longest);

    name_ = output_name(options, ".rtl");
    if (options.rtl_to_stdout) {
        // After -s standard output leads nowhere: refuse rather than lose the job.
        if (options.streams_discarded)
            rgb_status(kFatal, 101, "%s",
                       "stdout: standard output was discarded by -s; set write_rtl_to_stdout to no.");
        stream_ = stdout;
    } else {
        stream_ = file_.open(name_);
        if (!stream_) rgb_status(kFatal, 101, "File is %s.", name_.c_str());
    }

    method_ = compression_method(options.output_compression, image);
    if (method_ == 3 || method_ == 5) {
        allocate(seed_, longest);
        allocate(difference_, longest);
    }
    if (method_ == 5) {
        allocate(packed_second_, 2 * longest);
        allocate(block_, kBlockSize);
        block_count_ = 0;
    }
    return write_header(options, image, sheet, resolution) ? 0 : 1;
}

// Sends the gathered block behind its transfer command, formatted apart so that no
// terminating NUL lands on the first record.
bool RtlWriter::write_block()
{
    char command[16];
    std::snprintf(command, sizeof command, "\x1b*b%5dW", block_count_);
    std::memcpy(block_.data(), command, kBlockRoom);
    const bool ok = write(block_.data(), size_t(kBlockRoom + block_count_));
    block_count_ = 0;
    return ok;
}

int RtlWriter::put_adaptive(const uint8_t* row, uint32_t length)
{
    const int n = int(length);
    const int seeded = encodeSeedRow(difference_.data(), row, packed_.data(), n);
    int packed = -1;  // coded only when asked for
    const auto pack = [&] {
        if (packed < 0) packed = encodePackBits(row, packed_second_.data(), n);
        return packed;
    };
    // PackBits spends at least two bytes on every 128 bytes of the row: a seed row shorter
    // than that wins without coding the other.
    const bool seed = seeded < 2 * ((n + 127) / 128) || seeded < pack();
    int command = seed ? kRecordSeed : kRecordPackBits;
    int size = seed ? seeded : packed;
    const uint8_t* data = seed ? packed_.data() : packed_second_.data();
    if (size == 0) command = kRecordDuplicate;
    if (size > 65535) {
        std::fprintf(stderr, "Too many bytes to write.\n");
        return 1;
    }
    if (block_count_ + 3 + size > kBlockData) {
        if (block_count_ > 0 && !write_block()) return 1;
        // A new block starts with a row that stands on its own.
        command = kRecordPackBits;
        size = pack();
        data = packed_second_.data();
        if (3 + size > kBlockData) {
            std::fprintf(stderr, "Too many bytes to write.\n");
            return 1;
        }
    }
    std::memcpy(seed_.data(), row, length);
    uint8_t* record = block_.data() + kBlockRoom + block_count_;
    record[0] = uint8_t(command);
    record[1] = uint8_t(command == kRecordDuplicate ? 0 : size >> 8);
    record[2] = uint8_t(command == kRecordDuplicate ? 1 : size & 0xFF);
    if (command == kRecordDuplicate) size = 0;
    std::memcpy(record + 3, data, size_t(size));
    block_count_ += 3 + size;
    return 0;
}

int RtlWriter::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    const int needed = samples_needed(image);
    if (needed > image.samples_per_pixel) {
        std::fprintf(stderr, "Invalid Image format.\n");
        return 1;
    }
    uint32_t length = 0;
    const uint8_t* row = BuildBuffer(row_.data(), scan, image.scan_layout, image.bytes_per_scan, image.pixels_per_scan,
                                     image.samples_per_pixel, needed, image.bits_per_sample, image.colour_model, &length)
                             ? row_.data()
                             : scan;
    if (method_ == 3 || method_ == 5) {
        const uint8_t* seed = seed_.data();
        uint8_t* difference = difference_.data();
        for (uint32_t i = 0; i < length; ++i) difference[i] = row[i] != seed[i];
    }
    if (method_ == 5) return put_adaptive(row, length);

    const int size = CompressBuffer(method_, difference_.data(), row, packed_.data(), int(length));
    if (size < 0) return 1;
    if (size > 0 && method_ == 3) std::memcpy(seed_.data(), row, length);
    return put("\x1b*b%dW", size) && write(packed_.data(), size_t(size)) ? 0 : 1;
}

int RtlWriter::end(RgbOptions& options, RgbImage&)
{
    if (method_ == 5 && block_count_ > 0 && !write_block()) return 1;
    static const char kFooter[] = "\x1b*rC\x1b%0B;PG;";
    if (!write(kFooter, sizeof kFooter - 1)) {
        std::fprintf(stderr, "%%%s-E-RTLFOOTER, Error writing RTL footer\n", "RAST");
        return 1;
    }
    if (!put("\x1b%%-12345X") || !put("@PJL EOJ")) return 1;
    // Buffered bytes reach the file only here: a job that did not arrive whole is a failure.
    const bool delivered = stream_ == stdout ? std::fflush(stdout) == 0 : file_.commit();
    stream_ = nullptr;
    if (!delivered) return 1;
    rgb_status(kInfo, 31, "%s", options.rtl_to_stdout ? "stdout" : name_.c_str());
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> rtl_init_output()
{
    return std::make_unique<RtlWriter>();
}

}  // namespace raster

// The CALS type 1 reader: a 2048-byte header of 128-byte text records, then one Group 4
// stream (most significant bit first) that is decoded line by line into run-length scans.
#include <sys/types.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/g4.h"
#include "readers/g4_stream.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

constexpr off_t kHeaderSize = 2048;
constexpr size_t kPelCountRecord = 1024;  // record 9
constexpr long kMaxSize = 999999;          // its line and pixel counts are six-digit fields

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};

class CalsReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        cals_read_header();

        image.scans = uint32_t(lines_);
        image.pixels_per_scan = uint32_t(pixels_);
        image.samples_per_pixel = 1;
        image.bits_per_sample = 32;
        image.bytes_per_scan = (uint32_t(pixels_) + 1) * 4;
        image.colour_model = kBilevel;
        image.scan_layout = kRunLength;

        FILE* f = file_.get();
        const off_t end = fseeko(f, 0, SEEK_END) == 0 ? ftello(f) : -1;
        if (end < kHeaderSize) header_error();
        const size_t size = size_t(end - kHeaderSize);
        if (!can_fill(image_bytes(image), g4_ratio(image.bytes_per_scan).fill(size)))
            rgb_status(kFatal, 99, "%s : %s", file_.path().c_str(), kCannotFill);
        data_.reset(static_cast<uint8_t*>(emalloc(size)));
        const size_t read = fseeko(f, kHeaderSize, SEEK_SET) == 0 ? std::fread(data_.get(), 1, size, f) : 0;
        g4_.start({data_.get(), read}, uint32_t(pixels_), kMsbFirst);
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage& image, uint8_t* scan) override
    {
        warn_damaged_g4(g4_.next(), file_.path(), ++line_, &warned_);
        const std::span<const uint32_t> runs = g4_.runs();
        std::memcpy(scan, runs.data(), runs.size_bytes());
        image.pixels_per_scan = uint32_t(runs.size());
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    [[noreturn]] void header_error()
    {
        rgb_status(kFatal, 99, "Error reading the header from %s", file_.path().c_str());
        __builtin_unreachable();
    }

    // The number at the start of a header field, read as atoi reads it; -1 when it is not
    // a sane image size.
    static long header_size(const char* field)
    {
        const long value = std::strtol(field, nullptr, 10);
        return value >= 1 && value <= kMaxSize ? value : -1;
    }

    void cals_read_header()
    {
        std::array<char, kHeaderSize + 1> header{};  // what a short file lacks reads as NUL
        if (std::fread(header.data(), 1, kHeaderSize, file_.get()) == 0 ||
            std::strncmp(header.data(), "srcdocid:", 9) != 0)
            header_error();
        const char* pel_count = header.data() + kPelCountRecord;
        pixels_ = int32_t(header_size(pel_count + 9));
        lines_ = int32_t(header_size(pel_count + 16));
        if (pixels_ < 0 || lines_ < 0) header_error();
    }

    InputFile file_;
    int32_t lines_ = 0;
    int32_t pixels_ = 0;
    std::unique_ptr<uint8_t, FreeDeleter> data_;
    G4Stream g4_;
    uint32_t line_ = 0;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<RgbInputDriver> cals_init_input()
{
    return std::make_unique<CalsReader>();
}

}  // namespace raster

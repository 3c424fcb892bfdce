// The Sun raster reader of the viewer build: standard, byte-encoded and RGB-ordered files of
// 1, 8, 24 or 32 bits a pixel, with or without equal red, green and blue colour maps.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "core/byteswap.h"
#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/readers.h"
#include "readers/workstation_reader.h"

namespace raster {
namespace {

constexpr uint32_t kSunMagic = 0x59a66a95;
constexpr size_t kHeaderBytes = 32;
enum SunWord : size_t { kMagic, kWidth, kHeight, kDepth, kLength, kType, kMapType, kMapLength, kSunWords };
enum SunType : uint32_t { kOld = 0, kStandard = 1, kByteEncoded = 2, kRgbOrder = 3 };
enum SunMapType : uint32_t { kEqualRgbMap = 1, kRawMap = 2 };
constexpr size_t kMapEntries = 1024;
constexpr size_t kLongestRun = 256;  // 0x80 n v stands for n + 1 bytes v
constexpr size_t kBlockBytes = 65536;
constexpr uint8_t kEscape = 0x80;

// Where red, green and blue lie in a true-colour pixel of the given bytes.
struct PixelBytes {
    size_t bytes, red, green, blue;
};

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<uint8_t, FreeDeleter>;

Buffer allocate(size_t bytes)
{
    return Buffer(static_cast<uint8_t*>(emalloc(bytes ? bytes : 1)));
}

[[noreturn]] void give_up(const char* line)
{
    std::fprintf(stderr, "%s\n", line);
    module_exit(5);
}

class SunReader final : public PositionedReader {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        open_file(options);
        const off_t size = file_.size();
        read_sun_header();
        describe_rgb(image, header_[kWidth], header_[kHeight]);
        check_data(image, size);
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (!line_) start();
        const uint32_t width = header_[kWidth];
        if (pixrect(scan, scan + width, scan + 2 * size_t(width)) != width) pixel_count_error();
        return 0;
    }

private:
    [[noreturn]] void not_sun()
    {
        rgb_status(kFatal, 18, "File is %s.", file_.path().c_str());
        __builtin_unreachable();
    }

    void read_sun_header()
    {
        uint8_t bytes[kHeaderBytes];
        if (file_.read(bytes, kHeaderBytes, 0) != ssize_t(kHeaderBytes)) not_sun();
        for (size_t i = 0; i < kSunWords; ++i) header_[i] = be32(bytes + 4 * i);
        if (header_[kMagic] != kSunMagic) not_sun();
        // Three planes of the width must fit the size of a scan.
        if (3 * uint64_t(header_[kWidth]) > std::numeric_limits<uint32_t>::max()) not_sun();
    }

    // The lines after the header must be able to fill the image's scans: a stored line gives
    // a scan, and in byte-encoded data an escape of three bytes gives at most 256 bytes.
    void check_data(const RgbImage& image, off_t size) const
    {
        const uint64_t data = size > off_t(kHeaderBytes) ? uint64_t(size) - kHeaderBytes : 0;
        BestRatio ratio{stored_line(), image.bytes_per_scan};
        if (header_[kType] == kByteEncoded) ratio = {3 * ratio.coded, kLongestRun * ratio.decoded};
        if (!can_fill(image_bytes(image), ratio.fill(data)))
            rgb_status(kFatal, 18, "File is %s. %s", file_.path().c_str(), kCannotFill);
    }

    bool true_colour() const { return header_[kDepth] == 24 || header_[kDepth] == 32; }
    // Byte-encoded lines are the standard lines, coded.
    bool standard_layout() const { return header_[kType] == kStandard || header_[kType] == kByteEncoded; }

    PixelBytes pixel_bytes() const
    {
        const uint32_t type = header_[kType];
        if (header_[kDepth] == 32) return type == kRgbOrder ? PixelBytes{4, 1, 2, 3} : PixelBytes{4, 3, 2, 1};
        if (standard_layout()) return {3, 2, 1, 0};
        return type == kRgbOrder ? PixelBytes{3, 0, 1, 2} : PixelBytes{4, 0, 1, 2};
    }

    // The bytes of one stored line, padded to 16 bits.
    size_t stored_line() const
    {
        const size_t width = header_[kWidth];
        const auto even = [](size_t n) { return n + (n & 1); };
        if (true_colour()) return even(pixel_bytes().bytes * width);
        if (header_[kDepth] == 1) return (width + 15) / 16 * 2;
        return even(width);
    }

    // At the first line: the line buffer and the colour maps, which follow the header.
    void start()
    {
        if (true_colour()) std::fputs("%PIXR-I-DEPTH, Sun 24 bit depth RGB is selected.\n", stderr);
        else if (header_[kDepth] == 8) std::fputs("%PIXR-I-DEPTH, Sun 8 bit depth RGB is selected.\n", stderr);
        line_bytes_ = stored_line();
        line_ = allocate(line_bytes_);
        if (header_[kMapType] == kEqualRgbMap) {
            const size_t entries = header_[kMapLength] / 3;
            if (entries > kMapEntries) give_up("%PIXR-E-CTBLIM, color table size over limit.");
            read_map(red_map_.data(), entries, "%PIXR-E-RDFLD, Read red color failed.");
            read_map(green_map_.data(), entries, "%PIXR-E-RDFLD, Read green  color failed.");
            read_map(blue_map_.data(), entries, "%PIXR-E-RDFLD, Read blue color failed.");
        } else if (header_[kMapType] == kRawMap) {
            give_up("%PIXR-E-INVTYP, Raw colormap not supported.");
        }
    }

    void read_map(uint8_t* map, size_t entries, const char* failure)
    {
        const ssize_t got = file_.read(map, entries);
        if (got == ssize_t(entries)) return;
        std::fprintf(stderr, "%s\n", failure);
        print_read_failure("%%PIXR-I-SYSMSG", got);
        module_exit(5);
    }

    // One line into the planes; the pixels delivered (the width, or 0).
    uint32_t pixrect(uint8_t* red, uint8_t* green, uint8_t* blue)
    {
        const uint32_t type = header_[kType];
        uint8_t* line = line_.get();
        if (type == kByteEncoded) {
            if (getpixrect() < line_bytes_) return 0;
        } else if (true_colour()) {
            const ssize_t got = file_.read(line, line_bytes_);
            if (got <= 0) return 0;
            if (size_t(got) < line_bytes_) give_up("%PIXR-E-PMTEOF, Premature EOF on 24 bit RGB.");
        } else if (type == kOld) {
            give_up("%PIXR-E-INVTYP, YQB do not support RT_OLD type.");
        } else if (type == kStandard || type == kRgbOrder) {
            const ssize_t got = file_.read(line, line_bytes_);
            if (got <= 0) return 0;
            if (size_t(got) < line_bytes_) {
                // The line is delivered as the buffer stands.
                std::fputs("%PIXR-E-RDFLD, Read color data failed.\n", stderr);
                std::fprintf(stderr, "-PIXR-I-RD, Expect %d bytes, got %d bytes.\n", int(header_[kWidth]), int(got));
                print_read_failure("%PIXR-I-SYSMSG", got);
            }
        } else {
            return 0;  // an encoding this reader does not know
        }
        deliver(line, red, green, blue);
        return header_[kWidth];
    }

    void deliver(const uint8_t* line, uint8_t* red, uint8_t* green, uint8_t* blue) const
    {
        const uint32_t width = header_[kWidth];
        if (true_colour()) {
            const PixelBytes at = pixel_bytes();
            const bool mapped = header_[kMapType] == kEqualRgbMap;
            for (uint32_t x = 0; x < width; ++x, line += at.bytes) {
                red[x] = mapped ? red_map_[line[at.red]] : line[at.red];
                green[x] = mapped ? green_map_[line[at.green]] : line[at.green];
                blue[x] = mapped ? blue_map_[line[at.blue]] : line[at.blue];
            }
        } else if (header_[kDepth] == 1) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t v = (line[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;  // a set bit is black
                red[x] = green[x] = blue[x] = v;
            }
        } else {
            for (uint32_t x = 0; x < width; ++x) {
                red[x] = red_map_[line[x]];
                green[x] = green_map_[line[x]];
                blue[x] = blue_map_[line[x]];
            }
        }
    }

    // The next byte of the byte-encoded stream, or -1 at its end.
    int next_byte()
    {
        if (block_pos_ == block_fill_) {
            if (!block_) block_ = allocate(kBlockBytes);
            const ssize_t got = file_.read(block_.get(), kBlockBytes);
            if (got <= 0) return -1;
            block_fill_ = size_t(got);
            block_pos_ = 0;
        }
        return block_.get()[block_pos_++];
    }

    // One stored line of the byte-encoded stream, which runs on over the line ends: the bytes
    // decoded beyond the last line come first, a run that overshoots this one waits for the
    // next. Returns the bytes the line got; 0 when the stream ends inside an escape.
    size_t getpixrect()
    {
        uint8_t* line = line_.get();
        const size_t old = left_count_;
        size_t got = std::min(left_count_, line_bytes_);
        std::memcpy(line, left_.data() + left_pos_, got);
        left_pos_ += got;
        left_count_ -= got;
        while (got < line_bytes_) {
            const int c = next_byte();
            if (c < 0) {
                if (old > 0) {
                    std::fputs("%RDPIX-F-INVDAT, Premature EOF 0. program error. \n", stderr);
                    std::fprintf(stderr, "%%RDPIX-F-INVDAT, rasidx=%d, oldrasidx=%d\n", int(got), int(old));
                    module_exit(5);
                }
                return got;
            }
            if (c != kEscape) {
                line[got++] = uint8_t(c);
                continue;
            }
            const int n = next_byte();
            const int v = n > 0 ? next_byte() : 0;
            if (n < 0 || v < 0) {
                std::fputs("%DECSUN-E-PMEOF, Premature EOF 2.\n", stderr);
                return 0;
            }
            if (n == 0) {
                line[got++] = kEscape;
                continue;
            }
            const size_t run = size_t(n) + 1;
            const size_t here = std::min(run, line_bytes_ - got);
            std::memset(line + got, v, here);
            got += here;
            std::memset(left_.data(), v, run - here);
            left_pos_ = 0;
            left_count_ = run - here;
        }
        return got;
    }

    std::array<uint32_t, kSunWords> header_{};
    std::array<uint8_t, kMapEntries> red_map_{}, green_map_{}, blue_map_{};
    Buffer line_;  // one stored line, allocated at the first
    size_t line_bytes_ = 0;
    Buffer block_;  // of the byte-encoded stream
    size_t block_fill_ = 0, block_pos_ = 0;
    std::array<uint8_t, kLongestRun> left_{};  // what the last run held beyond its line
    size_t left_pos_ = 0, left_count_ = 0;
};

}  // namespace

std::unique_ptr<RgbInputDriver> sun_init_input()
{
    return std::make_unique<SunReader>();
}

}  // namespace raster
#endif

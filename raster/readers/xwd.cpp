// The X Window System dump reader of the viewer build: XWD version 7 files in ZPixmap format,
// written in either byte order, with colour-mapped pixels of 1 or 8 bits or true-colour pixels
// of 24 or 32 bits.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "core/byteswap.h"
#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/readers.h"
#include "readers/workstation_reader.h"

namespace raster {
namespace {

constexpr size_t kHeaderBytes = 100;
constexpr size_t kHeaderWords = 25;
constexpr size_t kEntryBytes = 12;  // pixel value, red, green, blue, flags, pad
constexpr size_t kMaxEntries = 1024;

// The header words that the reader uses, by their place among the 25.
enum HeaderWord : size_t {
    kHeaderSize = 0,
    kFileVersion = 1,
    kPixmapFormat = 2,
    kPixmapWidth = 4,
    kPixmapHeight = 5,
    kByteOrder = 7,  // of the pixels: 0 least significant byte first
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kNumberOfColours = 19,
};

constexpr uint32_t kZPixmap = 2;

// One colour of a true-colour pixel: the bits of its mask, brought to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m), shift(std::countr_zero(m)), max(m >> std::countr_zero(m)) {}

    uint8_t operator()(uint32_t pixel) const
    {
        const uint32_t v = (pixel & mask) >> shift;
        return max == 255 ? uint8_t(v) : uint8_t((uint64_t(v) * 255 + max / 2) / max);
    }
};

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};

class XwdReader final : public PositionedReader {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        open_file(options);
        if (xwd_rhdr() < 0) return 1;
        describe_rgb(image, width_, header_[kPixmapHeight]);
        // The lines after the colour table must be able to fill the image: a line a scan.
        if (!can_fill(image_bytes(image), BestRatio{bytes_per_line_, image.bytes_per_scan}.fill(data_bytes_)))
            rgb_status(kFatal, 18, "File is %s. %s", file_.path().c_str(), kCannotFill);
        // An image of no lines reads none; the others' lines lie in the file.
        line_.reset(static_cast<uint8_t*>(std::malloc(std::max<size_t>(header_[kPixmapHeight] ? bytes_per_line_ : 0, 1))));
        if (!line_) {
            std::perror("Can't malloc");
            module_exit(3);
        }
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (xwd_rdata(scan, scan + width_, scan + 2 * width_) <= 0)
            rgb_status(kFatal, 9, "File is %s.", file_.path().c_str());
        return 0;
    }

private:
    uint32_t word(const uint8_t* b) const { return big_endian_ ? be32(b) : le32(b); }

    // Reads the header and the colour table; the width, or -1 for a file this reader cannot
    // take: another pixmap format, or a header whose sizes the file does not bear out.
    int64_t xwd_rhdr()
    {
        const off_t size = file_.size();
        uint8_t bytes[kHeaderBytes];
        if (size < off_t(kHeaderBytes) || file_.read(bytes, kHeaderBytes, 0) != ssize_t(kHeaderBytes)) return -1;
        // Version 7 read in the other byte order: the file was written on a machine of that order.
        big_endian_ = be32(bytes + 4 * kFileVersion) == 7;
        for (size_t i = 0; i < kHeaderWords; ++i) header_[i] = word(bytes + 4 * i);
        if (header_[kPixmapFormat] != kZPixmap) {
            std::fputs("%RGB-F-XWDTYP, *** VOXR handles the default ZPixmap format only. ***\n", stderr);
            return -1;
        }

        const uint64_t header_size = header_[kHeaderSize];
        const uint64_t colours = header_[kNumberOfColours];
        if (header_size < kHeaderBytes || header_size > uint64_t(size)) return -1;
        if (colours * kEntryBytes > uint64_t(size) - header_size) return -1;
        data_offset_ = header_size + colours * kEntryBytes;
        data_bytes_ = uint64_t(size) - data_offset_;

        width_ = header_[kPixmapWidth];
        bits_per_pixel_ = header_[kBitsPerPixel];
        bytes_per_line_ = header_[kBytesPerLine];
        if (3 * uint64_t(width_) > std::numeric_limits<uint32_t>::max()) return -1;
        if (bytes_per_line_ < line_need()) return -1;
        if (header_[kPixmapHeight] > 0 && bytes_per_line_ > uint64_t(size) - data_offset_) return -1;
        choose_channels();

        xwd_rctbl();
        return width_;
    }

    // Bytes that width pixels take in a line.
    uint64_t line_need() const
    {
        const uint64_t w = width_;
        switch (bits_per_pixel_) {
        case 1: return (w + 7) / 8;
        case 24: return 3 * w;
        case 32: return 4 * w;
        default: return w;
        }
    }

    // True-colour pixels are assembled in the pixels' byte order and split by the colour masks.
    // Without masks the bytes are taken by place: red last, then green and blue before it.
    void choose_channels()
    {
        const uint32_t r = header_[kRedMask], g = header_[kGreenMask], b = header_[kBlueMask];
        if (r && g && b) {
            pixels_msb_first_ = header_[kByteOrder] != 0;
            channels_ = {Channel(r), Channel(g), Channel(b)};
        } else {
            pixels_msb_first_ = true;
            channels_ = {Channel(0xFF), Channel(0xFF00), Channel(0xFF0000)};
        }
    }

    // The first 1024 entries of the table; a pixel value v takes the colour of entry v.
    void xwd_rctbl()
    {
        const size_t entries = std::min<size_t>(header_[kNumberOfColours], kMaxEntries);
        std::vector<uint8_t> bytes(entries * kEntryBytes);
        if (file_.read(bytes.data(), bytes.size(), off_t(header_[kHeaderSize])) != ssize_t(bytes.size())) {
            std::fputs("%VOXR-E-XWDCTBL, unsuccessful read of color table data.\n", stdout);
            return;
        }
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* entry = bytes.data() + i * kEntryBytes;
            // Each 16-bit colour keeps its high byte.
            for (size_t c = 0; c < 3; ++c) table_[i][c] = uint8_t(half(entry + 4 + 2 * c) >> 8);
        }
    }

    uint16_t half(const uint8_t* b) const { return big_endian_ ? be16(b) : le16(b); }

    // Reads one line into the planes: the bytes read, 0 when the file gave none, -1 for a short line.
    ssize_t xwd_rdata(uint8_t* red, uint8_t* green, uint8_t* blue)
    {
        const ssize_t got = file_.read(line_.get(), bytes_per_line_, first_line_ ? off_t(data_offset_) : -1);
        first_line_ = false;
        if (got <= 0) return 0;
        if (size_t(got) < bytes_per_line_) {
            std::fputs(" unsuccessful read of rgb data.\n", stderr);
            return -1;
        }
        const uint8_t* p = line_.get();
        switch (bits_per_pixel_) {
        case 1:
            for (uint32_t x = 0; x < width_; ++x) put(red, green, blue, x, table_[(p[x / 8] >> (7 - x % 8)) & 1]);
            break;
        case 24:
        case 32: {
            const size_t n = bits_per_pixel_ / 8;
            for (uint32_t x = 0; x < width_; ++x, p += n) {
                uint32_t pixel = 0;
                for (size_t i = 0; i < n; ++i) pixel |= uint32_t(p[i]) << 8 * (pixels_msb_first_ ? n - 1 - i : i);
                red[x] = channels_[0](pixel);
                green[x] = channels_[1](pixel);
                blue[x] = channels_[2](pixel);
            }
            break;
        }
        default:
            for (uint32_t x = 0; x < width_; ++x) put(red, green, blue, x, table_[p[x]]);
            break;
        }
        return got;
    }

    static void put(uint8_t* red, uint8_t* green, uint8_t* blue, uint32_t x, const std::array<uint8_t, 3>& colour)
    {
        red[x] = colour[0];
        green[x] = colour[1];
        blue[x] = colour[2];
    }

    std::array<uint32_t, kHeaderWords> header_{};
    bool big_endian_ = true;
    uint32_t width_ = 0;
    uint32_t bits_per_pixel_ = 0;
    size_t bytes_per_line_ = 0;
    uint64_t data_offset_ = 0;  // the first line, after the window name and the colour table
    uint64_t data_bytes_ = 0;   // from there to the end of the file
    bool first_line_ = true;
    bool pixels_msb_first_ = true;
    std::array<Channel, 3> channels_{Channel(0xFF), Channel(0xFF00), Channel(0xFF0000)};
    std::array<std::array<uint8_t, 3>, kMaxEntries> table_{};
    std::unique_ptr<uint8_t, FreeDeleter> line_;
};

}  // namespace

std::unique_ptr<RgbInputDriver> xwd_init_input()
{
    return std::make_unique<XwdReader>();
}

}  // namespace raster
#endif

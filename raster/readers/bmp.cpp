// The viewer build's BMP reader: uncompressed Windows (40-byte info header) and OS/2 (12-byte)
// bitmaps of 1 to 8 or 24 bits per pixel. The whole image is read at open, bottom row first as
// the format stores it (top row first for a negative height), and handed out from the top.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/bitio.h"
#include "readers/held_image.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

enum HeaderClass : int { kWindows = 1, kOs2 = 2 };

[[noreturn]] void fail(const char* details)
{
    rgb_status(kFatal, 53, "%s", details);
    __builtin_unreachable();
}

// The size computations know the two header classes only.
void check_class(int header_class, const char* function)
{
    if (header_class != kWindows && header_class != kOs2) rgb_status(kFatal, 53, "In %s", function);
}

uint64_t BMPlenfileheader(int header_class)
{
    check_class(header_class, "BMPlenfileheader");
    return 14;
}

uint64_t BMPleninfoheader(int header_class)
{
    check_class(header_class, "BMPleninfoheader");
    return header_class == kWindows ? 40 : 12;
}

// Only bitmaps of up to 8 bits per pixel have a colour table: the deeper ones this reader
// takes hold their colours in the pixels.
uint64_t BMPlenrgbtable(int header_class, int bits, uint32_t colours_used)
{
    check_class(header_class, "BMPlenrgbtable");
    if (bits == 0) rgb_status(kFatal, 53, "In %s", "BMPlenrgbtable");
    if (bits > 8) return 0;
    const uint64_t entries = colours_used ? colours_used : uint64_t(1) << bits;
    return entries * (header_class == kWindows ? 4 : 3);
}

// A row's bytes: its bits rounded up to a multiple of 32.
uint64_t BMPlenline(int header_class, uint32_t width, int bits)
{
    check_class(header_class, "BMPlenline");
    return (uint64_t(width) * uint64_t(bits) + 31) / 32 * 4;
}

uint64_t BMPlenbits(int header_class, uint32_t width, uint32_t height, int bits)
{
    check_class(header_class, "BMPlenbits");
    return BMPlenline(header_class, width, bits) * height;
}

uint64_t BMPoffbits(int header_class, int bits, uint32_t colours_used)
{
    check_class(header_class, "BMPoffbits");
    return BMPlenfileheader(header_class) + BMPleninfoheader(header_class) +
           BMPlenrgbtable(header_class, bits, colours_used);
}

uint64_t BMPlenfile(int header_class, uint32_t width, uint32_t height, int bits, uint32_t colours_used)
{
    check_class(header_class, "BMPlenfile");
    return BMPoffbits(header_class, bits, colours_used) + BMPlenbits(header_class, width, height, bits);
}

struct BitstreamCloser {
    void operator()(bitstream* b) const { pm_bitfini(b); }
};

class BmpReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        read_bmp_header();
        if (!options.information) {
            rgb_status(kInfo, 54, "Reading %d by %u BMP file %s", int(width_), height_, path());
            read_bmp_image();
        }
        describe_rgb_planes(image, width_, height_);
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        // Rows in the file's order: its n-th row is image_row(n), and image_row is its own inverse.
        image_.copy_planes(image_row(row_++), scan);
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    const char* path() const { return file_.path().c_str(); }

    // Little-endian fields, each byte counted.
    int GetByte()
    {
        const int c = std::getc(file_.get());
        if (c == EOF) fail("Internal read error");
        ++count_;
        return c;
    }

    uint16_t GetShort()
    {
        const int low = GetByte();
        return uint16_t(low | GetByte() << 8);
    }

    uint32_t GetLong()
    {
        const uint32_t low = GetShort();
        return low | uint32_t(GetShort()) << 16;
    }

    void read_bmp_header()
    {
        BMPreadfileheader();
        BMPreadinfoheader();
        const uint64_t expected = BMPoffbits(class_, bits_, colours_used_);
        if (offset_ != expected)
            rgb_status(kWarning, 53, "Image data offset is %lld, expected %lld", (long long)offset_, (long long)expected);
        if (bits_ <= 8) BMPreadrgbtable();
    }

    void BMPreadfileheader()
    {
        const int b = GetByte();
        const int m = GetByte();
        if (b != 'B' || m != 'M') rgb_status(kFatal, 53, "%s : not a BMP file", path());
        GetLong();   // file size
        GetShort();  // reserved
        GetShort();
        offset_ = GetLong();
    }

    void BMPreadinfoheader()
    {
        const uint32_t size = GetLong();
        int32_t width = 0, height = 0;
        uint16_t planes = 0;
        if (size == 40) {
            class_ = kWindows;
            width = int32_t(GetLong());
            height = int32_t(GetLong());
            planes = GetShort();
            bits_ = GetShort();
            compression_ = GetLong();
            for (int i = 0; i < 3; ++i) GetLong();  // image size, resolutions
            colours_used_ = GetLong();
            GetLong();  // colours important
        } else if (size == 12) {
            class_ = kOs2;
            width = int16_t(GetShort());
            height = int16_t(GetShort());
            planes = GetShort();
            bits_ = GetShort();
        } else {
            rgb_status(kFatal, 53, "%s : cannot read files with HeaderSize %d", path(), int(size));
        }
        if (planes != 1) rgb_status(kFatal, 53, "%s : cannot read files with number of planes %d", path(), planes);
        // Rows are handed out as three planes of width bytes, which a scan's 32-bit size must hold.
        if (width <= 0 || 3 * uint64_t(width) > UINT32_MAX)
            rgb_status(kFatal, 53, "%s : cannot read files with width %d", path(), int(width));
        if (height == 0) rgb_status(kFatal, 53, "%s : cannot read files with height %d", path(), int(height));
        // A negative height is a bitmap stored from the top row down; its rows are counted
        // without the sign, up to 2^31 of them.
        top_down_ = height < 0;
        width_ = uint32_t(width);
        height_ = uint32_t(top_down_ ? -int64_t(height) : height);
        rgb_status(kInfo, 54, class_ == kWindows ? "Windows BMP file, %dx%ux%d" : "OS/2 BMP file, %dx%ux%d", int(width_),
                   height_, int(bits_));
    }

    // Blue, green, red and (Windows) a fourth byte an entry; entries past 256 are read past.
    void BMPreadrgbtable()
    {
        const uint64_t entries = colours_used_ ? colours_used_ : uint64_t(1) << bits_;
        for (uint64_t i = 0; i < entries; ++i) {
            const uint8_t blue = uint8_t(GetByte());
            const uint8_t green = uint8_t(GetByte());
            const uint8_t red = uint8_t(GetByte());
            if (class_ == kWindows) GetByte();
            if (i < 256) {
                table_[0][i] = red;
                table_[1][i] = green;
                table_[2][i] = blue;
            }
        }
    }

    // Skips forward to the offset.
    void readto(uint64_t offset)
    {
        if (offset < count_) fail("Internal read error");
        for (; count_ < offset; ++count_)
            if (std::getc(file_.get()) == EOF) fail("Premature EOF");
    }

    [[noreturn]] void row_error(uint64_t row)
    {
        rgb_status(kFatal, 53, "%s : couldn't read row number %llu", path(), static_cast<unsigned long long>(row));
        __builtin_unreachable();
    }

    // The image row that the file's n-th row holds.
    uint64_t image_row(uint64_t n) const { return top_down_ ? n : height_ - 1 - n; }

    void read_bmp_image()
    {
        if (bits_ > 8 && bits_ != 24)
            rgb_status(kFatal, 53, "%s : cannot interpret %d bits per pixel", path(), int(bits_));
        if (compression_ != 0) rgb_status(kFatal, 53, "%s : cannot read compressed files", path());
        readto(offset_);
        // The image is allocated only when the file holds its rows: the first row it lacks
        // ends the run as its read would. A file whose size is not known meets its end as it
        // reads, its rows given room as their pixels come.
        const uint64_t line = BMPlenline(class_, width_, bits_);
        const uint64_t left = bytes_left(file_.get());
        if (left != kUnknownSize && left / line < height_) row_error(image_row(left / line));
        image_.allocate(height_, 3 * size_t(width_), left != kUnknownSize);
        BMPreadbits();
        const uint64_t expected = BMPlenfile(class_, width_, height_, bits_, colours_used_);
        if (count_ != expected)
            rgb_status(kWarning, 53, "Read %lld bytes, expected to read %lld bytes", (long long)count_,
                       (long long)expected);
    }

    void BMPreadbits()
    {
        std::unique_ptr<bitstream, BitstreamCloser> bits;
        if (bits_ != 24) {
            bits.reset(pm_bitinit(file_.get(), "r"));
            if (!bits) rgb_status(kFatal, 5, nullptr);
        } else {
            line_.resize(3 * std::min<size_t>(width_, kPiecePixels));
        }
        // Rows are read a piece at a time, so that a wide row of a file whose size is not known
        // takes room only as its pixels come.
        for (uint64_t n = 0; n < height_; ++n) {
            const int64_t read = bits ? BMPreadrow(bits.get()) : BMPreadrow24();
            if (read < 0) row_error(image_row(n));
            count_ += uint64_t(read);
        }
    }

    // One row of colour-table indices; the bytes it read, or -1.
    int64_t BMPreadrow(bitstream* bits)
    {
        int64_t bytes = 0;
        unsigned long v = 0;
        for (size_t x = 0; x < width_;) {
            const RgbPiece piece = image_.next_piece();
            for (size_t i = 0; i < piece.pixels; ++i) {
                const int got = pm_bitread(bits, bits_, &v);
                if (got < 0) return -1;
                bytes += got;
                piece.red[i] = table_[0][v];
                piece.green[i] = table_[1][v];
                piece.blue[i] = table_[2][v];
            }
            x += piece.pixels;
        }
        // The rest of the row's last byte, then the padding to a multiple of 4 bytes.
        if (const unsigned used = unsigned(uint64_t(width_) * bits_ % 8)) pm_bitread(bits, 8 - used, &v);
        for (; bytes % 4 != 0; ++bytes)
            if (std::getc(file_.get()) == EOF) return -1;
        return bytes;
    }

    // One row of blue, green, red bytes; the bytes it read, or -1.
    int64_t BMPreadrow24()
    {
        for (size_t x = 0; x < width_;) {
            const RgbPiece piece = image_.next_piece();
            if (std::fread(line_.data(), 1, 3 * piece.pixels, file_.get()) != 3 * piece.pixels) return -1;
            const uint8_t* p = line_.data();
            for (size_t i = 0; i < piece.pixels; ++i, p += 3) {
                piece.blue[i] = p[0];
                piece.green[i] = p[1];
                piece.red[i] = p[2];
            }
            x += piece.pixels;
        }
        const uint64_t line = BMPlenline(class_, width_, bits_);
        uint8_t padding[3];
        const size_t pad = size_t(line - 3 * uint64_t(width_));
        if (std::fread(padding, 1, pad, file_.get()) != pad) return -1;
        return int64_t(line);
    }

    InputFile file_;
    uint64_t count_ = 0;  // bytes read so far
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    bool top_down_ = false;
    uint32_t offset_ = 0;  // of the pixel data, from the file header
    uint32_t colours_used_ = 0;
    uint32_t compression_ = 0;
    std::array<std::array<uint8_t, 256>, 3> table_{};  // red, green and blue planes
    uint16_t bits_ = 0;                                 // per pixel
    int class_ = kWindows;
    uint32_t row_ = 0;
    HeldImage image_;             // every row in pieces of red, green and blue planes, as stored
    std::vector<uint8_t> line_;  // a piece of a 24-bit row as the file holds it
};

}  // namespace

std::unique_ptr<RgbInputDriver> bmp_init_input()
{
    return std::make_unique<BmpReader>();
}

}  // namespace raster
#endif

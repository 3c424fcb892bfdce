// The viewer build's PCX reader: 1 bit in 1 to 4 planes, 2 and 4 bits in one plane, 8 bits in
// one plane (with the 256-colour palette at the end of the file) or three. The run-length data
// are decoded whole at open and each row is expanded when it is handed out.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/held_image.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr long kPaletteFromEnd = 769;  // a marker byte, then 256 entries
// Two bytes of run-length data (a count byte and the byte) give at most 63 bytes.
constexpr BestRatio kRunRatio{2, 63};

using Palette = std::array<std::array<uint8_t, 3>, 256>;

int brightness(const std::array<uint8_t, 3>& c)
{
    return c[0] + c[1] + c[2];
}

class PcxReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        pcx_read_image();
        image.scans = height_;
        image.pixels_per_scan = width_;
        if (bilevel()) {
            image.samples_per_pixel = 1;
            image.bits_per_sample = 1;
            image.bytes_per_scan = (width_ + 7) / 8;
            image.colour_model = kBilevel;
        } else {
            image.samples_per_pixel = 3;
            image.bits_per_sample = 8;
            image.bytes_per_scan = 3 * width_;
            image.colour_model = kRgb;
        }
        image.scan_layout = kInterleaved;
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        expand_row(data_.row(row_++), scan);
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    bool bilevel() const { return bits_ == 1 && planes_ == 1; }

    [[noreturn]] void refuse(int code)
    {
        rgb_status(kFatal, code, "%s", file_.path().c_str());
        __builtin_unreachable();
    }

    uint8_t GetByte()
    {
        const int c = getc_unlocked(file_.get());
        if (c == EOF) rgb_status(kFatal, 48, "%s", "EOF / read error");
        return uint8_t(c);
    }

    static uint16_t GetWord(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

    void pcx_read_image()
    {
        read_header();
        pcx_read_data();
        if (bits_ == 8 && planes_ == 1) read_palette();
    }

    void read_header()
    {
        uint8_t h[kHeaderSize];
        for (uint8_t& b : h) b = GetByte();
        if (h[0] != 10 || h[2] != 1) refuse(48);
        bits_ = h[3];
        planes_ = h[65];
        if (bits_ == 1 && planes_ > 4) refuse(50);
        const bool valid = (bits_ == 1 && planes_ >= 1) || ((bits_ == 2 || bits_ == 4) && planes_ == 1) ||
                           (bits_ == 8 && (planes_ == 1 || planes_ == 3));
        if (!valid) refuse(51);
        const uint16_t x_min = GetWord(h + 4), y_min = GetWord(h + 6), x_max = GetWord(h + 8), y_max = GetWord(h + 10);
        if (x_max < x_min || y_max < y_min) refuse(48);
        width_ = uint32_t(x_max - x_min) + 1;
        height_ = uint32_t(y_max - y_min) + 1;
        bytes_per_line_ = GetWord(h + 66);
        // Each row must hold its pixels within its own bytes.
        if (bytes_per_line_ < (uint64_t(width_) * bits_ + 7) / 8) refuse(48);
        for (size_t i = 0; i < 16; ++i) std::memcpy(palette_[i].data(), h + 16 + 3 * i, 3);
        if (bilevel()) invert_ = bilevel_inverted();
    }

    // Bilevel rows leave with a set bit for black. The two colours are header palette entries
    // 0 and 1 (an all-zero palette meaning 0 black and 1 white): when 0 is the darker, the
    // stored bits are inverted.
    bool bilevel_inverted() const
    {
        bool zero = true;
        for (size_t i = 0; i < 16; ++i) zero = zero && brightness(palette_[i]) == 0;
        return zero || brightness(palette_[0]) < brightness(palette_[1]);
    }

    void pcx_read_data()
    {
        const size_t row_bytes = planes_ * size_t(bytes_per_line_);
        uint64_t left = uint64_t(height_) * row_bytes;
        // The data are allocated only when the file can fill them; a file whose size is not
        // known meets its end as it reads.
        const uint64_t data = bytes_left(file_.get());
        if (!can_fill(left, kRunRatio.fill(data))) rgb_status(kFatal, 48, "%s : %s", file_.path().c_str(), kCannotFill);
        data_.allocate(height_, row_bytes, data != kUnknownSize);
        // A run may go on from one row into the next.
        uint64_t run = 0;
        uint8_t value = 0;
        for (uint32_t y = 0; y < height_; ++y) {
            uint8_t* out = data_.next_row();
            for (size_t i = 0; i < row_bytes;) {
                if (run == 0) {
                    const uint8_t b = GetByte();
                    if ((b & 0xC0) != 0xC0) {
                        out[i++] = b;
                        --left;
                        continue;
                    }
                    run = b & 0x3F;
                    value = GetByte();
                    if (run > left) refuse(48);
                    left -= run;
                }
                const size_t n = size_t(std::min<uint64_t>(run, row_bytes - i));
                std::memset(out + i, value, n);
                i += n;
                run -= n;
            }
        }
    }

    void read_palette()
    {
        if (fseeko(file_.get(), -kPaletteFromEnd, SEEK_END) != 0) rgb_status(kFatal, 48, "%s", "EOF / read error");
        GetByte();  // the marker, not tested
        for (auto& entry : palette_)
            for (uint8_t& c : entry) c = GetByte();
    }

    void put(uint8_t* rgb, size_t index) const { std::memcpy(rgb, palette_[index].data(), 3); }

    // One row from its planes of bytes-per-line bytes each: packed bits, or red, green, blue
    // a pixel.
    void expand_row(const uint8_t* row, uint8_t* scan) const
    {
        const size_t width = width_;
        if (bilevel()) {
            const size_t bytes = (width + 7) / 8;
            for (size_t i = 0; i < bytes; ++i) scan[i] = invert_ ? uint8_t(~row[i]) : row[i];
            return;
        }
        const size_t line = bytes_per_line_;
        if (bits_ == 8 && planes_ == 3) {
            for (size_t x = 0; x < width; ++x) {
                scan[3 * x] = row[x];
                scan[3 * x + 1] = row[line + x];
                scan[3 * x + 2] = row[2 * line + x];
            }
        } else if (bits_ == 1) {
            for (size_t x = 0; x < width; ++x) {
                size_t index = 0;
                for (size_t p = 0; p < planes_; ++p) index |= size_t((row[p * line + x / 8] >> (7 - x % 8)) & 1) << p;
                put(scan + 3 * x, index);
            }
        } else {
            // 2, 4 or 8 bits a pixel from the high bits of each byte down.
            const size_t per_byte = 8 / bits_;
            const unsigned mask = (1u << bits_) - 1;
            for (size_t x = 0; x < width; ++x) {
                const unsigned shift = unsigned(8 - bits_ * (x % per_byte + 1));
                put(scan + 3 * x, (row[x / per_byte] >> shift) & mask);
            }
        }
    }

    InputFile file_;
    uint8_t bits_ = 0;  // per pixel in a plane
    uint8_t planes_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    uint16_t bytes_per_line_ = 0;  // of a plane
    Palette palette_{};            // the header's 16 entries, or the 256 at the end of the file
    bool invert_ = false;
    HeldImage data_;    // rows of planes x bytes-per-line bytes
    uint32_t row_ = 0;  // the next to hand out
};

}  // namespace

std::unique_ptr<RgbInputDriver> pcx_init_input()
{
    return std::make_unique<PcxReader>();
}

}  // namespace raster
#endif

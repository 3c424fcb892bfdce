// The viewer build's Targa reader: colour-mapped, true-colour and grey images, raw or
// run-length coded, read whole at open (in every run) and handed out from the top row.
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/held_image.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

constexpr size_t kMapSize = 16383;
constexpr size_t kMaxRunPixels = 128;  // of one packet
// A row of 16-bit width is one piece of the held rows.
static_assert(kPiecePixels > UINT16_MAX);

[[noreturn]] void fail(const char* details)
{
    rgb_status(kFatal, 55, "%s", details);
    __builtin_unreachable();
}

// The largest component value of a map entry or pixel of the size; 0 for a size not read.
int component_maximum(int size)
{
    switch (size) {
    case 8: case 24: case 32: return 255;
    case 15: case 16: return 31;
    default: return 0;
    }
}

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

class TgaReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        read_tga_header();
        rgb_status(kInfo, 56, "Reading %d by %d TGA file %s", int(width_), int(height_), file_.path().c_str());
        read_image();
        describe_rgb_planes(image, width_, height_);
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        const uint32_t row = top_first_ ? row_ : height_ - 1 - row_;
        ++row_;
        image_.copy_planes(stored_row(row, height_, passes()), scan);
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    uint8_t getbyte()
    {
        const int c = getc_unlocked(file_.get());
        if (c == EOF) fail("EOF / read error");
        return uint8_t(c);
    }

    uint16_t getword()
    {
        const uint8_t low = getbyte();
        return uint16_t(low | getbyte() << 8);
    }

    void read_tga_header()
    {
        const uint8_t id_length = getbyte();
        const uint8_t map_type = getbyte();
        type_ = getbyte();
        const uint16_t first = getword();
        const uint16_t map_length = getword();
        map_size_ = getbyte();
        getword();  // x and y start
        getword();
        width_ = getword();
        height_ = getword();
        pixel_size_ = getbyte();
        const uint8_t descriptor = getbyte();
        top_first_ = descriptor & 0x20;
        interleave_ = descriptor >> 6;
        for (int i = 0; i < id_length; ++i) getbyte();

        switch (type_) {
        case 1: case 2: case 3: break;
        case 9: case 10: case 11: run_length_ = true; break;
        default: rgb_status(kFatal, 55, "Unknown Targa image type %d", type_);
        }
        mapped_ = type_ == 1 || type_ == 9;
        if (mapped_) {
            if (map_type != 1) rgb_status(kFatal, 55, "Mapped image (type %d) with color map type != 1", type_);
            maximum_ = component_maximum(map_size_);
            if (!maximum_) rgb_status(kFatal, 55, "Unknown colormap pixel size - %d", map_size_);
        } else {
            maximum_ = component_maximum(pixel_size_);
            if (!maximum_) rgb_status(kFatal, 55, "Unknown pixel size - %d", pixel_size_);
        }
        scale_ = 255.0 / maximum_;
        if (map_type != 0) {
            const int last = first + map_length;
            if (last >= int(kMapSize)) rgb_status(kFatal, 55, "Too many colors - %d", last + 1);
            for (int i = first; i < last; ++i) map_[size_t(i)] = get_map_entry();
        }
    }

    uint8_t scaled(int component) const
    {
        return maximum_ < 255 ? uint8_t(component * scale_ + 0.5) : uint8_t(component);
    }

    // Five bits a component from the low and high bytes; the top bit is not colour.
    Rgb from_16(uint8_t low, uint8_t high) const
    {
        return {scaled((high & 0x7C) >> 2), scaled(((high & 3) << 3) + ((low & 0xE0) >> 5)), scaled(low & 0x1F)};
    }

    Rgb get_map_entry()
    {
        switch (map_size_) {
        case 8: {
            const uint8_t v = getbyte();
            return {v, v, v};
        }
        case 15: case 16: {
            const uint8_t low = getbyte();
            return from_16(low, getbyte());
        }
        case 24: case 32: {
            // Eight bits a component whatever the pixels' size (a map beside 16-bit true colour).
            Rgb c;
            c.blue = getbyte();
            c.green = getbyte();
            c.red = getbyte();
            if (map_size_ == 32) getbyte();
            return c;
        }
        default: rgb_status(kFatal, 55, "Unknown colormap pixel size %d", map_size_); __builtin_unreachable();
        }
    }

    // The next pixel, run-length packets unfolded.
    Rgb get_pixel()
    {
        if (run_length_) {
            if (packet_left_ == 0) {
                const uint8_t header = getbyte();
                run_ = header & 0x80;
                packet_left_ = header & 0x7F;  // after this pixel
                return last_ = read_pixel();
            }
            --packet_left_;
            if (run_) return last_;
        }
        return last_ = read_pixel();
    }

    // A pixel of a size read_image has checked: grey or a map index, 16-bit colour or a map
    // index, or blue, green, red (map index 0).
    Rgb read_pixel()
    {
        size_t index = 0;
        Rgb c;
        switch (pixel_size_) {
        case 8: {
            const uint8_t v = getbyte();
            index = v;
            c = {v, v, v};
            break;
        }
        case 15: case 16: {
            const uint8_t low = getbyte();
            const uint8_t high = getbyte();
            index = size_t(high) << 8 | low;
            c = from_16(low, high);
            break;
        }
        default:
            // Eight bits a component whatever the map's entry size.
            c.blue = getbyte();
            c.green = getbyte();
            c.red = getbyte();
            if (pixel_size_ == 32) getbyte();
        }
        if (!mapped_) return c;
        // Indices past the map are black, as its entries not loaded are.
        return index < kMapSize ? map_[index] : Rgb{};
    }

    void read_image()
    {
        const uint64_t pixels = uint64_t(width_) * height_;
        if (pixels == 0) return;
        // The image is allocated only when the file can fill it, three bytes a pixel: raw
        // pixels take their bytes each, a run-length packet (a header byte and one pixel)
        // gives at most 128.
        const uint64_t pixel_bytes = (uint64_t(pixel_size_) + 7) / 8;
        if (!component_maximum(pixel_size_)) rgb_status(kFatal, 55, "Unknown pixel size %d", pixel_size_);
        const BestRatio ratio = run_length_ ? BestRatio{1 + pixel_bytes, 3 * kMaxRunPixels} : BestRatio{pixel_bytes, 3};
        const uint64_t left = bytes_left(file_.get());
        if (!can_fill(3 * pixels, ratio.fill(left)))
            rgb_status(kFatal, 55, "%s : %s", file_.path().c_str(), kCannotFill);

        image_.allocate(height_, 3 * size_t(width_), left != kUnknownSize);
        for (uint32_t n = 0; n < height_; ++n) {
            const RgbPiece row = image_.next_piece();
            for (size_t x = 0; x < width_; ++x) {
                const Rgb c = get_pixel();
                row.red[x] = c.red;
                row.green[x] = c.green;
                row.blue[x] = c.blue;
            }
        }
    }

    // The interleaving of the rows (counted from the first stored) as passes: every row, every
    // other row, or every fourth.
    std::span<const RowPass> passes() const
    {
        static constexpr RowPass kEvery[] = {{0, 1}};
        static constexpr RowPass kOther[] = {{0, 2}, {1, 2}};
        static constexpr RowPass kFourth[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}};
        if (interleave_ == 2) return kFourth;
        if (interleave_ == 1) return kOther;
        return kEvery;
    }

    InputFile file_;
    uint8_t type_ = 0;
    uint8_t map_size_ = 0;    // bits a map entry
    uint8_t pixel_size_ = 0;  // bits a pixel
    bool top_first_ = false;  // the row-order bit: rows stored from the top
    int interleave_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    int maximum_ = 255;  // of a component
    double scale_ = 1.0;
    bool mapped_ = false;
    bool run_length_ = false;
    std::array<Rgb, kMapSize> map_{};
    uint32_t packet_left_ = 0;
    bool run_ = false;
    Rgb last_;
    uint32_t row_ = 0;
    HeldImage image_;  // every row as three planes, as stored
};

}  // namespace

std::unique_ptr<RgbInputDriver> tga_init_input()
{
    return std::make_unique<TgaReader>();
}

}  // namespace raster
#endif

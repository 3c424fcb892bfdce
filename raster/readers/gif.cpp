// The viewer build's GIF reader: GIF87a and GIF89a files, one image of a multi-image file
// picked by "frame_number", its LZW data decoded through the image's colour table into red,
// green and blue planes. Interlaced images are decoded whole at open and handed out in
// display order; the others stream row by row.
#ifdef YDN_VIEWER_BUILD
#include <array>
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

constexpr int kMaxCodes = 4096;     // 12-bit codes
constexpr int kMaxMinCodeSize = 8;  // larger literals would index past the 256 colours
constexpr int kEndOfImage = -2;
// A row of 16-bit width is one piece of the held rows.
static_assert(kPiecePixels > UINT16_MAX);
// The rows of an interlaced image as the file stores them.
constexpr RowPass kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

using ColourTable = std::array<std::array<uint8_t, 256>, 3>;  // red, green and blue planes

[[noreturn]] void fail(const char* details)
{
    rgb_status(kFatal, 44, "%s", details);
    __builtin_unreachable();
}

// One data block into the buffer (at least 255 bytes): its length, 0 for the terminator,
// -1 when the file ends inside it.
int GetDataBlock(FILE* f, uint8_t* buffer)
{
    const int count = std::getc(f);
    if (count == EOF) {
        rgb_status(kWarning, 44, "%s", "Error in getting DataBlock size");
        return -1;
    }
    if (count > 0 && std::fread(buffer, 1, size_t(count), f) != size_t(count)) {
        rgb_status(kWarning, 44, "%s", "Error in reading DataBlock");
        return -1;
    }
    return count;
}

// The LZW decoder of one image's data blocks.
class LzwDecoder {
public:
    // Starts on the image data; false for a minimum code size the planes cannot take.
    bool init(FILE* f, int min_code_size)
    {
        if (min_code_size > kMaxMinCodeSize) return false;
        file_ = f;
        clear_ = 1 << min_code_size;
        end_ = clear_ + 1;
        min_code_size_ = min_code_size;
        bits_ = 0;
        bit_count_ = 0;
        position_ = length_ = 0;
        done_ = false;
        reset_table();
        top_ = 0;
        ended_ = false;
        return true;
    }

    // The LZW byte reader: the next pixel value, or kEndOfImage once the end code came.
    int next()
    {
        if (top_ > 0) return stack_[--top_];
        return ended_ ? kEndOfImage : decode();
    }

private:
    void reset_table()
    {
        code_size_ = min_code_size_ + 1;
        limit_ = 1 << code_size_;
        next_free_ = clear_ + 2;
        fresh_ = true;
    }

    int decode()
    {
        for (;;) {
            int code = GetCode();
            if (code == clear_) {
                reset_table();
                continue;
            }
            if (code == end_) {
                finish();
                return kEndOfImage;
            }
            if (fresh_) {
                // After a clear the table holds the literals alone.
                if (code >= clear_) rgb_status(kFatal, 44, "Invalid LZW code %d", code);
                fresh_ = false;
                first_ = previous_ = code;
                return code;
            }
            const int incoming = code;
            if (code > next_free_) rgb_status(kFatal, 44, "Invalid LZW code %d", code);
            if (code == next_free_) {
                // Not yet in the table: the previous string and its own first value.
                stack_[top_++] = uint8_t(first_);
                code = previous_;
            }
            // Every entry's prefix is an earlier entry, so the walk ends at a literal.
            while (code > end_) {
                stack_[top_++] = suffix_[code];
                code = prefix_[code];
            }
            first_ = code;
            // A full table stays as it is until the next clear code.
            if (next_free_ < kMaxCodes) {
                prefix_[next_free_] = uint16_t(previous_);
                suffix_[next_free_] = uint8_t(first_);
                if (++next_free_ >= limit_ && limit_ < kMaxCodes) {
                    limit_ <<= 1;
                    ++code_size_;
                }
            }
            previous_ = incoming;
            return first_;
        }
    }

    // The next code of the current size, least significant bit first across the data blocks.
    int GetCode()
    {
        while (bit_count_ < code_size_) {
            if (position_ == length_) {
                next_block();
                continue;
            }
            bits_ |= uint32_t(block_[position_++]) << bit_count_;
            bit_count_ += 8;
        }
        const int code = int(bits_ & ((1u << code_size_) - 1));
        bits_ >>= code_size_;
        bit_count_ -= code_size_;
        return code;
    }

    void next_block()
    {
        if (done_) fail("Decode ran out of bits");
        const int count = GetDataBlock(file_, block_.data());
        position_ = 0;
        length_ = count > 0 ? count : 0;
        done_ = count <= 0;
    }

    // At the end code: unless the code reader has met the terminator already, the blocks the
    // image data still has are read up to it.
    void finish()
    {
        ended_ = true;
        if (done_) return;
        std::array<uint8_t, 256> block;
        int left = 0;
        while (GetDataBlock(file_, block.data()) > 0) ++left;
        if (left > 0) rgb_status(kWarning, 44, "%s %s", "missing EOD in data stream", "(common occurence)");
    }

    FILE* file_ = nullptr;
    int min_code_size_ = 0;
    int code_size_ = 0;
    int clear_ = 0;
    int end_ = 0;
    int next_free_ = 0;
    int limit_ = 0;  // the next free code that raises the code size
    bool fresh_ = true;
    bool ended_ = false;
    int first_ = 0;
    int previous_ = 0;
    std::array<uint16_t, kMaxCodes> prefix_{};
    std::array<uint8_t, kMaxCodes> suffix_{};
    std::array<uint8_t, kMaxCodes> stack_{};  // the longest string the table can hold
    int top_ = 0;
    // The code reader's bit buffer over the current data block.
    std::array<uint8_t, 256> block_{};
    int position_ = 0;
    int length_ = 0;
    uint32_t bits_ = 0;
    int bit_count_ = 0;
    bool done_ = false;  // the terminator (or the end of the file) came
};

class GifReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        // "frame_number" counts from 1; no image has a number of 0 or below.
        wanted_ = options.frame_number > 0 ? options.frame_number : 1;
        read_gif_header();

        describe_rgb_planes(image, width_, height_);
        const bool backed = check_data(image);

        if (interlaced_ && !options.information) {
            rgb_status(kInfo, 46, "Reading %d by %d interlaced GIF file %s", int(width_), int(height_),
                       file_.path().c_str());
            read_image(backed);
        }
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        if (!interlaced_)
            read_row({scan, scan + width_, scan + 2 * size_t(width_), width_}, row_);
        else
            image_.copy_planes(stored_row(row_, height_, kInterlacePasses), scan);
        ++row_;
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    bool read(uint8_t* buffer, size_t n) { return std::fread(buffer, 1, n, file_.get()) == n; }

    // The image's data, from here to the end of the file, must be able to fill its pixels:
    // a code gives at most kLzwRatio's values, each value a pixel of three bytes. False when
    // the file's size is not known.
    bool check_data(const RgbImage& image) const
    {
        const uint64_t left = bytes_left(file_.get());
        const BestRatio ratio{kLzwRatio.coded, 3 * kLzwRatio.decoded};
        if (!can_fill(image_bytes(image), ratio.fill(left)))
            rgb_status(kFatal, 44, "%s : %s", file_.path().c_str(), kCannotFill);
        return left != kUnknownSize;
    }

    // Reads up to the wanted image's data, passing over the images before it.
    void read_gif_header()
    {
        uint8_t b[9];
        if (!read(b, 6)) fail("Error reading magic number");
        if (std::memcmp(b, "GIF", 3) != 0) rgb_status(kFatal, 44, "%s is not a GIF file", file_.path().c_str());
        if (std::memcmp(b + 3, "87a", 3) != 0 && std::memcmp(b + 3, "89a", 3) != 0) {
            const char version[4] = {char(b[3]), char(b[4]), char(b[5]), 0};
            rgb_status(kFatal, 44, "Bad version number - %s is not '87a' or '89a'", version);
        }
        if (!read(b, 7)) fail("Error reading screen descriptor");
        if (b[4] & 0x80) ReadColorMap(2 << (b[4] & 7), &global_);

        int images = 0;
        for (;;) {
            const int c = std::getc(file_.get());
            if (c == EOF) fail("EOF / read error on image data");
            if (c == 0x3B) {
                rgb_status(kFatal, 44, "Image number is %d, only %d image%s in file", wanted_, images,
                           images > 1 ? "s" : "");
            } else if (c == 0x21) {
                const int label = std::getc(file_.get());
                if (label == EOF) fail("OF / read error on extention function code");
                DoExtension(label);
            } else if (c == 0x2C) {
                ++images;
                if (!read(b, 9)) fail("Error reading left/top/width/height");
                // An image without a table of its own takes the global one.
                const bool local = b[8] & 0x80;
                if (local) ReadColorMap(2 << (b[8] & 7), &local_);
                width_ = uint16_t(b[4] | b[5] << 8);
                height_ = uint16_t(b[6] | b[7] << 8);
                interlaced_ = b[8] & 0x40;
                const int min_code_size = std::getc(file_.get());
                if (min_code_size == EOF || !lzw_.init(file_.get(), min_code_size)) fail("Error reading image");
                if (images == wanted_) {
                    colours_ = local ? &local_ : &global_;
                    return;
                }
                while (lzw_.next() != kEndOfImage) {
                }
            } else {
                rgb_status(kWarning, 44, "bogus character 0x%02x, ignoring", c);
            }
        }
    }

    void ReadColorMap(int count, ColourTable* table)
    {
        uint8_t rgb[3];
        for (int i = 0; i < count; ++i) {
            if (!read(rgb, 3)) fail("Bad colormap");
            for (size_t c = 0; c < 3; ++c) (*table)[c][size_t(i)] = rgb[c];
        }
    }

    void DoExtension(int label)
    {
        switch (label) {
        case 0xF9:  // graphic control
        case 0xFE:  // comment
            break;
        case 0x01: rgb_status(kInfo, 47, "Got a '%s' extension", "Plain Text Extension"); break;
        case 0xFF: rgb_status(kInfo, 47, "Got a '%s' extension", "Application Extension"); break;
        default: {
            char name[32];
            std::snprintf(name, sizeof name, "UNKNOWN (0x%02x)", label);
            rgb_status(kInfo, 47, "Got a '%s' extension", name);
        }
        }
        std::array<uint8_t, 256> block;
        while (GetDataBlock(file_.get(), block.data()) > 0) {
        }
    }

    // Width pixel values of row y into its planes; the pixels after the end of the image data
    // keep what the planes held.
    void read_row(const RgbPiece& row, uint32_t y)
    {
        const ColourTable& t = *colours_;
        for (size_t x = 0; x < width_; ++x) {
            const int v = lzw_.next();
            if (v < 0) {
                warn_data_end(file_.path(), y + 1, &data_ended_);
                break;
            }
            row.red[x] = t[0][size_t(v)];
            row.green[x] = t[1][size_t(v)];
            row.blue[x] = t[2][size_t(v)];
        }
    }

    // An interlaced image, its rows stored in four passes, decoded whole as the file stores
    // them; rows after the end of its data take no room.
    void read_image(bool backed)
    {
        image_.allocate(height_, 3 * size_t(width_), backed);
        for (const RowPass& pass : kInterlacePasses)
            for (uint32_t y = pass.first; y < height_ && !data_ended_; y += pass.step) read_row(image_.next_piece(), y);
    }

    InputFile file_;
    int wanted_ = 1;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    ColourTable global_{};
    ColourTable local_{};
    const ColourTable* colours_ = &global_;
    bool interlaced_ = false;
    uint32_t row_ = 0;
    bool data_ended_ = false;  // warned that the pixels ended early
    HeldImage image_;  // interlaced images: every row as three planes, as stored
    LzwDecoder lzw_;
};

}  // namespace

std::unique_ptr<RgbInputDriver> gif_init_input()
{
    return std::make_unique<GifReader>();
}

}  // namespace raster
#endif

// The Autotrol reader (viewer build): the first tile of the first image of a monochrome raster
// file, each row as 8-bit runs alternating white and black from a white one.
#ifdef YDN_VIEWER_BUILD
#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/data_fill.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

constexpr uint32_t kMaxRun = 255;

// Appends runs of one colour covering `pixels`, none above 255; the number of run bytes written.
uint32_t fill_scan(uint8_t* buffer, uint32_t start, uint32_t pixels, bool black)
{
    uint8_t* run = buffer + start;
    for (; pixels > kMaxRun; pixels -= kMaxRun) {
        *run++ = black ? 0 : kMaxRun;
        *run++ = black ? kMaxRun : 0;
    }
    if (black) *run++ = 0;
    *run++ = uint8_t(pixels);
    return uint32_t(run - (buffer + start));
}

// Header fields in the file's order: "ARF0" files big-endian, "0FRA" files little-endian. A
// field that cannot be read whole ends the run with message 9.
class Fields {
public:
    Fields(FILE* file, bool big) : file_(file), swap_(big != (std::endian::native == std::endian::big)) {}

    void read(void* bytes, size_t count)
    {
        if (std::fread(bytes, 1, count, file_) != count) short_read(count);
    }
    uint16_t u16()
    {
        uint16_t v;
        read(&v, 2);
        return swap_ ? __builtin_bswap16(v) : v;
    }
    uint32_t u32()
    {
        uint32_t v;
        read(&v, 4);
        return swap_ ? __builtin_bswap32(v) : v;
    }
    void seek(uint64_t offset) { fseeko(file_, off_t(offset), SEEK_SET); }
    void skip(uint64_t bytes) { seek(uint64_t(ftello(file_)) + bytes); }
    // Skips the bytes counted by a 16-bit length of `unit`-byte items.
    void skip_counted(uint64_t unit) { skip(unit * u16()); }
    // Bytes left after the current position.
    uint64_t left(uint64_t size) const
    {
        const uint64_t at = uint64_t(std::max<off_t>(ftello(file_), 0));
        return at < size ? size - at : 0;
    }
    bool swap() const { return swap_; }

    [[noreturn]] static void short_read(long long count)
    {
        rgb_status(kFatal, 9, "Could not read %lld bytes from metafile", count);
        __builtin_unreachable();
    }

private:
    FILE* file_;
    bool swap_;
};

class AutotrolReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override
    {
        file_.open(options.input_file.value_or(""));
        FILE* f = file_.get();
        size_ = fseeko(f, 0, SEEK_END) == 0 ? uint64_t(std::max<off_t>(ftello(f), 0)) : 0;
        rewind(f);
        autotrol_read_header();

        // A row is read up to width + 1 bytes; an odd count gets a 0 run and a short one the
        // white rest, in runs of at most 255.
        const uint64_t bytes = uint64_t(width_) + 3 + 2 * ((uint64_t(width_) + kMaxRun - 1) / kMaxRun);
        // The rows are as many as the offsets the file holds, but an empty row is white
        // whatever its width: no larger row than the trusted bytes is taken from the header.
        if (bytes > kTrustedBytes) rgb_status(kFatal, 98, "%s : %s", file_.path().c_str(), kRowsTooLarge);
        image.scans = height_;
        image.pixels_per_scan = width_;
        image.samples_per_pixel = 1;
        image.bits_per_sample = 8;
        image.bytes_per_scan = uint32_t(bytes);
        image.colour_model = kBilevel;
        image.scan_layout = kRunLength;
        next_row_ = 0;
        return 0;
    }

    int get_scan(RgbOptions&, RgbImage& image, uint8_t* scan) override
    {
        const uint32_t r = next_row_++;
        const uint64_t n = rows_[r + 1] - rows_[r];
        uint32_t count;
        if (n == 0) {
            count = fill_scan(scan, 0, width_, false);
        } else {
            const size_t m = size_t(std::min<uint64_t>(n, uint64_t(width_) + 1));
            if (fseeko(file_.get(), off_t(rows_[r]), SEEK_SET) != 0 || std::fread(scan, 1, m, file_.get()) != m)
                Fields::short_read((long long)m);
            if (n == 2 && scan[0] == 0 && scan[1] == 0) {
                count = fill_scan(scan, 0, width_, true);
            } else {
                uint64_t sum = 0;
                for (size_t i = 0; i < m; ++i) sum += scan[i];
                count = uint32_t(m);
                if (m % 2 == 1) scan[count++] = 0;  // the next run is white again
                if (sum < width_) count += fill_scan(scan, count, uint32_t(width_ - sum), false);
            }
        }
        image.pixels_per_scan = count;
        return 0;
    }

    int end(RgbOptions&, RgbImage&) override
    {
        file_.close();
        return 0;
    }

private:
    [[noreturn]] void bad_header() const
    {
        rgb_status(kFatal, 98, "%s", file_.path().c_str());
        __builtin_unreachable();
    }

    void autotrol_read_header()
    {
        char signature[4] = {};
        const size_t got = std::fread(signature, 1, 4, file_.get());
        const bool big = std::memcmp(signature, "ARF0", 4) == 0;
        if (got != 4 || (!big && std::memcmp(signature, "0FRA", 4) != 0)) bad_header();
        Fields fields(file_.get(), big);
        autotrol_read_file_header(fields);
        fields.seek(image_offset_);
        autotrol_read_image_header(fields);
        fields.seek(tile_offset_);
        autotrol_read_tile_header(fields);
    }

    void autotrol_read_file_header(Fields& f)
    {
        f.u32();
        const uint32_t length = f.u32();
        if (length > 0) {
            // The length comes from the file: it must fit what is left of it.
            if (length > f.left(size_)) Fields::short_read(length);
            text_.assign(length, '\0');
            f.read(text_.data(), length);
            rgb_status(kInfo, 93, "%s", text_.c_str());
        }
        const uint16_t t = f.u16(), n = f.u16(), w = f.u16();
        if (t == 255) {
            f.skip(uint64_t(n) * w * 2);
            rgb_status(kWarning, w == 2 ? 96 : 95, nullptr);
            if (n != 1) rgb_status(kWarning, 97, nullptr);
        }
        f.skip_counted(1);
        const uint16_t images = f.u16();
        if (images == 0) bad_header();
        image_offset_ = f.u32();
        f.skip((images - 1) * uint64_t(4));
        f.u32();
    }

    void autotrol_read_image_header(Fields& f)
    {
        f.skip(2 + 2 * 2 + 4 * 4 + 2 * 2);
        f.skip_counted(1);
        f.skip_counted(8);
        f.skip_counted(1);
        const uint64_t tiles = uint64_t(f.u16()) * f.u16();
        width_ = f.u32();
        height_ = f.u32();
        if (tiles == 0) bad_header();
        if (4 * tiles > f.left(size_)) Fields::short_read((long long)(4 * tiles));
        tile_offset_ = f.u32();
    }

    // The row offsets: row r is the bytes from offset r to offset r + 1, which must not go
    // back and must lie in the file.
    void autotrol_read_tile_header(Fields& f)
    {
        f.u16();
        f.skip_counted(1);
        const uint64_t count = uint64_t(height_) + 1;
        if (4 * count > f.left(size_)) Fields::short_read((long long)(4 * count));
        rows_.resize(count);
        f.read(rows_.data(), 4 * count);
        if (f.swap())
            for (uint32_t& offset : rows_) offset = __builtin_bswap32(offset);
        for (size_t r = 0; r + 1 < count; ++r)
            if (rows_[r + 1] < rows_[r] || (rows_[r + 1] > rows_[r] && rows_[r + 1] > size_))
                Fields::short_read((long long)rows_[r + 1] - (long long)rows_[r]);
    }

    InputFile file_;
    uint64_t size_ = 0;
    std::string text_;  // the file's comment
    uint32_t image_offset_ = 0;
    uint32_t tile_offset_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::vector<uint32_t> rows_;  // height + 1 row offsets
    uint32_t next_row_ = 0;
};

}  // namespace

std::unique_ptr<RgbInputDriver> autotrol_init_input()
{
    return std::make_unique<AutotrolReader>();
}

}  // namespace raster
#endif

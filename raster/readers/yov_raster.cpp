// The separation raster reader of the raster build (bound to no format row): the header file
// and up to four plane files, raw or compressed, read back as bilevel scans (black alone) or
// as indices of a 16-colour palette of the ink mixes.
#ifndef YDN_VIEWER_BUILD
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "readers/input_file.h"
#include "readers/readers.h"

namespace raster {
namespace {

constexpr uint8_t kRunEscape = 0xBA;
const char* const kPlaneExtensions[4] = {".rsb", ".rsc", ".rsm", ".rsy"};
const char* const kOwnExtensions[4] = {".rb", ".rc", ".rm", ".ry"};

// Palette index K * 8 + C * 4 + M * 2 + Y: white, yellow, magenta, red, cyan, green, blue,
// then black for every mix with black or of all three colours.
constexpr std::array<uint8_t, 256 * 3> kInkPalette = [] {
    std::array<uint8_t, 256 * 3> p{};
    const uint8_t mixes[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 0, 255}, {255, 0, 0},
                                 {0, 255, 255},   {0, 255, 0},   {0, 0, 255}};
    for (size_t i = 0; i < 7; ++i)
        for (size_t c = 0; c < 3; ++c) p[3 * i + c] = mixes[i][c];
    return p;
}();

[[noreturn]] void read_failed(const std::string& name, const char* why)
{
    rgb_status(kFatal, 9, "%s : %s", name.c_str(), why);
    __builtin_unreachable();
}

class YovrReader final : public RgbInputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override { return yovr_open_input(options, image); }
    int get_scan(RgbOptions&, RgbImage& image, uint8_t* scan) override { return yovr_get_scan(image, scan); }
    int end(RgbOptions&, RgbImage&) override { return yovr_end_input(); }

private:
    int yovr_open_input(const RgbOptions& options, RgbImage& image);
    int yovr_get_scan(const RgbImage& image, uint8_t* scan);
    int yovr_end_input();
    void read_xsp_file(const std::string& path);
    void open_rs_files(const RgbOptions& options, const std::string& base);
    void read_scan(int plane, uint8_t* row);

    bool used_[4] = {};  // black, cyan, magenta, yellow
    bool monochrome_ = false;
    bool compressed_ = false;
    uint32_t height_ = 0, width_ = 0, bytes_per_row_ = 0;
    std::array<InputFile, 4> planes_;
    std::array<std::vector<uint8_t>, 4> rows_;
};

// Reads count bytes at an offset of the header; a short read and a stream error are fatal.
void read_header_bytes(InputFile& header, long offset, uint8_t* out, int count)
{
    FILE* f = header.get();
    if (std::fseek(f, offset, SEEK_SET) != 0 || std::fread(out, 1, size_t(count), f) != size_t(count)) {
        if (std::ferror(f)) read_failed(header.path(), std::strerror(errno));
        rgb_status(kFatal, 9, "Could not read %d bytes from metafile", count);
    }
}

void YovrReader::read_xsp_file(const std::string& path)
{
    InputFile header;
    header.open(path);
    uint8_t first[4], sizes[24], flags[16], mode[4];
    read_header_bytes(header, 0, first, 4);
    // Written big-endian: a first word that reads above 1000 comes from a byte-swapped file.
    const int32_t magic = int32_t(uint32_t(first[0]) << 24 | uint32_t(first[1]) << 16 | uint32_t(first[2]) << 8 | first[3]);
    const bool swapped = magic > 1000;
    const auto word = [swapped](const uint8_t* b) -> int64_t {
        return swapped ? int32_t(uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0])
                       : int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
    };
    read_header_bytes(header, 4, sizes, 24);
    read_header_bytes(header, 76, flags, 16);
    read_header_bytes(header, 240, mode, 4);
    header.close();

    // Rows and pixels, with what a reader adds to each.
    const int64_t height = word(sizes) + word(sizes + 8) + word(sizes + 12);
    const int64_t width = word(sizes + 4) + word(sizes + 16) + word(sizes + 20);
    if (height < 0 || width < 0 || height > int64_t(UINT32_MAX) || width > int64_t(UINT32_MAX))
        read_failed(path, "Image size out of range.");
    height_ = uint32_t(height);
    // Rows are checked against the plane files before anything is sized by them; an image
    // without rows has nothing to check its width against, and no use for it.
    width_ = height_ > 0 ? uint32_t(width) : 0;
    bytes_per_row_ = width_ / 8;
    used_[0] = word(flags) != 0;
    used_[1] = word(flags + 4) != 0;
    used_[3] = word(flags + 8) != 0;  // yellow before magenta
    used_[2] = word(flags + 12) != 0;
    if (!used_[0] && !used_[1] && !used_[2] && !used_[3]) read_failed(path, "No plane is written.");
    monochrome_ = used_[0] && !used_[1] && !used_[2] && !used_[3];
    compressed_ = (word(mode) & 0xFFFF) != 0;
}

// Plane files follow the header's name; a request's own files are renamed first (".xsp" to
// ".xs", ".rsb" to ".rb" and so on) and read under their new names.
void YovrReader::open_rs_files(const RgbOptions& options, const std::string& base)
{
    const std::string& request = options.request_path;
    const std::string& input = options.input_file.value_or("");
    const bool own = !request.empty() && input.compare(0, request.size(), request) == 0;
    std::string names[4];
    if (own) {
        const auto rename_to = [](const std::string& from, const std::string& to) {
            if (std::rename(from.c_str(), to.c_str()) != 0)
                rgb_status(kFatal, 12, "%s to %s : %s", from.c_str(), to.c_str(), std::strerror(errno));
        };
        rename_to(request + ".xsp", request + ".xs");
        for (int p = 0; p < 4; ++p)
            if (used_[p]) {
                names[p] = request + kOwnExtensions[p];
                rename_to(request + kPlaneExtensions[p], names[p]);
            }
    } else {
        for (int p = 0; p < 4; ++p) names[p] = base + kPlaneExtensions[p];
    }
    // The smallest a row can be in a file: raw, its bytes; compressed, a run of 255 in three
    // bytes and the row number. A header claiming rows no plane file holds ends here, before
    // any buffer is sized by it.
    const uint64_t smallest = compressed_ ? (uint64_t(bytes_per_row_) + 254) / 255 * 3 + 4 : bytes_per_row_;
    for (int p = 0; p < 4; ++p) {
        if (!used_[p]) continue;
        planes_[size_t(p)].open(names[p]);
        struct stat st;
        if (fstat(fileno(planes_[size_t(p)].get()), &st) == 0 && uint64_t(st.st_size) < smallest)
            read_failed(names[p], "Premature end of file.");
        if (!monochrome_) rows_[size_t(p)].assign(bytes_per_row_, 0);
    }
}

int YovrReader::yovr_open_input(const RgbOptions& options, RgbImage& image)
{
    const std::string input = options.input_file.value_or("");
    const bool named = input.size() >= 4 && input.compare(input.size() - 4, 4, ".xsp") == 0;
    const std::string base = named ? input.substr(0, input.size() - 4) : input;
    read_xsp_file(base + ".xsp");
    if (!options.information) open_rs_files(options, base);

    image.scans = height_;
    image.pixels_per_scan = width_;
    image.samples_per_pixel = 1;
    image.scan_layout = kOneSample;
    if (monochrome_) {
        image.bits_per_sample = 1;
        image.bit_order = 1;
        image.bytes_per_scan = uint32_t((uint64_t(width_) + 7) / 8);
        image.colour_model = kBilevel;
    } else {
        image.bits_per_sample = 8;
        image.bytes_per_scan = width_;
        image.colour_model = kPalette;
        image.palette = const_cast<uint8_t*>(kInkPalette.data());
    }
    return 0;
}

void YovrReader::read_scan(int plane, uint8_t* row)
{
    InputFile& file = planes_[size_t(plane)];
    FILE* f = file.get();
    const uint32_t n = bytes_per_row_;
    if (!compressed_) {
        if (std::fread(row, 1, n, f) != n)
            read_failed(file.path(), std::ferror(f) ? std::strerror(errno) : "Premature end of file.");
        return;
    }
    const auto next = [&] {
        const int c = getc(f);
        if (c == EOF) read_failed(file.path(), "Premature end of file.");
        return uint8_t(c);
    };
    for (uint32_t at = 0; at < n;) {
        const uint8_t b = next();
        if (b != kRunEscape) {
            row[at++] = b;
            continue;
        }
        const uint8_t count = next(), value = next();
        // A run that would pass the end of the row is dropped.
        if (uint64_t(at) + count <= n) {
            std::memset(row + at, value, count);
            at += count;
        }
    }
    for (int i = 0; i < 4; ++i) next();  // the row number
}

int YovrReader::yovr_get_scan(const RgbImage& image, uint8_t* scan)
{
    if (monochrome_) {
        read_scan(0, scan);
        std::memset(scan + bytes_per_row_, 0, image.bytes_per_scan - bytes_per_row_);
        return 0;
    }
    for (int p = 0; p < 4; ++p)
        if (used_[p]) read_scan(p, rows_[size_t(p)].data());
    const uint32_t inked = bytes_per_row_ * 8;  // pixels past the rows' bytes stay white
    for (uint32_t x = 0; x < width_; ++x) {
        uint8_t index = 0;
        if (x < inked)
            for (int p = 0; p < 4; ++p)
                if (used_[p] && (rows_[size_t(p)][x / 8] & (0x80 >> (x % 8)))) index = uint8_t(index | 8 >> p);
        scan[x] = index;
    }
    return 0;
}

int YovrReader::yovr_end_input()
{
    for (InputFile& plane : planes_) plane.close();
    for (auto& row : rows_) std::vector<uint8_t>().swap(row);
    return 0;
}

}  // namespace

std::unique_ptr<RgbInputDriver> yovr_init_input()
{
    return std::make_unique<YovrReader>();
}

}  // namespace raster
#endif

#ifdef YDN_VIEWER_BUILD
#include "hmr_id.h"

#include <cstring>
#include <memory>
#include <optional>

#include "byteswap.h"
#include "stdio_file.h"
#include "readers/xtiff.h"

namespace raster {
namespace {

bool read_exact(FILE* file, void* buffer, size_t size)
{
    return std::fread(buffer, 1, size, file) == size && !std::ferror(file);
}

bool read16(FILE* file, bool swap, uint16_t* v)
{
    if (!read_exact(file, v, 2)) return false;
    if (swap) *v = swap_word(*v);
    return true;
}

bool read32(FILE* file, bool swap, uint32_t* v)
{
    if (!read_exact(file, v, 4)) return false;
    if (swap) *v = swap_long(*v);
    return true;
}

// The value field as the entry's type gives it: a byte or a 16-bit number sits in the
// field's first bytes, anything else fills all four.
uint32_t entry_value(uint16_t type, const uint8_t field[4], bool swap)
{
    if (type == TIFF_BYTE || type == TIFF_SBYTE) return field[0];
    if (type == TIFF_SHORT || type == TIFF_SSHORT) {
        uint16_t v;
        std::memcpy(&v, field, 2);
        return swap ? swap_word(v) : v;
    }
    uint32_t v;
    std::memcpy(&v, field, 4);
    return swap ? swap_long(v) : v;
}

std::optional<uint32_t> find_value(const TiffDirectory& directory, uint16_t tag)
{
    for (const TiffEntry& e : directory.entries)
        if (e.tag == tag) return e.value;
    return std::nullopt;
}

bool read_double_at(FILE* file, uint32_t offset, bool swap, double* v)
{
    if (std::fseek(file, long(offset), SEEK_SET) != 0 || !read_exact(file, v, 8)) return false;
    if (swap) *v = swap_double(*v);
    return true;
}

}  // namespace

int read_IFD(FILE* file, uint32_t offset, bool swap, TiffDirectory* directory)
{
    uint16_t count;
    if (std::fseek(file, long(offset), SEEK_SET) != 0 || !read16(file, swap, &count)) return -1;
    // Entries are kept as they are read: the count alone does not size anything.
    directory->entries.clear();
    for (uint16_t i = 0; i < count; ++i) {
        TiffEntry e;
        uint8_t field[4];
        if (!read16(file, swap, &e.tag) || !read16(file, swap, &e.type) || !read32(file, swap, &e.count) ||
            !read_exact(file, field, 4))
            return -1;
        e.value = entry_value(e.type, field, swap);
        directory->entries.push_back(e);
    }
    return 0;
}

int is_hmr(const char* path, uint32_t* width, uint32_t* height, double* x_pixel_size, double* y_pixel_size,
           double* x_origin, double* y_origin)
{
    const StdioFile file = open_stdio(path, "rb");
    if (!file) return -1;
    char mark[2];
    uint16_t magic;
    if (!read_exact(file.get(), mark, 2) || (std::memcmp(mark, "II", 2) != 0 && std::memcmp(mark, "MM", 2) != 0) ||
        !read_exact(file.get(), &magic, 2))
        return 1;
    // The byte-order mark is not trusted: 42 as the host reads it decides.
    if (magic != 42 && magic != swap_word(42)) return 1;
    const bool swap = magic != 42;

    uint32_t first;
    TiffDirectory directory;
    if (!read32(file.get(), swap, &first) || read_IFD(file.get(), first, swap, &directory) != 0) return -1;
    const std::optional<uint32_t> image_width = find_value(directory, TIFFTAG_IMAGEWIDTH);
    const std::optional<uint32_t> image_length = find_value(directory, TIFFTAG_IMAGELENGTH);
    const uint32_t private_offset = find_value(directory, kHmrImageInformation).value_or(0);
    // Without a size the HMR reader would have nothing to work with: such a file is no HMR raster.
    if (private_offset == 0 || !image_width || !image_length) return 1;

    TiffDirectory hmr;
    if (read_IFD(file.get(), private_offset, swap, &hmr) != 0) return -1;
    double values[4] = {0, 0, 0, 0};  // x origin, y origin, x pixel size, y pixel size
    uint32_t padding = 0;
    for (const TiffEntry& e : hmr.entries) {
        if (e.tag >= kXOrigin && e.tag <= kYPixelSize) {
            if (!read_double_at(file.get(), e.value, swap, &values[e.tag - kXOrigin])) return -1;
        } else if (e.tag == kHmrPadding) {
            padding = e.value;
        }
    }
    if (padding > *image_length) return 1;
    *width = *image_width;
    *height = *image_length - padding;
    *x_origin = values[0];
    *y_origin = values[1];
    *x_pixel_size = values[2];
    *y_pixel_size = values[3];
    return 0;
}

int is_hmr_file(const char* path)
{
    uint32_t width, height;
    double x_size, y_size, x_origin, y_origin;
    return is_hmr(path, &width, &height, &x_size, &y_size, &x_origin, &y_origin) == 0 ? 1 : 0;
}

}  // namespace raster
#endif

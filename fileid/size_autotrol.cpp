// Autotrol size: the width and height in the first image header, reached through the file
// header. "ARF0" files hold big-endian fields, "0FRA" files little-endian ones.
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/freadnswap.h"
#include "raster_formats.h"
#include "size_record.h"

namespace fileid {
namespace {

// Fields in the file's byte order; every count of bytes to pass over is bounded by the file.
class Fields {
public:
    Fields(Input& in, bool bigEndian) : in_(in), swap_(bigEndian != (std::endian::native == std::endian::big)) {}

    bool u16(std::uint16_t& v) { return raster::freadNswap(&v, 2, 1, in_.stream(), swap_) == 0; }
    bool u32(std::uint32_t& v) { return raster::freadNswap(&v, 4, 1, in_.stream(), swap_) == 0; }
    bool skip(std::uint64_t bytes) { return in_.skip(bytes); }
    bool seek(std::uint64_t offset) { return in_.seek(offset); }
    bool fits(std::uint64_t bytes) const { return bytes <= in_.remaining(); }

    // Reads a 16-bit length and passes over that many units of the given size.
    bool skip_counted(unsigned unit)
    {
        std::uint16_t n;
        return u16(n) && skip(std::uint64_t(n) * unit);
    }

private:
    Input& in_;
    int swap_;
};

// File header after the signature: an unused word, the text, the channel values t, n, w
// (n x w 16-bit words follow when t is 255), a skipped block, the image offsets, an unused word.
bool first_image_offset(Fields& f, std::uint32_t& offset)
{
    std::uint32_t word, text;
    std::uint16_t t, n, w, images;
    if (!f.u32(word) || !f.u32(text) || !f.skip(text)) return false;
    if (!f.u16(t) || !f.u16(n) || !f.u16(w)) return false;
    if (t == 255 && !f.skip(std::uint64_t(n) * w * 2)) return false;
    if (!f.skip_counted(1) || !f.u16(images) || images == 0) return false;
    return f.u32(offset) && f.skip((images - 1) * 4ull) && f.u32(word);
}

// Image header: unused fields, three skipped blocks, the tile counts, width and height, then
// the tile offsets, which must lie in the file.
bool image_size(Fields& f, Extent& e)
{
    std::uint16_t across, down;
    std::uint32_t width, height;
    if (!f.skip(2 + 2 * 2 + 4 * 4 + 2 * 2) || !f.skip_counted(1) || !f.skip_counted(8) || !f.skip_counted(1))
        return false;
    if (!f.u16(across) || !f.u16(down) || !f.u32(width) || !f.u32(height)) return false;
    if (!f.fits(std::uint64_t(across) * down * 4)) return false;
    e.width = width;
    e.height = height;
    return true;
}

const char* measure_auto(Input& in, Extent& e)
{
    char magic[4];
    if (!in.read(std::span(reinterpret_cast<unsigned char*>(magic), 4))) return kReadFailed;
    Fields f(in, std::memcmp(magic, "ARF0", 4) == 0);
    std::uint32_t offset;
    if (!first_image_offset(f, offset) || !f.seek(offset) || !image_size(f, e)) return kReadFailed;
    return nullptr;
}

}  // namespace

int size_auto(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_auto);
}

}  // namespace fileid

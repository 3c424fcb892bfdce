// Size readers of the raster formats whose extent sits at fixed places of a header.
#include <cstdlib>

#include "bytes.h"
#include "raster_formats.h"
#include "size_record.h"

namespace fileid {
namespace {

// Width and height as big-endian fields of Bytes bytes at fixed offsets (XWD, Sun, SGI).
template <std::size_t WidthAt, std::size_t HeightAt, int Bytes>
const char* measure_big_endian(Input& in, Extent& e)
{
    unsigned char h[HeightAt + Bytes];
    if (!in.read(h)) return kReadFailed;
    e.width = Bytes == 4 ? be32(h + WidthAt) : be16(h + WidthAt);
    e.height = Bytes == 4 ? be32(h + HeightAt) : be16(h + HeightAt);
    return nullptr;
}

// A file beginning 08 09 was written little-endian, 09 08 big-endian.
const char* measure_igr(Input& in, Extent& e)
{
    unsigned char h[192];
    if (!in.read(h)) return kReadFailed;
    const bool little = h[0] == 0x08;
    e.width = little ? le32(h + 184) : be32(h + 184);
    e.height = little ? le32(h + 188) : be32(h + 188);
    return nullptr;
}

// The info header follows the 14-byte file header; OS/2 headers (12 bytes) hold 16-bit
// fields, every later one (40, 64, 108, 124 bytes) begins with the 32-bit ones. A negative
// height marks rows stored top down.
const char* measure_bmp(Input& in, Extent& e)
{
    unsigned char h[26];
    if (!in.read(std::span(h, 16))) return kReadFailed;
    const unsigned header = le16(h + 14);
    if (header != 12 && header < 40) return "Unsupported BMP info header size";
    if (14 + std::uint64_t(header) > in.size() || !in.read(std::span(h + 16, 10))) return kReadFailed;
    if (header == 12) {
        e.width = le16(h + 18);
        e.height = le16(h + 20);
    } else {
        e.width = le32(h + 18);
        e.height = std::abs(double(std::int32_t(le32(h + 22))));
    }
    return nullptr;
}

const char* measure_pcx(Input& in, Extent& e)
{
    unsigned char h[12];
    if (!in.read(h)) return kReadFailed;
    e.width = double(le16(h + 8)) - le16(h + 4) + 1;
    e.height = double(le16(h + 10)) - le16(h + 6) + 1;
    return nullptr;
}

// The rpelcnt record, "rpelcnt: 000037,000023", is the ninth 128-byte header record.
const char* measure_cals(Input& in, Extent& e)
{
    char record[29] = {};
    if (!in.read_at(1024, std::span(reinterpret_cast<unsigned char*>(record), 28))) return kReadFailed;
    e.width = double(std::strtol(record + 9, nullptr, 10));
    e.height = double(std::strtol(record + 16, nullptr, 10));
    return nullptr;
}

}  // namespace

int size_xwd(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_big_endian<16, 20, 4>);
}

int size_sun(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_big_endian<4, 8, 4>);
}

int size_sgi(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_big_endian<6, 8, 2>);
}

int size_igr(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_igr);
}

int size_bmp(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_bmp);
}

int size_pcx(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_pcx);
}

int size_cals(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_cals);
}

}  // namespace fileid

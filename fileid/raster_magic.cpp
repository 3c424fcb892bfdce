// The raster recognisers: each tests the first bytes of the file.
#include <cstring>
#include <span>

#include "input.h"
#include "raster_formats.h"

namespace fileid {
namespace {

// True when the file begins with these bytes.
bool starts_with(const char* path, std::span<const unsigned char> magic)
{
    unsigned char head[16];
    // The buffer holds 16 bytes, so a longer magic cannot be tested; a file shorter than the magic
    // fails in read_start and answers false.
    return read_start(path, std::span(head, magic.size())) && std::memcmp(head, magic.data(), magic.size()) == 0;
}

template <std::size_t N>
bool starts_with(const char* path, const char (&text)[N])
{
    // N - 1 drops only the literal's terminating NUL, so "II\x2a\0" compares four bytes including
    // its explicit zero.
    return starts_with(path, std::span(reinterpret_cast<const unsigned char*>(text), N - 1));
}

}  // namespace

int is_tiff(const char* path) { return starts_with(path, "II\x2a\0") || starts_with(path, "MM\0\x2a"); }
int is_jpeg(const char* path) { return starts_with(path, "\xff\xd8\xff"); }
int is_gif(const char* path) { return starts_with(path, "GIF87a") || starts_with(path, "GIF89a"); }
int is_sun(const char* path) { return starts_with(path, "\x59\xa6\x6a\x95"); }
int is_sgi(const char* path) { return starts_with(path, "\x01\xda"); }
int is_bmp(const char* path) { return starts_with(path, "BM"); }
int is_cals(const char* path) { return starts_with(path, "srcdocid:"); }
int is_auto(const char* path) { return starts_with(path, "ARF0") || starts_with(path, "0FRA"); }

int is_xwd(const char* path)
{
    unsigned char head[8];
    // Eight bytes must be present, but only bytes 4 to 7 are compared.
    return read_start(path, head) && std::memcmp(head + 4, "\0\0\0\x07", 4) == 0;
}

int is_pcx(const char* path)
{
    unsigned char head[2];
    return read_start(path, head) && head[0] == 10 && head[1] < 6;
}

int igr_code(int type)
{
    switch (type) {
    case 2: case 9: case 10: case 24: case 27: case 28: case 29: case 65: return 1;
    default: return 0;
    }
}

int is_igr(const char* path)
{
    unsigned char head[6];
    if (!read_start(path, head)) return 0;
    // The two byte orders put the type code in byte 4 or byte 5 and require the other byte to be
    // zero; 08 09 xx xx 1B 00 is accepted as code 27.
    if (head[0] == 0x08 && head[1] == 0x09) return igr_code(head[4]) && head[5] == 0;
    if (head[0] == 0x09 && head[1] == 0x08) return igr_code(head[5]) && head[4] == 0;
    return 0;
}

}  // namespace fileid

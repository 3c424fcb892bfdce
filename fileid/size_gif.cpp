// GIF size: the first image descriptor after the screen header, its colour table and any
// extension blocks.
#include "bytes.h"
#include "raster_formats.h"
#include "size_record.h"

namespace fileid {
namespace {

// Skips an extension's label and its data sub-blocks up to the empty one.
bool skip_extension(Input& in)
{
    unsigned char b[1];
    if (!in.read(b)) return false;
    for (;;) {
        if (!in.read(b)) return false;
        if (b[0] == 0) return true;
        if (!in.skip(b[0])) return false;
    }
}

const char* measure_gif(Input& in, Extent& e)
{
    unsigned char screen[13];
    if (!in.read(screen)) return kReadFailed;
    if ((screen[10] & 0x80) && !in.skip(3u << ((screen[10] & 7) + 1))) return kReadFailed;
    unsigned char b[1];
    for (;;) {
        if (!in.read(b)) return kReadFailed;
        if (b[0] == ';') break;
        if (b[0] == '!' && !skip_extension(in)) return kReadFailed;
        if (b[0] == ',') {
            unsigned char image[8];
            if (!in.read(image)) return kReadFailed;
            e.width = le16(image + 4);
            e.height = le16(image + 6);
            break;
        }
    }
    if (e.width == 0) return "Could not determine width in GIF file";
    if (e.height == 0) return "Could not determine height in GIF file";
    return nullptr;
}

}  // namespace

int size_gif(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    return size_from_file(path, dpi, {count, records, units, message}, measure_gif);
}

}  // namespace fileid

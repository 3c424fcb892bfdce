/*
 * Names a raster file's format. In the viewer build an HMR check runs first; otherwise the first
 * 12 bytes go through the magic tests in table order, and only when none matches is the text after
 * the last dot compared with the extension table. The first matching row supplies both the format
 * name and the numeric code that imageid returns. When no input format was given,
 * rgb_print_info_to_string uses that name to bind an input driver, opens the image through it and
 * reports the scan and pixel counts.
 */
#include "identify.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <memory>

#include "hmr_id.h"
#include "image.h"
#include "messages.h"
#include "options.h"
#include "stdio_file.h"

namespace raster {
namespace {

// Every magic test stays within these bytes: is_xwd reads offsets 4 to 7 and is_cals compares nine
// characters.
constexpr size_t kMagicSize = 12;

// One row of the magic table: a test over the header bytes, the format name imageid reports and
// the code it returns.
struct MagicRow {
    bool (*test)(const uint8_t*);
    const char* name;
    int code;
};

// The loop stops at the first passing test, so an earlier row takes precedence over a later,
// looser one such as pcx, which checks a single byte.
const MagicRow kImageId[] = {
    {is_tiff, "tiff", 8193},     {is_jfif, "jpeg", 8194},      {is_bmp, "bmp", 8195},
    {is_sgi, "sgi", 8196},       {is_sun, "sun", 8197},        {is_xwd, "xwd", 8198},
    {is_gif, "gif", 8199},       {is_igr, "intergraph", 513},  {is_pcx, "pcx", 8204},
    {is_autotrol, "autotrol", 8205}, {is_cals, "cals", 8206},
};

struct ExtensionRow {
    const char* extension;
    const char* name;
    int code;
};

// Consulted only when no magic test matched, and the extension must equal the text after the last
// dot exactly, so 'XSP' does not match 'xsp'.
const ExtensionRow kImageExt[] = {
    {"xsp", "yov_raster", 4097}, {"mtg", "yov_montage", 4098}, {"tga", "tga", 8200},
    {"lmr", "landmark", 8201},   {"rgb", "scan_rgb", 8202},    {"pix", "pixel_rgb", 8203},
};

bool starts_with(const uint8_t* magic, std::initializer_list<uint8_t> bytes)
{
    return std::equal(bytes.begin(), bytes.end(), magic);
}

// The terminating null is not compared, so "BM" matches any header that begins with those two
// bytes.
bool starts_with(const uint8_t* magic, const char* text)
{
    return std::memcmp(magic, text, std::strlen(text)) == 0;
}

}  // namespace

bool is_tiff(const uint8_t* m)
{
    // Both byte orders are accepted: 'II' followed by 2A 00 for little-endian, or 'MM' followed by
    // 00 2A for big-endian.
    return starts_with(m, {'I', 'I', 0x2A, 0}) || starts_with(m, {'M', 'M', 0, 0x2A});
}

bool is_jfif(const uint8_t* m) { return starts_with(m, {0xFF, 0xD8, 0xFF}); }
bool is_bmp(const uint8_t* m) { return starts_with(m, "BM"); }
bool is_sgi(const uint8_t* m) { return starts_with(m, {0x01, 0xDA}); }
bool is_sun(const uint8_t* m) { return starts_with(m, {0x59, 0xA6, 0x6A, 0x95}); }
bool is_xwd(const uint8_t* m) { return starts_with(m + 4, {0, 0, 0, 7}); }
bool is_gif(const uint8_t* m) { return starts_with(m, "GIF87a") || starts_with(m, "GIF89a"); }
bool is_pcx(const uint8_t* m) { return m[0] == 0x0A; }
bool is_autotrol(const uint8_t* m) { return starts_with(m, "ARF0") || starts_with(m, "0FRA"); }
bool is_cals(const uint8_t* m) { return starts_with(m, "srcdocid:"); }

// Data types accepted as Intergraph; any other value makes is_igr reject the header.
bool igr_code(int type)
{
    switch (type) {
    case 2: case 9: case 10: case 24: case 27: case 28: case 29: case 65: return true;
    default: return false;
    }
}

bool is_igr(const uint8_t* m)
{
    // The first two bytes may come in either order: 08 09 puts the type at byte 4 with a zero at
    // byte 5, and 09 08 swaps the two, so a type above 255 never matches.
    return (m[0] == 0x08 && m[1] == 0x09 && igr_code(m[4]) && m[5] == 0) ||
           (m[0] == 0x09 && m[1] == 0x08 && igr_code(m[5]) && m[4] == 0);
}

// A file shorter than n bytes fails the same way as one that cannot be opened, so imageid returns
// -1 for it before any extension check.
int read_magic(const char* path, size_t n, uint8_t* buffer)
{
    const StdioFile file = open_stdio(path, "rb");
    if (!file) return -1;
    return std::fread(buffer, 1, n, file.get()) == n ? 0 : -1;
}

int imageid(const char* path, const char** name)
{
    const char* found = nullptr;
    int code = 0;
#ifdef YDN_VIEWER_BUILD
    // An HMR file is itself a TIFF, so it is caught here before the magic table would name it
    // tiff.
    if (is_hmr_file(path)) {
        if (name) *name = "hmr";
        return 8207;
    }
#endif
    uint8_t magic[kMagicSize];
    if (read_magic(path, kMagicSize, magic) != 0) return -1;
    for (const MagicRow& row : kImageId) {
        if (row.test(magic)) {
            found = row.name;
            code = row.code;
            break;
        }
    }
    // strrchr finds the last dot anywhere in the path, so for 'dir.v2/image' the text after it is
    // 'v2/image' and no extension matches.
    const char* dot = std::strrchr(path, '.');
    if (!found && dot) {
        for (const ExtensionRow& row : kImageExt) {
            if (std::strcmp(dot + 1, row.extension) == 0) {
                found = row.name;
                code = row.code;
                break;
            }
        }
    }
    // When nothing matched, name is set to null and 0 is returned, which rgb_print_info_to_string
    // reports as fatal message 71.
    if (name) *name = found;
    return code;
}

std::string rgb_print_info_to_string(RgbOptions* options)
{
    const char* path = options->input_file ? options->input_file->c_str() : "";
    // An input format given as a keyword is kept; the file is identified only when none was set,
    // and the name found is stored back into options.
    if (!options->input_format) {
        const char* name = nullptr;
        if (imageid(path, &name) < 0) rgb_status(kFatal, 9, "Data file %s could not be read.", path);
        if (!name) rgb_status(kFatal, 71, "Could not determine file type for %s.", path);
        options->input_format = name;
    }
    const std::string& format = *options->input_format;
    options->input_init = input_function(format.c_str());
    if (!options->input_init) rgb_status(kFatal, 71, "Input format '%s' not known or not supported", format.c_str());

    std::unique_ptr<RgbInputDriver> driver = options->input_init();
    RgbImage image;
    rgb_init_image(&image);
    // The driver's open fills image, so the scan and pixel counts are read between open and end.
    if (driver->open(*options, image) != 0) rgb_status(kFatal, 18, nullptr);
    char line[512];
    // snprintf truncates at 511 characters, so a long format name shortens the line instead of
    // writing past it.
    std::snprintf(line, sizeof line, "Raster format : %s, Size : %u x %u pixels.", format.c_str(), image.scans,
                  image.pixels_per_scan);
    if (driver->end(*options, image) != 0) rgb_status(kFatal, 20, nullptr);
    return line;
}

void rgb_print_info(RgbOptions* options)
{
    rgb_status(kInfo, 81, "%s", rgb_print_info_to_string(options).c_str());
}

}  // namespace raster

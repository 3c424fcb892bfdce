#pragma once
// Raster file identification by magic bytes, then by extension.
#include <cstddef>
#include <cstdint>
#include <string>

namespace raster {

struct RgbOptions;

// Returns -1 when 12 bytes cannot be read, a positive raster type code when a test or an
// extension matched (name set), 0 otherwise (name null). The viewer build asks is_hmr first.
int imageid(const char* path, const char** name);
// 0 when exactly n bytes were read from the start of the file, else -1.
int read_magic(const char* path, size_t n, uint8_t* buffer);

// Magic tests over the first 12 bytes of a file.
bool is_tiff(const uint8_t* magic);
bool is_jfif(const uint8_t* magic);
bool is_bmp(const uint8_t* magic);
bool is_sgi(const uint8_t* magic);
bool is_sun(const uint8_t* magic);
bool is_xwd(const uint8_t* magic);
bool is_gif(const uint8_t* magic);
bool is_igr(const uint8_t* magic);
bool is_pcx(const uint8_t* magic);
bool is_autotrol(const uint8_t* magic);
bool is_cals(const uint8_t* magic);
// Whether an Intergraph header's data type is one the reader knows.
bool igr_code(int type);

// The information run: message 81 with the text below; fatal when the file cannot be
// identified, bound or opened.
void rgb_print_info(RgbOptions* options);
std::string rgb_print_info_to_string(RgbOptions* options);

}  // namespace raster

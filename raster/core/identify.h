#pragma once
// Raster file identification by magic bytes, then by extension.
namespace raster {

struct RgbOptions;

// Returns -1 when 12 bytes cannot be read, a positive raster type code when a test or an
// extension matched (name set), 0 otherwise (name null).
int imageid(const char* path, const char** name);
void rgb_print_info(RgbOptions* options);

}  // namespace raster

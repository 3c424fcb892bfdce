#pragma once
// HMR rasters (TIFF files carrying the HMR private tags), recognised by the viewer build
// through a small TIFF directory reader of its own.
#ifdef YDN_VIEWER_BUILD
#include <cstdint>
#include <cstdio>
#include <vector>

namespace raster {

struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0;  // BYTE and SHORT values widened; otherwise the value or offset field
};

struct TiffDirectory {
    std::vector<TiffEntry> entries;
};

// Reads the directory at offset; 0, or -1 when a seek or read fails.
int read_IFD(FILE* file, uint32_t offset, bool swap, TiffDirectory* directory);

// 0 for an HMR raster (outputs set), 1 for a file that is not one, -1 when the file cannot
// be opened or read.
int is_hmr(const char* path, uint32_t* width, uint32_t* height, double* x_pixel_size, double* y_pixel_size,
           double* x_origin, double* y_origin);

// 1 when is_hmr accepts the file, else 0.
int is_hmr_file(const char* path);

}  // namespace raster
#endif

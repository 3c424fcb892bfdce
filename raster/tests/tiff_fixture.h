#pragma once
// Small TIFF files written through libtiff, for the cases that no command-line tool makes.
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tifftest {

struct Spec {
    Spec(uint32_t w, uint32_t l, uint16_t b, int p, uint16_t s = 1) : width(w), length(l), bits(b), photometric(p), samples(s) {}
    uint32_t width, length;
    uint16_t bits;
    int photometric;  // -1: no tag
    uint16_t samples;
    std::vector<uint16_t> colormap;  // one array, used for red, green and blue
};

bool set_basic_tags(TIFF* tif, const Spec& spec);
bool write_tiff(const std::string& path, const Spec& spec, const std::vector<std::vector<uint8_t>>& rows);
// Three or more one-row grey directories of two pixels, the first with Software and
// ImageDescription tags.
bool write_plots(const std::string& path, const char* software, const char* description,
                 const std::vector<uint8_t>& values);
// Grey in square tiles, Deflate-compressed; pixel (x, y) is (x / 4 + y) % 256.
bool write_tiled_grey(const std::string& path, uint32_t width, uint32_t length, uint32_t tile);

}  // namespace tifftest

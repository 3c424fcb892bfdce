#pragma once
// TIFF files written byte by byte, for the kinds no tool writes: HMR rasters, whose private
// directory libtiff's tools neither write nor copy.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tifftest {

class TiffBytes {
public:
    // A file of size zero bytes in big-endian ("MM") or little-endian ("II") order, its first
    // directory at offset 8.
    TiffBytes(bool big, size_t size);
    // A file built before, to change.
    TiffBytes(bool big, std::string bytes) : big_(big), bytes_(std::move(bytes)) {}
    // One directory entry of count 1; a BYTE or SHORT value sits in the field's first bytes.
    void entry(size_t at, uint16_t tag, uint16_t type, uint32_t value);
    void count(size_t at, uint16_t n);
    void real(size_t at, double v);
    // An unsigned number of size bytes in the file's order.
    void number(size_t at, uint64_t v, int size);
    const std::string& bytes() const { return bytes_; }

private:
    bool big_;
    std::string bytes_;
};

// An HMR raster: width x length 8-bit grey pixels (min-is-black; with two columns or more, no
// two rows alike) in one uncompressed strip; its private directory gives the padding rows, the
// origin (1000.5, -20.25) and the pixel sizes (0.5, 0.75). The first directory is at 8, the
// private one at 200, its doubles at 300 and the pixels at 400.
std::string hmr_raster(bool big, uint32_t width, uint32_t length, uint32_t padding);

}  // namespace tifftest

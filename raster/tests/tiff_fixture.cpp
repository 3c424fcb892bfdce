/*
 * Writes small TIFF files through libtiff. Each writer opens the path for writing, sets the shared
 * tags through set_basic_tags, then writes scanlines or tiles, and returns false at the first
 * libtiff call that fails. A unique_ptr deleter calls TIFFClose on every return, so the file is
 * also closed after an early failure. write_plots also ends each directory with
 * TIFFWriteDirectory, so each value becomes a separate one-row image in the same file.
 */
#include "tiff_fixture.h"

#include <memory>

namespace tifftest {
namespace {

struct Closer {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using Handle = std::unique_ptr<TIFF, Closer>;

}  // namespace

bool set_basic_tags(TIFF* tif, const Spec& spec)
{
    // The && chain stops at the first tag libtiff refuses; planar configuration is always set to
    // contiguous.
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, spec.width) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, spec.length) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, int(spec.bits)) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, int(spec.samples)) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // A negative photometric leaves the tag out of the file entirely.
    if (ok && spec.photometric >= 0) ok = TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, spec.photometric);
    if (ok && !spec.colormap.empty()) {
        // The same array is passed as the red, green and blue maps, so every palette entry is a
        // grey level.
        std::vector<uint16_t> map = spec.colormap;
        ok = TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
    }
    return ok;
}

bool write_tiff(const std::string& path, const Spec& spec, const std::vector<std::vector<uint8_t>>& rows)
{
    Handle tif(TIFFOpen(path.c_str(), "w"));
    if (!tif || !set_basic_tags(tif.get(), spec)) return false;
    for (size_t y = 0; y < rows.size(); ++y) {
        // The row is copied because TIFFWriteScanline takes a non-const buffer and rows is const.
        std::vector<uint8_t> row = rows[y];
        if (TIFFWriteScanline(tif.get(), row.data(), uint32_t(y), 0) < 0) return false;
    }
    return true;
}

bool write_plots(const std::string& path, const char* software, const char* description,
                 const std::vector<uint8_t>& values)
{
    Handle tif(TIFFOpen(path.c_str(), "w"));
    if (!tif) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        // The tags are set again for each directory, because after TIFFWriteDirectory libtiff
        // starts a new directory without them; only directory 0 also gets Software and
        // ImageDescription.
        if (!set_basic_tags(tif.get(), {2, 1, 8, PHOTOMETRIC_MINISBLACK})) return false;
        if (i == 0 && !(TIFFSetField(tif.get(), TIFFTAG_SOFTWARE, software) &&
                        TIFFSetField(tif.get(), TIFFTAG_IMAGEDESCRIPTION, description)))
            return false;
        uint8_t row[2] = {values[i], values[i]};
        if (TIFFWriteScanline(tif.get(), row, 0, 0) < 0 || !TIFFWriteDirectory(tif.get())) return false;
    }
    return true;
}

bool write_tiled_grey(const std::string& path, uint32_t width, uint32_t length, uint32_t tile)
{
    Handle tif(TIFFOpen(path.c_str(), "w"));
    if (!tif || !set_basic_tags(tif.get(), {width, length, 8, PHOTOMETRIC_MINISBLACK}) ||
        !TIFFSetField(tif.get(), TIFFTAG_TILEWIDTH, tile) || !TIFFSetField(tif.get(), TIFFTAG_TILELENGTH, tile) ||
        !TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE))
        return false;
    // One tile buffer is reused. Tiles on the right and bottom edges are filled in full, including
    // positions past the image; for example, with width 1000 and tile 256 the last column of tiles
    // starts at 768 and covers up to 1023.
    std::vector<uint8_t> buffer(size_t(tile) * tile);
    for (uint32_t ty = 0; ty < length; ty += tile) {
        for (uint32_t tx = 0; tx < width; tx += tile) {
            for (uint32_t y = 0; y < tile; ++y)
                for (uint32_t x = 0; x < tile; ++x) buffer[y * tile + x] = uint8_t(((tx + x) / 4 + ty + y) % 256);
            if (TIFFWriteTile(tif.get(), buffer.data(), tx, ty, 0, 0) < 0) return false;
        }
    }
    return true;
}

}  // namespace tifftest

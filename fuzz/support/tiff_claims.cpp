#include "support/tiff_claims.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdint>

#include "support/reader_pass.h"

namespace fuzz {
namespace {

// The buffers the reader sizes from a directory when it opens the file: a strip of every plane
// (separate planes) or a band of tiles, and one row.
uint64_t open_buffers(TIFF* tif)
{
    uint16_t samples = 1, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    uint64_t bytes = uint64_t(std::max<tmsize_t>(TIFFScanlineSize64(tif), 0));
    if (TIFFIsTiled(tif)) {
        uint32_t width = 0, tile_width = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tile_width);
        const uint64_t columns = tile_width ? (uint64_t(width) + tile_width - 1) / tile_width : 0;
        bytes += uint64_t(std::max<tmsize_t>(TIFFTileSize64(tif), 0)) * columns * planes;
    } else if (planes > 1) {
        bytes += uint64_t(std::max<tmsize_t>(TIFFStripSize64(tif), 0)) * planes;
    }
    return bytes;
}

bool claims_too_much(TIFF* tif)
{
    uint32_t length = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
    return length > kMaxScans || open_buffers(tif) > kMaxImageBytes;
}

}  // namespace

bool tiff_claims_too_much(const std::string& path)
{
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) return false;
    bool too_much = false;
    do too_much = claims_too_much(tif);  // any plot may be the one to read
    while (!too_much && TIFFReadDirectory(tif));
    TIFFClose(tif);
    return too_much;
}

}  // namespace fuzz

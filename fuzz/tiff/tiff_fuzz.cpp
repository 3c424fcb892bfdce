// Fuzz target of the TIFF reader (libtiff with the HMR tags, strips and tiles, contiguous and
// separate planes, multi-plot files).
#include <tiffio.h>

#include <algorithm>
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"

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

// The reader sizes those buffers from the header before it reads any data. A header that
// claims more than a pass within the bounds would use is not handed to it, so that the time
// and memory of a run go to the parsing, not to the claim.
bool claims_too_much(const std::string& path)
{
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) return false;
    bool too_much = false;
    do too_much = open_buffers(tif) > fuzz::kMaxImageBytes;  // any plot may be the one to read
    while (!too_much && TIFFReadDirectory(tif));
    TIFFClose(tif);
    return too_much;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("input", data, size);
    if (!claims_too_much(path)) fuzz::read_through_pass("tiff", path);
    return 0;
}

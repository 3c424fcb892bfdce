#include "readers/tiff_data.h"

namespace raster {
namespace {

bool is_fax(uint16_t compression)
{
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
           compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
}

// The most bytes coded data of the compression decode to.
BestRatio best_ratio(uint16_t compression, uint64_t row_bytes)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return {1, 1};
    case COMPRESSION_PACKBITS:
        return {2, 128};  // a repeat record of two bytes stands for at most 128
    case COMPRESSION_LZW:
        return kLzwRatio;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
        return {1, 1032};  // a match copies at most 258 bytes, and its length and distance take a bit each
    default:
        // Group 3 rows, like those of Group 4, take at least a bit each.
        return is_fax(compression) ? g4_ratio(row_bytes) : BestRatio{};
    }
}

uint64_t file_size(TIFF* tif)
{
    return TIFFGetSizeProc(tif)(TIFFClientdata(tif));
}

}  // namespace

TiffDataTally::TiffDataTally(TIFF* tif, uint16_t compression, uint64_t row_bytes)
    : tif_(tif), tally_(file_size(tif), best_ratio(compression, row_bytes))
{
}

bool tiff_rows_bounded(uint16_t compression)
{
    return best_ratio(compression, 1).known() && !is_fax(compression);
}

bool TiffDataTally::add(uint32_t strile, uint64_t decoded)
{
    return tally_.add(TIFFGetStrileOffset(tif_, strile), TIFFGetStrileByteCount(tif_, strile), decoded);
}

}  // namespace raster

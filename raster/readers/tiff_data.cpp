#include "readers/tiff_data.h"

#include <algorithm>
#include <limits>

namespace raster {
namespace {

constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();

uint64_t times(uint64_t a, uint64_t b)
{
    uint64_t product;
    return __builtin_mul_overflow(a, b, &product) ? kMost : product;
}

uint64_t plus(uint64_t a, uint64_t b)
{
    uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? kMost : sum;
}

bool is_fax(uint16_t compression)
{
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
           compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
}

// The most bytes one byte of coded data decodes to.
uint64_t best_ratio(uint16_t compression, uint64_t row_bytes)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    case COMPRESSION_PACKBITS:
        return 64;  // a repeat record of two bytes stands for at most 128
    case COMPRESSION_LZW:
        return 2731;  // a code takes at least 9 bits, and one of 12 bits names at most 4096 bytes
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
        return 1032;  // a match copies at most 258 bytes, and its length and distance take a bit each
    default:
        // A Group 3 or 4 row takes at least one bit (a blank row under Group 4 is one
        // vertical-mode code), whatever its width.
        return is_fax(compression) ? times(8, row_bytes) : 0;
    }
}

}  // namespace

TiffDataTally::TiffDataTally(TIFF* tif, uint16_t compression, uint64_t row_bytes)
    : tif_(tif), file_size_(TIFFGetSizeProc(tif)(TIFFClientdata(tif))), ratio_(best_ratio(compression, row_bytes))
{
}

bool tiff_rows_bounded(uint16_t compression)
{
    return best_ratio(compression, 1) != 0 && !is_fax(compression);
}

bool TiffDataTally::add(uint32_t strile, uint64_t decoded)
{
    const uint64_t offset = TIFFGetStrileOffset(tif_, strile);
    const uint64_t count = TIFFGetStrileByteCount(tif_, strile);
    // Only the bytes inside the file: a strip pointing past its end has none.
    const uint64_t data = offset < file_size_ ? std::min(count, file_size_ - offset) : 0;
    decoded_ = plus(decoded_, decoded);
    data_ = plus(data_, data);
    uint64_t backed;
    if (ratio_ == 0) {
        // No known ratio: any data may decode to the whole strip, but strips that share their
        // data would let a small file claim any number of them.
        if (data_ > file_size_) return false;
        backed_ = plus(backed_, data > 0 ? decoded : 0);
        backed = backed_;
    } else {
        // Strips pointing at the same bytes decode nothing more: all of them together decode
        // at most what the whole file can.
        backed_ = plus(backed_, std::min(decoded, times(data, ratio_)));
        backed = std::min(backed_, times(file_size_, ratio_));
    }
    return decoded_ - std::min(backed, decoded_) <= kTrustedBytes;
}

}  // namespace raster

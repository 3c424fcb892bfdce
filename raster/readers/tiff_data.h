#pragma once
// Whether a TIFF file holds the data its directory claims: the reader sizes its buffers from
// the directory, so a directory is trusted only as far as the data can fill what it claims.
#include <tiffio.h>

#include <cstdint>

#include "readers/data_fill.h"

namespace raster {

// The largest scan, read row, strip of every plane or band of tiles the reader allocates.
inline constexpr uint64_t kLargestBuffer = uint64_t(1) << 30;

// Whether the data of the compression bounds the size of a row: not for Group 3 and 4, where
// a row costs a bit whatever its width, nor for codecs whose best ratio is not known. Then no
// buffer beyond kTrustedBytes may be sized from the directory.
bool tiff_rows_bounded(uint16_t compression);

// Adds up, strip by strip or tile by tile, what the image decodes to against what the data
// in the file can decode to at its codec's best ratio.
class TiffDataTally {
public:
    // row_bytes: the bytes of one decoded row of a strip or tile (the Group 3 and 4 bound).
    TiffDataTally(TIFF* tif, uint16_t compression, uint64_t row_bytes);

    // Adds a strip or tile that decodes to `decoded` bytes. False once the file is known not
    // to hold the image: more than kTrustedBytes of it would decode from no data, or strips
    // of a codec without a known ratio share their data.
    bool add(uint32_t strile, uint64_t decoded);

private:
    TIFF* tif_;
    DataTally tally_;
};

}  // namespace raster

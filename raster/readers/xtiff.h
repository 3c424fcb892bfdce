#pragma once
// libtiff opened with the private HMR tags registered, so that files carrying them read
// without complaint and their values can be set, got and printed like any other tag.
#include <tiffio.h>

#include <cstdarg>

namespace raster {

TIFF* XTIFFOpen(const char* path, const char* mode);
TIFF* XTIFFFdOpen(int descriptor, const char* name, const char* mode);
void XTIFFClose(TIFF* tif);

// Installed by the TIFF reader as libtiff's warning and error handler: engine warnings.
void tiff_warning_handler(const char* module, const char* format, va_list args);

// Tag numbers of the private tags.
enum HmrTag : ttag_t {
    kHmrImageInformation = 34460,
    kHmrVersion = 31120,
    kHmrPadding = 31130,
    kImageCoordinateSystem = 31100,
    kXOrigin = 31101,
    kYOrigin = 31102,
    kXPixelSize = 31103,
    kYPixelSize = 31104,
    kHistogram = 31110,
    kHistogramDateTime = 31111,
};

}  // namespace raster

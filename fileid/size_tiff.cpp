// TIFF size and description through libtiff.
#include <cstdint>
#include <cstdio>
#include <memory>

#include <tiffio.h>

#include "raster_formats.h"
#include "size_record.h"

namespace fileid {
namespace {

// With this deleter the handle is closed on every early return from size_tiff and type_tiff.
struct CloseTiff {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using Tiff = std::unique_ptr<TIFF, CloseTiff>;

// Dots per inch from the resolution tags; 0 when the file records none.
void tiff_resolution(TIFF* tif, Extent& e)
{
    std::uint16_t unit = 0;
    float x = 0, y = 0;
    // The defaulted read gives libtiff's default unit when the tag is absent, instead of leaving
    // unit at 0.
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    // Centimetre values are pixels per cm, so 2.54 turns them into dots per inch; 100 per cm
    // becomes 254 dpi. Any other unit leaves factor at 0, and the extent then has no resolution.
    const double factor = unit == RESUNIT_INCH ? 1.0 : unit == RESUNIT_CENTIMETER ? 2.54 : 0.0;
    // The !(x > 0) form also rejects NaN, so size_record never divides by a zero, negative or NaN
    // resolution.
    if (factor == 0 || !TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) ||
        !(x > 0) || !(y > 0))
        return;
    e.xres = x * factor;
    e.yres = y * factor;
    // Only a resolution taken from the file sets "inches". A positive dpi given to size_record
    // still switches the units back to "pixels".
    e.units = "inches";
}

const char* compression_name(std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE: return "None";
    case COMPRESSION_CCITTRLE: return "CCITT RLE";
    case COMPRESSION_CCITTFAX3: return "CCITT G3";
    case COMPRESSION_CCITTFAX4: return "CCITT G4";
    case COMPRESSION_LZW: return "LZW";
    case COMPRESSION_JPEG: return "JPEG";
    case COMPRESSION_PACKBITS: return "Packbits";
    default: return "Other";
    }
}

// Gray images are named only for one sample of 1 or 8 bits, and RGB only for three 8-bit samples.
// Palette images get their name at any depth.
const char* kind_name(std::uint16_t photometric, std::uint16_t bits, std::uint16_t samples)
{
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        if (samples != 1) return "Other";
        return bits == 1 ? "1 bit" : bits == 8 ? "8 bit" : "Other";
    case PHOTOMETRIC_RGB: return bits == 8 && samples == 3 ? "24 bit" : "Other";
    case PHOTOMETRIC_PALETTE: return "Palette";
    default: return "Other";
    }
}

}  // namespace

int size_tiff(const char* path, double dpi, int, int* count, double** records, char* units, char* message)
{
    const SizeOut out{count, records, units, message};
    Tiff tif(TIFFOpen(path, "r"));
    if (!tif) return size_failure(out, kOpenFailed);
    std::uint32_t width = 0, height = 0;
    // Width and height are both required; if either tag is missing the reader fails with no
    // record.
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width))
        return size_failure(out, "No ImageWidth tag in tiff file");
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
        return size_failure(out, "No ImageLength tag in tiff file");
    Extent extent;
    extent.width = width;
    extent.height = height;
    tiff_resolution(tif.get(), extent);
    return size_record(out, extent, dpi);
}

// Returns 0 and writes "compression - kind" into description, or returns -1 with the reason in
// message. The first missing tag among the four stops the checks.
int type_tiff(const char* path, char* description, char* message)
{
    Tiff tif(TIFFOpen(path, "r"));
    const char* failure = nullptr;
    std::uint16_t compression = 0, photometric = 0, bits = 0, samples = 0;
    if (!tif)
        failure = "Could not open input file";
    else if (!TIFFGetField(tif.get(), TIFFTAG_COMPRESSION, &compression))
        failure = "No Compression tag in tiff file";
    else if (!TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric))
        failure = "No PhotometricInterpretation tag in tiff file";
    else if (!TIFFGetField(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits))
        failure = "No BitsPerSample tag in tiff file";
    else if (!TIFFGetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples))
        failure = "No SamplesPerPixel tag in tiff file";
    if (failure) {
        std::snprintf(message, kTextSize, "%s", failure);
        return -1;
    }
    std::snprintf(description, kTextSize, "%s - %s", compression_name(compression),
                  kind_name(photometric, bits, samples));
    return 0;
}

}  // namespace fileid

/*
 * Teaches libtiff the HMR, origin, pixel-size and histogram tags through a tag extender that the
 * first call to either open wrapper installs. The extender is then applied to each TIFF libtiff
 * opens. It merges the field table into that TIFF and replaces its directory printer with one that
 * lists those tags. It then passes the TIFF on to whatever extender was installed before. The
 * printer first checks whether any of the tags is set and only then prints its heading and each
 * set tag.
 */
#include "readers/xtiff.h"

#include <cctype>
#include <cstdint>
#include <iterator>

namespace raster {
namespace {

// libtiff keeps the values itself (custom fields); every tag may change and none passes a count.
const TIFFFieldInfo xtiffFieldInfo[] = {
    {kHmrImageInformation, 1, 1, TIFF_LONG, FIELD_CUSTOM, 1, 0, const_cast<char*>("HMRImageInformation")},
    {kHmrVersion, 1, 1, TIFF_LONG, FIELD_CUSTOM, 1, 0, const_cast<char*>("HMRVersion")},
    {kHmrPadding, 1, 1, TIFF_LONG, FIELD_CUSTOM, 1, 0, const_cast<char*>("HMRPadding")},
    {kImageCoordinateSystem, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
     const_cast<char*>("ImageCoordinateSystem")},
    {kXOrigin, 1, 1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 0, const_cast<char*>("XOrigin")},
    {kYOrigin, 1, 1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 0, const_cast<char*>("YOrigin")},
    {kXPixelSize, 1, 1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 0, const_cast<char*>("XPixelSize")},
    {kYPixelSize, 1, 1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 0, const_cast<char*>("YPixelSize")},
    {kHistogram, 256, 256, TIFF_LONG, FIELD_CUSTOM, 1, 0, const_cast<char*>("Histogram")},
    {kHistogramDateTime, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
     const_cast<char*>("HistogramDateTime")},
};

// Kept so the extender can chain to it; null when no extender was installed before.
TIFFExtendProc previous_extender = nullptr;

// Quotes the value and writes unprintable bytes as three-digit octal escapes, so a newline (byte
// 10) prints as \012.
void print_ascii(FILE* fd, const char* name, const char* value)
{
    std::fprintf(fd, "  %s: \"", name);
    for (const char* c = value; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (std::isprint(u)) std::fputc(u, fd);
        else std::fprintf(fd, "\\%03o", u);
    }
    std::fprintf(fd, "\"\n");
}

// Tags that are not set are skipped; the heading is printed whenever this is called.
void print_hmr_tags(TIFF* tif, FILE* fd, long flags)
{
    uint32_t value = 0;
    double real = 0;
    char* text = nullptr;
    uint32_t* histogram = nullptr;
    std::fprintf(fd, "--HMR Extended Tags--\n");
    if (TIFFGetField(tif, kHmrImageInformation, &value)) std::fprintf(fd, "  HMR Image Information:  %lu\n", (unsigned long)value);
    if (TIFFGetField(tif, kHmrVersion, &value)) std::fprintf(fd, "  HMR Version:  %lu\n", (unsigned long)value);
    if (TIFFGetField(tif, kHmrPadding, &value)) std::fprintf(fd, "  HMR Padding:  %lu\n", (unsigned long)value);
    if (TIFFGetField(tif, kImageCoordinateSystem, &text)) print_ascii(fd, "Image Coordinate System", text);
    if (TIFFGetField(tif, kXOrigin, &real)) std::fprintf(fd, "  X Origin:  %lg\n", real);
    if (TIFFGetField(tif, kYOrigin, &real)) std::fprintf(fd, "  Y Origin:  %lg\n", real);
    if (TIFFGetField(tif, kXPixelSize, &real)) std::fprintf(fd, "  X Pixel Size:  %lg\n", real);
    if (TIFFGetField(tif, kYPixelSize, &real)) std::fprintf(fd, "  Y Pixel Size:  %lg\n", real);
    if (TIFFGetField(tif, kHistogram, &histogram)) {
        std::fprintf(fd, "  Histogram:");
        constexpr long kAllDetails = TIFFPRINT_STRIPS | TIFFPRINT_CURVES | TIFFPRINT_COLORMAP;
        // The 256 counts are listed only when all three detail flags are set; TIFFPRINT_STRIPS
        // alone prints "(present)".
        if ((flags & kAllDetails) == kAllDetails) {
            std::fprintf(fd, "(");
            // Reading exactly 256 entries matches the fixed count of 256 given for the histogram
            // in the field table.
            for (int i = 0; i < 256; ++i) std::fprintf(fd, " %lu", (unsigned long)histogram[i]);
            std::fprintf(fd, ")\n");
        } else {
            std::fprintf(fd, "(present)\n");
        }
    }
    if (TIFFGetField(tif, kHistogramDateTime, &text)) print_ascii(fd, "Histogram Date Time", text);
}

bool has_hmr_tags(TIFF* tif)
{
    for (const TIFFFieldInfo& info : xtiffFieldInfo) {
        uint32_t value = 0;
        double real = 0;
        void* pointer = nullptr;  // a string or the histogram
        // The argument type follows the field so TIFFGetField writes into a variable of the right
        // size: doubles into real, single longs into value, strings and the histogram as a
        // pointer.
        const bool set = info.field_type == TIFF_DOUBLE ? TIFFGetField(tif, info.field_tag, &real)
                         : info.field_type == TIFF_LONG && info.field_readcount == 1
                             ? TIFFGetField(tif, info.field_tag, &value)
                             : TIFFGetField(tif, info.field_tag, &pointer);
        if (set) return true;
    }
    return false;
}

void print_directory(TIFF* tif, FILE* fd, long flags)
{
    // The HMR heading appears only when at least one of the tags is set.
    if (has_hmr_tags(tif)) print_hmr_tags(tif, fd, flags);
}

void extender(TIFF* tif)
{
    TIFFMergeFieldInfo(tif, xtiffFieldInfo, uint32_t(std::size(xtiffFieldInfo)));
    TIFFAccessTagMethods(tif)->printdir = print_directory;
    // Chained after the merge so an earlier extender still runs for every TIFF.
    if (previous_extender) previous_extender(tif);
}

void install_extender()
{
    // Without this flag a second install would save extender as its own predecessor, and it would
    // then call itself without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    previous_extender = TIFFSetTagExtender(extender);
}

}  // namespace

TIFF* XTIFFOpen(const char* path, const char* mode)
{
    install_extender();
    return TIFFOpen(path, mode);
}

TIFF* XTIFFFdOpen(int descriptor, const char* name, const char* mode)
{
    install_extender();
    return TIFFFdOpen(descriptor, name, mode);
}

// Only closes the TIFF; the extender stays installed for later opens.
void XTIFFClose(TIFF* tif)
{
    TIFFClose(tif);
}

}  // namespace raster

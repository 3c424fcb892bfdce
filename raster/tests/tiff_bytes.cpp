/*
 * Builds TIFF files in memory by writing header fields, directory entries and numbers at offsets
 * the caller gives into a zero-filled string. The byte order is fixed at construction, and every
 * write goes through number, which puts the least significant byte first in a little-endian file
 * and last in a big-endian one. hmr_raster uses these writes to lay out the main directory, the
 * private HMR directory, its doubles and the pixel rows at fixed offsets.
 */
#include "tiff_bytes.h"

#include <bit>

namespace tifftest {

TiffBytes::TiffBytes(bool big, size_t size) : big_(big), bytes_(size, '\0')
{
    // The byte-order mark comes first, then the magic number 42 and the first directory's offset
    // 8, each in the chosen order.
    bytes_[0] = bytes_[1] = big ? 'M' : 'I';
    number(2, 42, 2);
    number(4, 8, 4);
}

void TiffBytes::entry(size_t at, uint16_t tag, uint16_t type, uint32_t value)
{
    number(at, tag, 2);
    number(at + 2, type, 2);
    number(at + 4, 1, 4);
    // BYTE (type 1) fills one byte of the four-byte value field, SHORT (type 3) two and any other
    // type four, each starting at the field's first byte.
    number(at + 8, value, type == 1 ? 1 : type == 3 ? 2 : 4);
}

void TiffBytes::count(size_t at, uint16_t n)
{
    number(at, n, 2);
}

void TiffBytes::real(size_t at, double v)
{
    number(at, std::bit_cast<uint64_t>(v), 8);
}

void TiffBytes::number(size_t at, uint64_t v, int size)
{
    // Byte i takes bits 8i to 8i+7 of v; for example v = 42 and size 2 in a big-endian file gives
    // bytes_[at] = 0 and bytes_[at+1] = 42.
    for (int i = 0; i < size; ++i) bytes_[at + size_t(big_ ? size - 1 - i : i)] = char(v >> (8 * i));
}

std::string hmr_raster(bool big, uint32_t width, uint32_t length, uint32_t padding)
{
    constexpr size_t kPixels = 400;
    const uint32_t pixels = width * length;
    TiffBytes b(big, kPixels + pixels);
    b.count(8, 10);
    b.entry(10, 256, 3, width);      // ImageWidth, SHORT
    b.entry(22, 257, 4, length);     // ImageLength, LONG
    b.entry(34, 258, 3, 8);          // BitsPerSample
    b.entry(46, 259, 3, 1);          // Compression: none
    b.entry(58, 262, 3, 1);          // PhotometricInterpretation: min-is-black
    b.entry(70, 273, 4, kPixels);    // StripOffsets
    b.entry(82, 277, 3, 1);          // SamplesPerPixel
    b.entry(94, 278, 4, length);     // RowsPerStrip
    b.entry(106, 279, 4, pixels);    // StripByteCounts
    b.entry(118, 34460, 4, 200);     // HMRImageInformation
    b.count(200, 5);
    // Four DOUBLE (type 12) entries, tags 31101 to 31104, each holding the offset of its own
    // eight-byte value: 300, 308, 316 and 324.
    for (uint16_t i = 0; i < 4; ++i) b.entry(202 + 12u * i, uint16_t(31101 + i), 12, 300 + 8u * i);
    b.entry(250, 31130, 4, padding);  // HMRPadding
    const double values[4] = {1000.5, -20.25, 0.5, 0.75};
    for (size_t i = 0; i < 4; ++i) b.real(300 + 8 * i, values[i]);
    // The first two pixels of a row hold its number.
    for (uint32_t y = 0; y < length; ++y)
        for (uint32_t x = 0; x < width; ++x)
            b.number(kPixels + size_t(y) * width + x, uint8_t(x == 0 ? y : x == 1 ? y >> 8 : x * 7 + y * 3), 1);
    return b.bytes();
}

}  // namespace tifftest

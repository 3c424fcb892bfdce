/*
 * Turns colour parameters into RGB bytes or colour table indexes. GetColor decodes by the state's
 * colour selection mode: in mode 1 it reads three components and hands them to ToRGB255, which
 * scales each over COLOUR VALUE EXTENT and records the colour when a hash and tracking are
 * present. In any other mode it reads one index and keeps its low bits. LookupColor and
 * GetRGBColor turn a stored index into the current table's entry.
 */
#include "cgm/stream/colours.h"

#include "cgm/attributes/color_usage.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/decode.h"

namespace cgm {

namespace {

constexpr unsigned kMaxIndex = kColorTableSize - 1;

// Maps c from the extent onto 0-255 by rounding; long long keeps c - minimum from overflowing. For
// example, 32768 over 0-65535 gives 127.502 + 0.5, so 128. A value outside the extent wraps: a
// quotient of 1.5 gives 383, kept as 127.
std::uint8_t Scale(int c, int minimum, int maximum)
{
    if (minimum == maximum) return 0;
    const float quotient = static_cast<float>(static_cast<long long>(c) - minimum) /
                           static_cast<float>(static_cast<long long>(maximum) - minimum);
    return static_cast<std::uint8_t>(static_cast<long long>(quotient * 255.0 + 0.5) & 0xff);
}

}  // namespace

std::size_t ColorBytes(const CGM* cgm)
{
    // Bits divided by 8, truncated: precision 8 in mode 1 gives 24 bits, so 3 bytes.
    const int bits = cgm->colorSelectionMode == 1 ? 3 * cgm->colorPrecision : cgm->colorIndexPrecision;
    return static_cast<std::size_t>(bits / 8);
}

int GetColor(const std::uint8_t* bytes, std::size_t available, COLOR* rgbOut, int* indexOut, CGM* cgm,
             HashTables* hash, char* message)
{
    if (cgm->colorSelectionMode == 1) {
        int rgb[3], count = 3;
        ygtint(bytes, available, &count, rgb, cgm->colorPrecision, 0);
        return ToRGB255(rgb[0], rgb[1], rgb[2], rgbOut, cgm, hash, message);
    }
    int index = 0, count = 1;
    ygtint(bytes, available, &count, &index, cgm->colorIndexPrecision, 0);
    // A 32-bit index above INT_MAX decodes negative, and the unsigned compare catches it too.
    if (static_cast<unsigned>(index) > kMaxIndex) {
        InvalidColorIndex();
        index = static_cast<int>(static_cast<unsigned>(index) & kMaxIndex);
    }
    *indexOut = index;
    return 0;
}

int ToRGB255(int r, int g, int b, COLOR* out, const CGM* cgm, HashTables* hash, char* message)
{
    const int* e = cgm->colorValueExtent;
    *out = COLOR{Scale(r, e[0], e[3]), Scale(g, e[1], e[4]), Scale(b, e[2], e[5])};
    if (hash && ColorUsageTracked()) return RecordColor(out->red, out->green, out->blue, hash, message);
    return 0;
}

int LookupColor(int index, COLOR* out, const COLOR table[], int highestDefined)
{
    auto used = static_cast<unsigned>(index);
    if (used > kMaxIndex) {
        InvalidColorIndex();
        used &= kMaxIndex;
    }
    // The low 12 bits of a large index may still lie above the highest entry a snapshot holds.
    if (static_cast<int>(used) > highestDefined) {
        UndefinedColorIndex();
        *out = COLOR{0, 0, 0};
    } else {
        *out = table[used];
    }
    return static_cast<int>(used);
}

void GetRGBColor(COLOR* out, const COLOR* stored, int storedIndex, const CGM* cgm)
{
    // In direct mode the stored bytes are already scaled RGB.
    if (cgm->colorSelectionMode == 1) *out = *stored;
    else LookupColor(storedIndex, out, cgm->colorTable, cgm->highestColorIndex);
}

}  // namespace cgm

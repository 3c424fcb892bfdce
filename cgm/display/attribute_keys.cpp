// Keys and comparisons of the attribute tables. Equal records must render equal keys: floats are
// rendered after folding -0.0 onto 0.0 and every NaN onto one, as the comparisons see them.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "cgm/display/hash.h"
#include "cgm/primitives/records.h"

namespace cgm {

namespace {

// The printf format attribute lets the compiler check every call's arguments against its format
// string.
void Format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats into out, reusing its storage.
void Format(std::string& out, const char* format, ...)
{
    // At least 128 bytes are reserved. Capacity left from the previous key is reused, so repeated
    // keys seldom reallocate.
    if (out.capacity() < 128) out.reserve(128);
    // All the capacity is exposed as size. size() + 1 passes the terminator slot std::string keeps
    // past its size to vsnprintf.
    out.resize(out.capacity());
    std::va_list args, again;
    va_start(args, format);
    // The first vsnprintf consumes args, so a copy is kept for the retry when the output did not
    // fit.
    va_copy(again, args);
    const int n = std::vsnprintf(out.data(), out.size() + 1, format, args);
    va_end(args);
    // n is the full length without the terminator. Example: capacity 128 and a 140-character key
    // give n = 140, so the string grows to 140 and is formatted again.
    if (n > static_cast<int>(out.size())) {
        out.resize(static_cast<std::size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    // Trims to the formatted length; a negative n (encoding error) leaves the string empty.
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Widens to double for %f. Adding 0.0 turns -0.0 into +0.0, and every NaN becomes one quiet NaN,
// so records that Same calls equal print identical text.
double K(float f) { return std::isnan(f) ? std::numeric_limits<double>::quiet_NaN() : f + 0.0; }

// Unlike ==, two NaNs count as equal here; -0.0 and 0.0 are already equal by ==.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool Same(const COLOR& a, const COLOR& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The tables need only 0 for equal and non-zero for different; no ordering is given.
int Differ(bool same) { return same ? 0 : 1; }

template <class T>
const T& As(const void* record)
{
    return *static_cast<const T*>(record);
}

}  // namespace

void LineAttributesMakeHashString(const void* record, std::string& key)
{
    const auto& r = As<LINE_ATTRIBUTES>(record);
    // Example: type 1, color (255, 0, 0), transparency 0, aux color (0, 0, 0) and width 0.5 give
    // "1|255|0|0|0|0|0|0|0.500000".
    Format(key, "%d|%d|%d|%d|%d|%d|%d|%d|%f", r.type, r.color.red, r.color.green, r.color.blue, r.transparency,
           r.auxColor.red, r.auxColor.green, r.auxColor.blue, K(r.width));
}

// The key only picks the bucket and a sum. Widths that differ past the sixth decimal print alike
// and are told apart here, so this must check at least every field the key prints.
int LineAttributesCompare(const void* a, const void* b)
{
    const auto &x = As<LINE_ATTRIBUTES>(a), &y = As<LINE_ATTRIBUTES>(b);
    return Differ(x.type == y.type && Same(x.color, y.color) && x.transparency == y.transparency &&
                  Same(x.auxColor, y.auxColor) && Same(x.width, y.width));
}

void ShapeAttributesMakeHashString(const void* record, std::string& key)
{
    const auto& r = As<SHAPE_ATTRIBUTES>(record);
    // The pattern is printed as its address, so patterns with equal contents but different
    // addresses give different keys; the compare below also goes by address.
    Format(key, "%d|%d|%d|%d|%d|%d|%f|%d|%d|%d|%d|%d|%d|%d|%d|%jx|%f|%f|%f|%f|%d", r.edgeVisibility, r.interiorStyle,
           r.fillColor.red, r.fillColor.green, r.fillColor.blue, r.edgeType, K(r.edgeWidth), r.edgeColor.red,
           r.edgeColor.green, r.edgeColor.blue, r.hatchIndex, r.auxColor.red, r.auxColor.green, r.auxColor.blue,
           r.transparency, static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(r.pattern)),
           K(r.fillReferencePoint[0]), K(r.fillReferencePoint[1]), K(r.patternWidth), K(r.patternHeight),
           r.transparentColorFlag);
}

int ShapeAttributesCompare(const void* a, const void* b)
{
    const auto &x = As<SHAPE_ATTRIBUTES>(a), &y = As<SHAPE_ATTRIBUTES>(b);
    return Differ(x.edgeVisibility == y.edgeVisibility && x.interiorStyle == y.interiorStyle &&
                  Same(x.fillColor, y.fillColor) && x.edgeType == y.edgeType && Same(x.edgeWidth, y.edgeWidth) &&
                  Same(x.edgeColor, y.edgeColor) && x.hatchIndex == y.hatchIndex && Same(x.auxColor, y.auxColor) &&
                  x.transparency == y.transparency && x.pattern == y.pattern &&
                  Same(x.fillReferencePoint[0], y.fillReferencePoint[0]) &&
                  Same(x.fillReferencePoint[1], y.fillReferencePoint[1]) && Same(x.patternWidth, y.patternWidth) &&
                  Same(x.patternHeight, y.patternHeight) && x.transparentColorFlag == y.transparentColorFlag);
}

void ClipMakeHashString(const void* record, std::string& key)
{
    // A clip record is four bare floats (x min, y min, x max, y max).
    const float* r = static_cast<const float*>(record);
    // Example: (0, 0, 10, 5) gives "0.000000|0.000000|10.000000|5.000000|".
    Format(key, "%f|%f|%f|%f|", K(r[0]), K(r[1]), K(r[2]), K(r[3]));
}

int ClipCompare(const void* a, const void* b)
{
    const float *x = static_cast<const float*>(a), *y = static_cast<const float*>(b);
    return Differ(Same(x[0], y[0]) && Same(x[1], y[1]) && Same(x[2], y[2]) && Same(x[3], y[3]));
}

void TextAttributesMakeHashString(const void* record, std::string& key)
{
    const auto& r = As<TEXT_ATTRIBUTES>(record);
    // Sixteen fields: the twelve float fields go through K, and the path, alignments, color and
    // font are printed as integers.
    Format(key, "%f|%d|%d|%d|%f|%f|%f|%f|%f|%f|%f|%f|%d|%d|%d|%d", K(r.height), r.path, r.horizontalAlignment,
           r.verticalAlignment, K(r.continuousHorizontal), K(r.continuousVertical), K(r.spacing), K(r.expansion),
           K(r.up[0]), K(r.up[1]), K(r.base[0]), K(r.base[1]), r.color.red, r.color.green, r.color.blue, r.font);
}

int TextAttributesCompare(const void* a, const void* b)
{
    const auto &x = As<TEXT_ATTRIBUTES>(a), &y = As<TEXT_ATTRIBUTES>(b);
    // The same sixteen fields as the key, floats compared with Same so that equal keys and equal
    // records agree.
    return Differ(Same(x.height, y.height) && x.path == y.path && x.horizontalAlignment == y.horizontalAlignment &&
                  x.verticalAlignment == y.verticalAlignment &&
                  Same(x.continuousHorizontal, y.continuousHorizontal) &&
                  Same(x.continuousVertical, y.continuousVertical) && Same(x.spacing, y.spacing) &&
                  Same(x.expansion, y.expansion) && Same(x.up[0], y.up[0]) && Same(x.up[1], y.up[1]) &&
                  Same(x.base[0], y.base[0]) && Same(x.base[1], y.base[1]) && Same(x.color, y.color) &&
                  x.font == y.font);
}

void MarkerAttributesMakeHashString(const void* record, std::string& key)
{
    const auto& r = As<MARKER_ATTRIBUTES>(record);
    // Example: size 2.5, color (0, 0, 255) and type 3 give "2.500000|0|0|255|3".
    Format(key, "%f|%d|%d|%d|%d", K(r.size), r.color.red, r.color.green, r.color.blue, r.type);
}

int MarkerAttributesCompare(const void* a, const void* b)
{
    const auto &x = As<MARKER_ATTRIBUTES>(a), &y = As<MARKER_ATTRIBUTES>(b);
    return Differ(Same(x.size, y.size) && Same(x.color, y.color) && x.type == y.type);
}

void TrackColorMakeHashString(const void* record, std::string& key)
{
    const auto& r = As<COLOR_USAGE>(record);
    // Only the three components enter the key, and the compare below checks the same three.
    Format(key, "%d|%d|%d", r.red, r.green, r.blue);
}

int TrackColorCompare(const void* a, const void* b)
{
    const auto &x = As<COLOR_USAGE>(a), &y = As<COLOR_USAGE>(b);
    return Differ(x.red == y.red && x.green == y.green && x.blue == y.blue);
}

}  // namespace cgm

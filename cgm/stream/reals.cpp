// Reals of the four precision indexes.
#include <algorithm>
#include <cmath>

#include "cgm/stream/decode.h"
#include "cgm/stream/warnings.h"

namespace cgm {

namespace {

// Joins n bytes most significant first; every real form below is read big-endian through it.
std::uint64_t BigEndian(const std::uint8_t* b, int n)
{
    std::uint64_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | b[k];
    return v;
}

}  // namespace

// Decodes IEEE single values from their bit fields: exponent 0 scales the fraction by 2^-149,
// others add the hidden 1 (exponent 127, fraction 0 gives 1.0).
void tor4(const std::uint8_t* words, float* out, int count, int* error)
{
    for (int i = 0; i < count; ++i, words += 4) {
        const auto bits = static_cast<std::uint32_t>(BigEndian(words, 4));
        const int e = bits >> 23 & 0xff;
        const std::uint32_t f = bits & 0x7fffff;
        double v;
        // Infinity becomes 2147483647 with its sign; NaN becomes 0 and sets error, and the loop
        // carries on.
        if (e == 255) {
            if (f != 0) *error = 1;
            v = f != 0 ? 0.0 : 2147483647.0;
        } else if (e == 0) {
            v = std::ldexp(static_cast<double>(f), -149);
        } else {
            v = std::ldexp(1.0 + std::ldexp(static_cast<double>(f), -23), e - 127);
        }
        out[i] = static_cast<float>(bits >> 31 ? -v : v);
    }
}

// The same decoding for IEEE double, except that the first infinity or NaN sets error and stops,
// leaving the later outputs unwritten.
void tor8(const std::uint8_t* words, double* out, int count, int* error)
{
    for (int i = 0; i < count; ++i, words += 8) {
        const std::uint64_t bits = BigEndian(words, 8);
        const int e = static_cast<int>(bits >> 52 & 0x7ff);
        const std::uint64_t f = bits & 0xfffffffffffffULL;
        if (e == 2047) {
            *error = 1;
            return;
        }
        const double v = e == 0 ? std::ldexp(static_cast<double>(f), -1074)
                                : std::ldexp(1.0 + std::ldexp(static_cast<double>(f), -52), e - 1023);
        out[i] = bits >> 63 ? -v : v;
    }
}

std::size_t ygtr(const std::uint8_t* bytes, std::size_t available, int* count, float* floatOut, double* doubleOut,
                 int precisionIndex, Voice voice)
{
    // Bytes per value for the precision index; 0 for an index it does not know.
    const std::size_t width = RealBytes(precisionIndex);
    const int asked = std::max(*count, 0);
    if (width == 0) {
        Warn(voice, Warning::RealIndex, precisionIndex);
        *count = 0;
        return 0;
    }
    // single picks which output array receives the zeros for values that do not fit.
    const bool single = width == 4;
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(asked), available / width));
    if (n < asked) {
        Warn(voice, Warning::ValuesCut, n, asked);
        if (single) std::fill(floatOut + n, floatOut + asked, 0.0f);
        else std::fill(doubleOut + n, doubleOut + asked, 0.0);
    }
    int error = 0;
    switch (precisionIndex) {
    case 1:
        tor4(bytes, floatOut, n, &error);
        if (error) Warn(voice, Warning::Float32);
        break;
    case 2:
        tor8(bytes, doubleOut, n, &error);
        // An infinity or NaN discards the whole run: all n outputs become 0, not only those after
        // it.
        if (error) {
            std::fill(doubleOut, doubleOut + n, 0.0);
            Warn(voice, Warning::Float64);
        }
        break;
    // Fixed point 16.16: a signed 16-bit whole part plus an unsigned fraction in 1/65536 (0xFFFF
    // 0x8000 gives -1 + 0.5 = -0.5).
    case 3:
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* b = bytes + 4 * i;
            const auto whole = static_cast<std::int16_t>(BigEndian(b, 2));
            floatOut[i] = static_cast<float>(whole) + static_cast<float>(BigEndian(b + 2, 2)) / 65536.0f;
        }
        break;
    // Index 4, or any other index with a width, is read as 32.32 fixed point: the same split with
    // 32-bit halves and the fraction scaled by 2^-32.
    default:
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* b = bytes + 8 * i;
            const auto whole = static_cast<std::int32_t>(BigEndian(b, 4));
            doubleOut[i] = whole + std::ldexp(static_cast<double>(BigEndian(b + 4, 4)), -32);
        }
        break;
    }
    *count = n;
    return static_cast<std::size_t>(n) * width;
}

// Reads reals into floats at any precision: widths other than 8 go straight to ygtr, while 8-byte
// values are decoded one at a time into a double and narrowed, so no double array is needed.
std::size_t GetDoubles(const std::uint8_t* bytes, std::size_t available, int count, float* out, int precisionIndex,
                       Voice voice)
{
    if (RealBytes(precisionIndex) != 8) return ygtr(bytes, available, &count, out, nullptr, precisionIndex, voice);
    const int asked = std::max(count, 0);
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(asked), available / 8));
    if (n < asked) {
        Warn(voice, Warning::ValuesCut, n, asked);
        std::fill(out + n, out + asked, 0.0f);
    }
    for (int i = 0; i < n; ++i) {
        double value;
        int one = 1;
        // One value per call, so an infinity or NaN zeroes only that value, not the whole run.
        ygtr(bytes + 8 * i, 8, &one, nullptr, &value, precisionIndex, voice);
        out[i] = static_cast<float>(value);
    }
    return static_cast<std::size_t>(n) * 8;
}

// Maps the REAL PRECISION parameters (form, exponent width, fraction width) to index 1 to 4; any
// other combination gives 0.
int RealPrecisionIndex(int form, int exponentWidth, int fractionWidth)
{
    if (form == 0 && exponentWidth == 9 && fractionWidth == 23) return 1;
    if (form == 0 && exponentWidth == 12 && fractionWidth == 52) return 2;
    if (form == 1 && exponentWidth == 16 && fractionWidth == 16) return 3;
    if (form == 1 && exponentWidth == 32 && fractionWidth == 32) return 4;
    return 0;
}

// Reads an enumerated form, then two signed integers at the current integer precision; a width
// missing from a short element reads as 0.
int ReadRealPrecision(const std::uint8_t* parameters, std::size_t available, int integerPrecision, Voice voice)
{
    ParamCursor in{parameters, available};
    const int form = in.enumerated(voice);
    const int exponent = in.integer(integerPrecision, 1, voice);
    const int fraction = in.integer(integerPrecision, 1, voice);
    return RealPrecisionIndex(form, exponent, fraction);
}

// One real as a float at any precision, moving the cursor past its bytes.
float ParamCursor::real(int precisionIndex, Voice voice)
{
    float value = 0;
    advance(GetDoubles(at, left, 1, &value, precisionIndex, voice));
    return value;
}

}  // namespace cgm

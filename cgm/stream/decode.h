#pragma once
// Decoders of parameter bytes (standard byte order) into integers, reals and strings. Every
// decoder is given the bytes that remain of the element: a count or length that runs past them
// is cut there with a warning, and the outputs it could not fill are zeroed.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cgm {

// Who reports the decoders' warnings: the interpreter ("%YQB-W-" lines on standard output) or
// file identification ("*** " lines on standard error).
enum class Voice { Interpreter, Identification };

// count (in: values asked, out: values decoded) integers of 1, 2, 4, 8, 16, 24 or 32 bits into
// out; signed values are two's complement of their width. Returns the bytes consumed. Any other
// precision zeroes the outputs with a warning and consumes nothing.
std::size_t ygtint(const std::uint8_t* bytes, std::size_t available, int* count, int* out, int precisionBits,
                   int isSigned, Voice voice = Voice::Interpreter);

// count reals of a real precision index: 1 (IEEE single) and 3 (fixed 16.16) into floatOut, 2
// (IEEE double) and 4 (fixed 32.32) into doubleOut. Returns the bytes consumed. Any other index
// warns and writes nothing.
std::size_t ygtr(const std::uint8_t* bytes, std::size_t available, int* count, float* floatOut, double* doubleOut,
                 int precisionIndex, Voice voice = Voice::Interpreter);

// IEEE 754 conversions of count 4-byte or 8-byte big-endian words. tor4 gives an undefined value
// (all exponent bits set, fraction not 0) as 0 and sets *error; tor8 sets *error at the first
// exponent of all ones and stops.
void tor4(const std::uint8_t* words, float* out, int count, int* error);
void tor8(const std::uint8_t* words, double* out, int count, int* error);

// count reals of any precision index into floats; 8-byte values are decoded one at a time and
// narrowed. Returns the bytes consumed.
std::size_t GetDoubles(const std::uint8_t* bytes, std::size_t available, int count, float* out, int precisionIndex,
                       Voice voice = Voice::Interpreter);

// A string in the short (length byte below 255) or long form (255, then partitions of a 16-bit
// word and characters). out receives at most capacity - 1 characters and a NUL (a longer string
// is cut with a warning), length their number; out may lie over the string's own bytes or before
// them. Returns the bytes the string occupies, at most `remaining`, so that the next parameter is
// found.
std::size_t ygtstr(const std::uint8_t* bytes, std::size_t remaining, char* out, std::size_t capacity, int* length,
                   Voice voice = Voice::Interpreter);

// The real precision index of a form (0 floating point, 1 fixed point) and two widths: 1 (0, 9,
// 23), 2 (0, 12, 52), 3 (1, 16, 16), 4 (1, 32, 32), else 0.
int RealPrecisionIndex(int form, int exponentWidth, int fractionWidth);

// The index of a REAL PRECISION or VDC REAL PRECISION element's parameters: the form (enumerated),
// then the two widths at the integer precision.
int ReadRealPrecision(const std::uint8_t* parameters, std::size_t available, int integerPrecision,
                      Voice voice = Voice::Interpreter);

// Bytes of one real of a precision index (0 for an invalid index).
inline std::size_t RealBytes(int precisionIndex)
{
    return precisionIndex == 1 || precisionIndex == 3 ? 4 : precisionIndex == 2 || precisionIndex == 4 ? 8 : 0;
}

// The parameters of one element not yet decoded.
struct ParamCursor {
    const std::uint8_t* at;
    std::size_t left;

    void advance(std::size_t n)
    {
        n = std::min(n, left);
        at += n;
        left -= n;
    }
    // One integer at a precision (0 when the parameters end, with the decoder's warning).
    int integer(int precisionBits, int isSigned, Voice voice = Voice::Interpreter);
    // One enumerated value: always a signed 16-bit integer.
    int enumerated(Voice voice = Voice::Interpreter) { return integer(16, 1, voice); }
    // One real at a precision index, narrowed to float.
    float real(int precisionIndex, Voice voice = Voice::Interpreter);
};

}  // namespace cgm

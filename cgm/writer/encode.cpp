/*
 * Turns element parameter values into CGM binary encodings: big-endian integers, IEEE or
 * fixed-point reals, VDC values, strings in short or partitioned long form, packed 1, 2 and 4 bit
 * values, cell array rows, and structured data record members. Each public encoder calls CheckRoom
 * before it writes and reports failure by clearing *ok and filling message. Callers add up the
 * returned byte counts. EncodeVdc, EncodeCellData and EncodeSDR are built from the integer and
 * real encoders, so a failure deep inside them reaches the caller through *ok.
 */
#include "encode.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core.h"

namespace cgm {
namespace {

// Clears *ok and formats the message with the value narrowed to int for the format's %d.
int Refuse(int* ok, char* message, const char* text, long long value)
{
    *ok = 0;
    return Fail(message, text, int(value));
}

// The integer range of a precision; false for a precision the encoder does not know.
bool IntRange(int precision, long long* low, long long* high)
{
    // The low bound is the signed minimum and the high bound the unsigned maximum, so a value is
    // accepted in either reading: at 8 bits, both -128 and 255 pass. At 32 bits the bounds are
    // those of int itself, so every int passes.
    switch (precision) {
    case 8: *low = -128, *high = 255; return true;
    case 16: *low = -32768, *high = 65535; return true;
    case 24: *low = -8388608, *high = 16777215; return true;
    case 32: *low = INT_MIN, *high = INT_MAX; return true;
    default: return false;
    }
}

// Checks one integer against its precision with the encoder's messages.
bool IntFits(int value, int precision, int* ok, char* message)
{
    long long low = 0, high = 0;
    // An unknown precision is refused before any range check, so the range message is never
    // reached with bounds of zero.
    if (!IntRange(precision, &low, &high)) return Refuse(ok, message, "Illegal integer precision: %d\n", precision);
    if (value < low || value > high) {
        *ok = 0;
        return Fail(message, "Value: %d is too large for %d bit precision", value, precision);
    }
    return true;
}

// A most-significant-bit-first bit stream into a bounded destination.
class BitSink {
public:
    BitSink(unsigned char* dst, size_t capacity) : dst_(dst), capacity_(capacity) {}

    // Checks room for every byte up to the end of this value. It then zeroes only the bytes that
    // no earlier value has started, so a partly filled last byte keeps its earlier bits. For
    // example, bit_ 5 and bits 8 give end 13, so only byte 1 is zeroed and byte 0 keeps its first
    // five bits.
    bool put(uint32_t value, int bits, int* ok, char* message)
    {
        if (!CheckRoom((bit_ + uint64_t(bits) + 7) / 8, capacity_, ok, message)) return false;
        const uint64_t end = bit_ + uint64_t(bits);
        for (uint64_t byte = (bit_ + 7) / 8; byte < (end + 7) / 8; ++byte) dst_[byte] = 0;
        Shift(dst_, bit_, value, bits);
        bit_ = end;
        return true;
    }
    // Rounds up, so the trailing bits of the last byte are the zeros set in put.
    int bytes() const { return int((bit_ + 7) / 8); }

private:
    unsigned char* dst_;
    size_t capacity_;
    // Bits written so far from the start of dst.
    uint64_t bit_ = 0;
};

bool LowPrecision(int precision)
{
    return precision == 1 || precision == 2 || precision == 4;
}

// Keeps the low `bits` bits; Mask(-1, 4) gives 15. At 32 bits the whole value is kept, because
// shifting 1u by 32 is undefined.
uint32_t Mask(int value, int bits)
{
    return bits >= 32 ? uint32_t(value) : uint32_t(value) & ((1u << bits) - 1u);
}

// One value of a run-length row: counts and colours at 8 bits and above are range-checked
// like integers; smaller colour fields take the value's low bits, as packed cells do.
bool PutCell(BitSink& sink, int value, int bits, int* ok, char* message)
{
    // Fields under 8 bits are not range-checked: 5 at 2 bits is written as 1 without error.
    if (bits >= 8 && !IntFits(value, bits, ok, message)) return false;
    return sink.put(Mask(value, bits), bits, ok, message);
}

// Reads runs from cells[*position], each a count followed by `components` values, until the counts
// add up to nx. *position moves only when the row is complete. For example, nx 5, one component
// and cells {3, 7, 2, 9} give runs (3, 7) and (2, 9), the sum reaches 5, and the position advances
// by 4.
int EncodeRuns(unsigned char* dst, size_t capacity, int nx, std::span<const int> cells, size_t* position,
               int components, int local_precision, int run_count_precision, int* ok, char* message)
{
    BitSink sink(dst, capacity);
    size_t p = *position;
    long long sum = 0;
    while (sum < nx) {
        // Makes sure the count and all its components are present before any of them is read.
        if (p + size_t(components) + 1 > cells.size()) {
            *ok = 0;
            return Fail(message, "Cell list ends before the row of %d cells is complete\n", nx);
        }
        const int count = cells[p];
        // A zero count would never advance the sum, and a negative one would shrink it.
        if (count <= 0) return Refuse(ok, message, "Run Length Value Less Than or Equal to Zero: %d\n", count);
        sum += count;
        if (sum > nx) {
            *ok = 0;
            return Fail(message, "Sum Of Run Lengths Is Not Nx");
        }
        if (!PutCell(sink, count, run_count_precision, ok, message)) return 0;
        for (int c = 1; c <= components; ++c)
            if (!PutCell(sink, cells[p + size_t(c)], local_precision, ok, message)) return 0;
        p += size_t(components) + 1;
    }
    *position = p;
    return sink.bytes();
}

}  // namespace

// Also caps `need` at INT_MAX, because every encoder returns its byte count as an int.
bool CheckRoom(size_t need, size_t capacity, int* ok, char* message)
{
    if (need <= capacity && need <= size_t(INT_MAX)) return true;
    *ok = 0;
    Fail(message, "Work buffer too small: %zu bytes needed, %zu left\n", need, capacity);
    return false;
}

// The precision is checked before the count, so a bad precision fails even with no values. A count
// of zero or less returns 0 with *ok still set. If a later value fails, the earlier values are
// already in dst.
int EncodeIntBuffer(unsigned char* dst, size_t capacity, const int* values, int count, int precision, int* ok,
                    char* message)
{
    long long low = 0, high = 0;
    if (!IntRange(precision, &low, &high)) return Refuse(ok, message, "Illegal integer precision: %d\n", precision);
    const int bytes = precision / 8;
    if (count <= 0) return 0;
    if (!CheckRoom(size_t(count) * size_t(bytes), capacity, ok, message)) return 0;
    for (int i = 0; i < count; ++i) {
        if (!IntFits(values[i], precision, ok, message)) return 0;
        memcpyBigEndian(dst + size_t(i) * size_t(bytes), uint32_t(values[i]), bytes);
    }
    return count * bytes;
}

int EncodeRealBuffer(unsigned char* dst, size_t capacity, const double* values, int count, int index, int* ok,
                     char* message)
{
    // Indexes 1 and 3 take 4 bytes, 2 and 4 take 8.
    if (index < 1 || index > 4) return Refuse(ok, message, "Invalid Real Precision Index: %d\n", index);
    const int bytes = (index == 1 || index == 3) ? 4 : 8;
    if (count <= 0) return 0;
    if (!CheckRoom(size_t(count) * size_t(bytes), capacity, ok, message)) return 0;
    for (int i = 0; i < count; ++i) {
        const double v = values[i];
        unsigned char* out = dst + size_t(i) * size_t(bytes);
        if (index == 1) {
            // Beyond the range of a float, the value is the infinity of its sign.
            const float f = std::fabs(v) > double(FLT_MAX) ? (v > 0 ? HUGE_VALF : -HUGE_VALF) : float(v);
            memcpyBigEndian(out, std::bit_cast<uint32_t>(f), 4);
        } else if (index == 2) {
            // The double's bits are written as they stand, in big-endian order.
            memcpyBigEndian(out, std::bit_cast<uint64_t>(v), 8);
        } else {
            // Fixed point: the whole part is floor(value), the fraction what is left of it.
            const double whole = std::floor(v);
            const bool narrow = index == 3;
            const double limit = narrow ? 32768.0 : 2147483648.0;
            // The negated test also refuses NaN, for which every comparison is false.
            if (!(whole >= -limit && whole < limit)) {
                *ok = 0;
                return Fail(message, narrow ? "Integral part of %f too large for 32 bit fixed point"
                                            : "Integral part of %f too large for 64 bit fixed point",
                            v);
            }
            // Two to the 16th or 32nd power, so the fraction fills the low half of the value. For
            // example, -1.25 at index 3 has whole part -2 and fraction 0.75 × 65536 = 49152,
            // written as 0xFFFE then 0xC000.
            const double scale = narrow ? 65536.0 : 4294967296.0;
            // A value a hair below a whole number leaves a fraction that rounds to 1.
            const double fraction = std::fmin((v - whole) * scale, scale - 1.0);
            const int half = bytes / 2;
            // Because of the range check, whole fits int32_t and is written as a two's complement
            // half.
            memcpyBigEndian(out, uint32_t(int32_t(whole)), half);
            memcpyBigEndian(out + half, uint32_t(fraction), half);
        }
    }
    return count * bytes;
}

// Encodes each value into the space after the ones before it: the real member r when vdc_type is
// 1, otherwise the integer member i.
int EncodeVdc(const VdcValue* values, int count, unsigned char* dst, size_t capacity, int vdc_type,
              int vdc_integer_precision, int vdc_real_index, int* ok, char* message)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const size_t used = size_t(written);
        const int n = vdc_type == 1
                          ? EncodeRealBuffer(dst + used, capacity - used, &values[i].r, 1, vdc_real_index, ok, message)
                          : EncodeIntBuffer(dst + used, capacity - used, &values[i].i, 1, vdc_integer_precision, ok,
                                            message);
        // Each call encodes one value, so it returns 0 only on failure.
        if (n == 0) return 0;
        written += n;
    }
    return written;
}

// A negative length is treated as empty. The long form is byte 255 followed by partitions, each
// with a 2-byte header: bit 15 is set when more partitions follow, and the low bits hold the
// partition length. For example, length 40000 makes 2 partitions with headers 0xFFFF and 0x1C41,
// and need is 40000 + 1 + 4 = 40005.
int EncodeString(const char* text, unsigned char* dst, size_t capacity, int length, int* ok, char* message)
{
    constexpr int kChunk = 32767;
    if (length < 0) length = 0;
    if (length <= 254) {
        if (!CheckRoom(size_t(length) + 1, capacity, ok, message)) return 0;
        dst[0] = uint8_t(length);
        if (length > 0) std::memcpy(dst + 1, text, size_t(length));
        return length + 1;
    }
    const size_t chunks = (size_t(length) + kChunk - 1) / kChunk;
    const size_t need = size_t(length) + 1 + 2 * chunks;
    if (!CheckRoom(need, capacity, ok, message)) return 0;
    unsigned char* out = dst;
    *out++ = 255;
    for (int remaining = length; remaining > 0;) {
        const int part = remaining > kChunk ? kChunk : remaining;
        remaining -= part;
        memcpyBigEndian(out, uint32_t((remaining > 0 ? 0x8000 : 0) | part), 2);
        std::memcpy(out + 2, text, size_t(part));
        out += 2 + part;
        text += part;
    }
    return int(need);
}

// Value i goes to byte i / per_byte, shifted so that the first value takes the highest bits. At
// precision 2, values {1, 2, 3} give the single byte 0x40 | 0x20 | 0x0C = 0x6C, with the last two
// bits zero.
int EncodeLowPrecision(unsigned char* dst, size_t capacity, const int* values, int count, int precision, int* ok,
                       char* message)
{
    if (!LowPrecision(precision)) return Refuse(ok, message, "Invalid Precision: %d\n", precision);
    if (count <= 0) return 0;
    const size_t bytes = (size_t(count) * size_t(precision) + 7) / 8;
    if (!CheckRoom(bytes, capacity, ok, message)) return 0;
    // Cleared first, because the loop ORs values into the bytes.
    std::memset(dst, 0, bytes);
    const int per_byte = 8 / precision;
    for (int i = 0; i < count; ++i)
        dst[i / per_byte] |= uint8_t(Mask(values[i], precision) << (8 - precision * (i % per_byte + 1)));
    return int(bytes);
}

int EncodeCellData(unsigned char* dst, size_t capacity, int nx, std::span<const int> cells, size_t* position,
                   int representation_mode, int direct, int local_precision, int run_count_precision, int* ok,
                   char* message)
{
    // A nonzero direct gives three components per cell; mode 0 selects run-length, any other mode
    // packed.
    const int components = direct ? 3 : 1;
    if (representation_mode == 0)
        return EncodeRuns(dst, capacity, nx, cells, position, components, local_precision, run_count_precision, ok,
                          message);
    const size_t values = size_t(nx) * size_t(components);
    // Used here as a bound so that the value count fits the int passed to the encoders below.
    if (!CheckRoom(values, size_t(INT_MAX), ok, message)) return 0;
    if (*position + values > cells.size()) {
        *ok = 0;
        return Fail(message, "Cell list ends before the row of %d cells is complete\n", nx);
    }
    const int* row = cells.data() + *position;
    const int n = LowPrecision(local_precision)
                      ? EncodeLowPrecision(dst, capacity, row, int(values), local_precision, ok, message)
                      : EncodeIntBuffer(dst, capacity, row, int(values), local_precision, ok, message);
    // The position advances only on success, so a failed row leaves it at the row's first cell.
    if (*ok) *position += values;
    return n;
}

// Integer types return their descriptor precision, and type 3 returns three components. Real types
// return 64 for precision index 2 or 4, otherwise 32. Types with no entry return 0, so they add no
// value bits to a size computed from this.
int GetSDRTypePrecision(int type, const Descriptors& d)
{
    const int real_bits = (d.real_precision == 2 || d.real_precision == 4) ? 64 : 32;
    switch (type) {
    case 2: return d.colour_index_precision;
    case 3: return 3 * d.colour_precision;
    case 5: return d.enum_precision;
    case 6: return d.integer_precision;
    case 8: case 18: return 8;
    case 9: case 22: return 16;
    case 10: case 19: return 32;
    case 11: return d.index_precision;
    case 12: return real_bits;
    case 16:
        if (d.vdc_type == 0) return d.vdc_integer_precision;
        return (d.vdc_real_precision == 2 || d.vdc_real_precision == 4) ? 64 : 32;
    default: return 0;
    }
}

// Writes the type at index precision, the count at integer precision, then the values. For type 3,
// a count of 2 needs 6 ints at colour precision. The member must hold enough values before
// anything is written.
int EncodeSDR(unsigned char* dst, size_t capacity, const SdrMember& member, const Descriptors& d, int* ok,
              char* message)
{
    int precision = 0;
    bool real = false;
    int values = member.count;
    switch (member.type) {
    case 2: precision = d.colour_index_precision; break;
    case 3: precision = d.colour_precision, values = 3 * member.count; break;
    case 5: precision = d.enum_precision; break;
    case 6: precision = d.integer_precision; break;
    case 8: precision = 8; break;
    case 9: precision = 16; break;
    case 10: precision = 32; break;
    case 11: precision = d.index_precision; break;
    // For reals, precision holds the real precision index that EncodeRealBuffer expects, not a bit
    // count.
    case 12: real = true, precision = d.real_precision; break;
    case 16:
        real = d.vdc_type == 1;
        precision = real ? d.vdc_real_precision : d.vdc_integer_precision;
        break;
    default: return Refuse(ok, message, "Uncoded SDR Type: %d\n", member.type);
    }
    const size_t held = real ? member.reals.size() : member.ints.size();
    if (values < 0 || size_t(values) > held) {
        *ok = 0;
        return Fail(message, "SDR member of type %d holds %zu of its %d values\n", member.type, held, values);
    }
    // Each later step runs only while *ok is set, so a failure stops the chain and 0 is returned.
    int written = EncodeIntBuffer(dst, capacity, &member.type, 1, d.index_precision, ok, message);
    if (*ok) written += EncodeIntBuffer(dst + written, capacity - size_t(written), &member.count, 1,
                                        d.integer_precision, ok, message);
    if (*ok && values > 0) {
        unsigned char* out = dst + written;
        const size_t left = capacity - size_t(written);
        written += real ? EncodeRealBuffer(out, left, member.reals.data(), values, precision, ok, message)
                        : EncodeIntBuffer(out, left, member.ints.data(), values, precision, ok, message);
    }
    return *ok ? written : 0;
}

}  // namespace cgm

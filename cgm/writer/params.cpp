/*
 * Params builds an element's parameters as a chain of appends to the context's work buffer. Each
 * append estimates a byte bound, reserves it through put, runs an encoder on the capacity beyond
 * length_, and advances length_ by the bytes written. The first failure stores 0 in ok_, so later
 * appends do nothing and write returns 0. Each Params starts at length 0 and writes over whatever
 * an earlier element left in the buffer.
 */
#include "params.h"

#include <climits>
#include <cstring>

#include "core.h"
#include "encode.h"

namespace cgm {
namespace {

// Indexes 2 and 4 take 8 bytes, and any other index 4.
size_t RealBytes(int index)
{
    return (index == 2 || index == 4) ? 8 : 4;
}

// Bytes rounded up: 3 values at 24 bits give 9 bytes. A negative precision counts as 0 bits.
size_t PackedBytes(size_t values, int precision)
{
    return (values * size_t(precision > 0 ? precision : 0) + 7) / 8;
}

}  // namespace

size_t VdcBytes(const Descriptors& d)
{
    return d.vdc_type == 1 ? RealBytes(d.vdc_real_precision) : size_t(d.vdc_integer_precision) / 8;
}

template <typename Encode>
Params& Params::put(size_t need, Encode encode)
{
    if (!ok_) return *this;
    // Keeps length_ + need within int, because write passes the length as an int.
    if (need > size_t(INT_MAX) - length_) {
        ok_ = Fail(message_, "Element parameters exceed %d bytes\n", INT_MAX);
        return *this;
    }
    if (!c_.buffer.reserve(length_ + need)) {
        ok_ = Fail(message_, "Could not allocate %zu bytes for work buffer", length_ + need);
        return *this;
    }
    // The encoder sees all the capacity beyond length_, which may exceed need; its own CheckRoom
    // bounds the write.
    length_ += size_t(encode(c_.buffer.data() + length_, c_.buffer.capacity() - length_, &ok_, message_));
    return *this;
}

Params& Params::ints(const int* values, int count, int precision)
{
    return put(PackedBytes(size_t(count), precision), [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
        return EncodeIntBuffer(dst, capacity, values, count, precision, ok, m);
    });
}

Params& Params::reals(const double* values, int count, int real_index)
{
    return put(size_t(count) * RealBytes(real_index), [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
        return EncodeRealBuffer(dst, capacity, values, count, real_index, ok, m);
    });
}

Params& Params::vdc(const VdcValue& v)
{
    return put(VdcBytes(c_), [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
        return EncodeVdc(&v, 1, dst, capacity, c_.vdc_type, c_.vdc_integer_precision, c_.vdc_real_precision, ok, m);
    });
}

Params& Params::points(std::span<const VdcPoint> points)
{
    // Room for all of them at once, so that a long point list grows the buffer only once.
    room(2 * points.size() * VdcBytes(c_));
    // Each point adds two VDC values.
    for (const VdcPoint& p : points) point(p);
    return *this;
}

Params& Params::colour(const Colour& colour)
{
    // Direct mode writes three components from colour.c; any other mode writes colour.c[0] as an
    // index.
    if (c_.colour_selection_mode == 1) return direct(colour.c, 1);
    return ints(colour.c, 1, c_.colour_index_precision);
}

Params& Params::string(const char* text)
{
    // A null text is written as an empty string.
    const size_t length = text ? std::strlen(text) : 0;
    if (length > size_t(INT_MAX)) {
        if (ok_) ok_ = Fail(message_, "Element parameters exceed %d bytes\n", INT_MAX);
        return *this;
    }
    return string(reinterpret_cast<const unsigned char*>(text), int(length));
}

Params& Params::string(const unsigned char* bytes, int length)
{
    // The partition count is rounded up. The reservation is at least what EncodeString writes:
    // length 10 reserves 13 bytes and writes 11.
    const size_t chunks = (size_t(length) + 32766) / 32767;
    return put(size_t(length) + 1 + 2 * chunks, [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
        return EncodeString(reinterpret_cast<const char*>(bytes), dst, capacity, length, ok, m);
    });
}

Params& Params::packed(std::span<const int> values, int precision)
{
    if (precision == 1 || precision == 2 || precision == 4)
        return put(PackedBytes(values.size(), precision), [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
            return EncodeLowPrecision(dst, capacity, values.data(), int(values.size()), precision, ok, m);
        });
    return ints(values.data(), int(values.size()), precision);
}

Params& Params::cell_row(int nx, std::span<const int> cells, size_t* position, int mode, int direct, int precision)
{
    // Pads the buffer with a zero byte when its length is odd.
    if (length_ % 2 != 0) zeros(1);
    // A run-length row takes at most one run a cell.
    const size_t components = direct ? 3 : 1;
    const size_t cell_bits = components * size_t(precision > 0 ? precision : 0);
    // A run-length bound assumes one run per cell, each a count at integer precision plus the cell
    // bits. With nx 4, integer precision 16 and direct 8-bit colours, the bound is 4 × (16 + 24) =
    // 160 bits, or 20 bytes.
    const size_t need = mode == 0 ? PackedBytes(size_t(nx), c_.integer_precision + int(cell_bits))
                                  : PackedBytes(size_t(nx) * components, precision);
    return put(need, [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
        return EncodeCellData(dst, capacity, nx, cells, position, mode, direct, precision, c_.integer_precision, ok, m);
    });
}

Params& Params::zeros(size_t count)
{
    return put(count, [&](unsigned char* dst, size_t capacity, int* ok, char* m) {
        if (!CheckRoom(count, capacity, ok, m)) return 0;
        std::memset(dst, 0, count);
        return int(count);
    });
}

Params& Params::room(size_t bytes)
{
    // Returns 0, so length_ stays the same; only the reservation made by put remains.
    return put(bytes, [&](unsigned char*, size_t capacity, int* ok, char* m) {
        CheckRoom(bytes, capacity, ok, m);
        return 0;
    });
}

int Params::write(int element_class, int id)
{
    if (!ok_) return 0;
    // Checked before writing so that a missing stream gives its own message.
    if (!c_.stream) return Fail(message_, "Output file is not open");
    return WriteElement(element_class, id, int(length_), c_.buffer.data(), c_.stream, message_);
}

}  // namespace cgm

/*
 * Opens and closes the output file, manages the work buffer that parameters are encoded into, and
 * frames encoded parameters as binary CGM elements. yCgmInit opens the stream, takes a buffer of
 * the writer's own and resets the descriptors; yCgmEnd frees the buffer and closes the stream.
 * WriteElement emits one element's header word, splits long parameter lists into partitions and
 * pads odd lengths. It writes everything through WriteVerify, so a short write fails with a
 * message. memcpyBigEndian and Shift lay values out most significant first at byte and bit level.
 */
#include "core.h"

#include <cstdarg>
#include <new>

namespace cgm {
namespace {

// This 5-bit length value marks the long form; lengths from 31 up use it.
constexpr int kLongForm = 31;
// The largest length the 15-bit field of a long-form word holds.
constexpr int kPartition = 32767;

}  // namespace

bool WorkBuffer::own(size_t size)
{
    // Releasing first means a failed allocation leaves the buffer empty (null data, capacity 0)
    // rather than pointing at freed memory.
    release();
    try {
        own_.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    owned_ = true;
    data_ = own_.data();
    capacity_ = own_.size();
    return true;
}

void WorkBuffer::lend(unsigned char* area, size_t capacity)
{
    // Lending frees any owned memory; area stays the caller's and must outlive its use here.
    own_.clear();
    own_.shrink_to_fit();
    owned_ = false;
    data_ = area;
    capacity_ = capacity;
}

void WorkBuffer::release()
{
    lend(nullptr, 0);
}

bool WorkBuffer::reserve(size_t bytes)
{
    // A lent buffer reports success without growing, so what fits is still bounded by capacity().
    if (bytes <= capacity_ || !owned_) return true;
    try {
        own_.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // resize may move the memory, so data_ is refreshed, and any pointer taken from data() earlier
    // is stale.
    data_ = own_.data();
    capacity_ = own_.size();
    return true;
}

int Fail(char* message, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // vsnprintf writes at most kMessageSize bytes, so message must hold at least that many.
    std::vsnprintf(message, kMessageSize, format, args);
    va_end(args);
    return 0;
}

const char* getMfwrVersion()
{
    return "libVersion: MFWR 1.0.5";
}

void InitializeDefaults(Context& context)
{
    // Assigning through the base reference resets only the descriptor fields; stream, buffer and
    // trace records keep their values.
    static_cast<Descriptors&>(context) = Descriptors{};
    context.defaults_position = 0;
}

int yCgmInit(const char* path, Context& context, char* message)
{
    std::printf("CGM Metafile Writer (binary encoding)\n%s\n", getMfwrVersion());
    if (!path) return Fail(message, "Output file name is NULL");
    context.stream = std::fopen(path, "wb");
    if (!context.stream) return Fail(message, "Could not open output file: %s", path);
    // A failed allocation closes the file again, so the context is not left half open.
    if (!context.buffer.own(kWorkBufferSize)) {
        std::fclose(context.stream);
        context.stream = nullptr;
        return Fail(message, "Could not allocate %d bytes for work buffer", int(kWorkBufferSize));
    }
    InitializeDefaults(context);
    return 1;
}

int yCgmEnd(Context& context, char* message)
{
    context.buffer.release();
    // With no stream, as after a second call or a failed init, closing succeeds without doing
    // anything.
    if (!context.stream) return 1;
    // What stdio still holds reaches the file only now: a close that fails loses it.
    const long length = std::ftell(context.stream);
    const bool closed = std::fclose(context.stream) == 0;
    context.stream = nullptr;
    if (!closed) return Fail(message, "Error occurred writing: %d bytes)", int(length));
    return 1;
}

void memcpyBigEndian(unsigned char* dst, uint64_t value, int bytes)
{
    // For example, value 0x1234 with bytes 2 gives 0x12 then 0x34; higher bytes of value are
    // dropped.
    for (int i = 0; i < bytes; ++i) dst[i] = uint8_t(value >> (8 * (bytes - 1 - i)));
}

void Shift(unsigned char* dst, uint64_t bit, uint32_t value, int bits)
{
    // When both the position and the width are byte-aligned, whole bytes are stored, overwriting;
    // otherwise bits are ORed in one at a time.
    if (bit % 8 == 0 && bits % 8 == 0) {
        memcpyBigEndian(dst + bit / 8, value, bits / 8);
        return;
    }
    // For example, bit 3, value 0b101 and bits 3 OR 0x10 and 0x04 into dst[0], giving 0x14 from a
    // zero byte.
    for (int b = bits - 1; b >= 0; --b, ++bit)
        if ((value >> b) & 1u) dst[bit / 8] |= uint8_t(0x80u >> (bit % 8));
}

void MakeClassElementOctets(int element_class, int id, int length, unsigned char* out)
{
    // Fields are masked to 4, 7 and 5 bits: class 1, id 12 and length 31 give 0x119F.
    memcpyBigEndian(out, uint32_t((element_class & 0xF) << 12 | (id & 0x7F) << 5 | (length & 0x1F)), 2);
}

void MakeExtendedHeader(int more, int length, unsigned char* out)
{
    memcpyBigEndian(out, uint32_t((more ? 0x8000 : 0) | (length & 0x7FFF)), 2);
}

int WriteVerify(const void* buffer, int count, FILE* stream, char* message)
{
    // A zero or negative count writes nothing and succeeds, so empty parameter lists need no
    // special case.
    if (count > 0 && std::fwrite(buffer, 1, size_t(count), stream) != size_t(count))
        return Fail(message, "Error occurred writing: %d bytes)", count);
    return 1;
}

int WriteElement(int element_class, int id, int length, const unsigned char* parameters, FILE* stream,
                 char* message)
{
    unsigned char word[2];
    // Lengths 0 to 30 fit the header word's own length field.
    if (length < kLongForm) {
        MakeClassElementOctets(element_class, id, length, word);
        if (!WriteVerify(word, 2, stream, message) || !WriteVerify(parameters, length, stream, message)) return 0;
    } else {
        MakeClassElementOctets(element_class, id, kLongForm, word);
        if (!WriteVerify(word, 2, stream, message)) return 0;
        // Partitions of 32767 bytes are odd and not padded: the next partition word follows
        // directly, and only the element as a whole is padded.
        int remaining = length;
        const unsigned char* p = parameters;
        do {
            const int part = remaining > kPartition ? kPartition : remaining;
            remaining -= part;
            // Every partition but the last carries the more flag: 40000 bytes go out as 32767 with
            // the flag, then 7233 without.
            MakeExtendedHeader(remaining > 0, part, word);
            if (!WriteVerify(word, 2, stream, message) || !WriteVerify(p, part, stream, message)) return 0;
            p += part;
        } while (remaining > 0);
    }
    static const unsigned char pad = 0;
    // Padding depends only on the total length: 3 parameter bytes are followed by one zero byte.
    if (length % 2 != 0) return WriteVerify(&pad, 1, stream, message);
    return 1;
}

}  // namespace cgm

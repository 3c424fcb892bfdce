/*
 * Encodes the values and elements of a binary metafile in the standard byte order, most
 * significant byte first, and appends elements to a CgmBuilder in call order, each call returning
 * the builder for chaining. The free functions make parameter bytes; add() picks the short or the
 * long form by length, addLong() writes the partition words and the pad byte, and header() and
 * raw() write arbitrary bytes for malformed files. bytes() hands the result back, with every
 * 16-bit pair exchanged when asked.
 */
#include "cgm_builder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace cgm_test {

namespace {

void Word(Bytes& out, unsigned word)
{
    out.push_back(static_cast<std::uint8_t>(word >> 8));
    out.push_back(static_cast<std::uint8_t>(word));
}

// Keeps the low `bytes` bytes, highest first, dropping any higher bits: BigEndian(0x1234, 4) is 00
// 00 12 34.
Bytes BigEndian(unsigned long long value, int bytes)
{
    Bytes out;
    for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(value >> 8 * k));
    return out;
}

}  // namespace

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Int(long long value, int bits) { return Ints({value}, bits); }

Bytes Ints(std::initializer_list<long long> values, int bits) { return Ints(std::vector<long long>(values), bits); }

// A negative value adds its two's complement low bits, so Int(-1, 16) is FF FF and Ints({1, 2}, 4)
// is the single byte 0x12.
Bytes Ints(const std::vector<long long>& values, int bits)
{
    Bytes out;
    int used = 8;  // bits of the last byte filled
    for (long long value : values) {
        for (int b = bits - 1; b >= 0; --b) {
            if (used == 8) {
                out.push_back(0);
                used = 0;
            }
            if (static_cast<unsigned long long>(value) >> b & 1) out.back() |= static_cast<std::uint8_t>(0x80 >> used);
            ++used;
        }
    }
    return out;
}

// The bit pattern is written high byte first, whatever the host's own byte order.
Bytes Real32(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return Bits32(bits);
}

Bytes Real64(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return Bits64(bits);
}

Bytes Bits32(std::uint32_t bits) { return BigEndian(bits, 4); }
Bytes Bits64(std::uint64_t bits) { return BigEndian(bits, 8); }
// Fixed32(-1, 0x8000) gives FF FF 80 00, which reads back as -1 + 0.5.
Bytes Fixed32(int whole, unsigned fraction) { return Cat({BigEndian(static_cast<unsigned>(whole), 2), BigEndian(fraction, 2)}); }
Bytes Fixed64(long long whole, unsigned long long fraction)
{
    return Cat({BigEndian(static_cast<unsigned long long>(whole), 4), BigEndian(fraction, 4)});
}

// With part 200, a 300-character text gives 255, the word 0x80C8 (continuation bit and 200), 200
// characters, the word 0x0064, and the last 100 characters.
Bytes Str(const std::string& text, std::size_t part)
{
    Bytes out;
    if (text.size() < 255) {
        out.push_back(static_cast<std::uint8_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
        return out;
    }
    out.push_back(255);
    for (std::size_t at = 0; at < text.size(); at += part) {
        const std::size_t n = std::min(part, text.size() - at);
        Word(out, static_cast<unsigned>(n) | (at + n < text.size() ? 0x8000u : 0u));
        out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                   text.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    return out;
}

CgmBuilder& CgmBuilder::add(int elementClass, int id, const Bytes& params)
{
    // 31 in the length field means the long form, so the short form holds at most 30 bytes.
    if (params.size() >= 31) return addLong(elementClass, id, params);
    header(elementClass, id, static_cast<int>(params.size()));
    raw(params);
    // Odd parameters take a zero pad byte, so the next element starts on an even byte.
    if (params.size() % 2) bytes_.push_back(0);
    return *this;
}

CgmBuilder& CgmBuilder::addLong(int elementClass, int id, const Bytes& params, const Partitions& partitions)
{
    Partitions parts = partitions;
    // Without given partitions the parameters are split into 32766-byte pieces (40000 becomes
    // 32766 and 7234). Empty parameters still get one empty partition, because parts is empty on
    // the first test.
    for (std::size_t at = 0; parts.empty() || (partitions.empty() && at < params.size()); at += 0x7ffe)
        parts.push_back(std::min<std::size_t>(0x7ffe, params.size() - at));
    header(elementClass, id, 31);
    std::size_t at = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Throws invalid_argument for a partition longer than 0x7fff or reaching past the
        // parameters, and after the loop when the lengths do not add up.
        if (parts[k] > 0x7fff || at + parts[k] > params.size()) throw std::invalid_argument("partition");
        Word(bytes_, static_cast<unsigned>(parts[k]) | (k + 1 < parts.size() ? 0x8000u : 0u));
        bytes_.insert(bytes_.end(), params.begin() + static_cast<std::ptrdiff_t>(at),
                      params.begin() + static_cast<std::ptrdiff_t>(at + parts[k]));
        at += parts[k];
    }
    if (at != params.size()) throw std::invalid_argument("partitions");
    if (params.size() % 2) bytes_.push_back(0);
    return *this;
}

CgmBuilder& CgmBuilder::header(int elementClass, int id, int lengthField)
{
    // Nothing is range-checked, so a test can write any length field, including 31 with no
    // partitions after it.
    Word(bytes_, static_cast<unsigned>(elementClass << 12 | id << 5 | lengthField));
    return *this;
}

CgmBuilder& CgmBuilder::raw(const Bytes& bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

// Str("t") is {1, 't'}, so this element takes 4 bytes with no pad.
CgmBuilder& CgmBuilder::beginMetafile() { return add(0, 1, Str("t")); }
CgmBuilder& CgmBuilder::beginPicture() { return add(0, 3, Str("p")); }
CgmBuilder& CgmBuilder::beginBody() { return add(0, 4); }
CgmBuilder& CgmBuilder::endPicture() { return add(0, 5); }
CgmBuilder& CgmBuilder::endMetafile() { return add(0, 2); }

Bytes CgmBuilder::bytes(bool swapped) const { return swapped ? SwapPairs(bytes_) : bytes_; }

Bytes SwapPairs(Bytes bytes)
{
    // An odd last byte is left where it is.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

}  // namespace cgm_test

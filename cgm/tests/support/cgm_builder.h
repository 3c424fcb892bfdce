#pragma once
// Builds binary metafiles byte by byte for what no tool writes: elements in the short or the
// long form with chosen partitions (odd ones too), odd lengths, values at any precision, and the
// file in the standard or the byte-swapped order. Written from the encoding rules, sharing no
// code with the library.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace cgm_test {

using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts);

// Values, most significant byte (bit) first. Ints packs values of 1 to 32 bits one after the
// other, padding the last byte with zero bits.
Bytes Int(long long value, int bits);
Bytes Ints(std::initializer_list<long long> values, int bits);
Bytes Ints(const std::vector<long long>& values, int bits);
Bytes Real32(float value);           // IEEE single
Bytes Real64(double value);          // IEEE double
Bytes Bits32(std::uint32_t bits);    // a 32-bit word as given (IEEE patterns)
Bytes Bits64(std::uint64_t bits);
Bytes Fixed32(int whole, unsigned fraction);           // 16-bit whole, 16-bit fraction
Bytes Fixed64(long long whole, unsigned long long fraction);  // 32-bit whole, 32-bit fraction
// A string: the short form below 255 characters, else 255 and partitions of at most `part`
// characters (the last without the continuation bit).
Bytes Str(const std::string& text, std::size_t part = 32767);

// Partition lengths of a long-form element; empty: one partition.
using Partitions = std::vector<std::size_t>;

class CgmBuilder {
public:
    // An element in the short form when its parameters are at most 30 bytes, else the long form.
    CgmBuilder& add(int elementClass, int id, const Bytes& params = {});
    // An element in the long form, in the given partitions (whose lengths must add up); without
    // partitions, in partitions of 32766 bytes.
    CgmBuilder& addLong(int elementClass, int id, const Bytes& params, const Partitions& partitions = {});
    // A header word with any length field, and nothing else.
    CgmBuilder& header(int elementClass, int id, int lengthField);
    CgmBuilder& raw(const Bytes& bytes);

    // BEGIN METAFILE "t" and the picture around what follows.
    CgmBuilder& beginMetafile();
    CgmBuilder& beginPicture();
    CgmBuilder& beginBody();
    CgmBuilder& endPicture();
    CgmBuilder& endMetafile();

    std::size_t size() const { return bytes_.size(); }
    // The file; swapped: every 16-bit word with its two bytes exchanged, as dd conv=swab does.
    Bytes bytes(bool swapped = false) const;

private:
    Bytes bytes_;
};

// Exchanges the bytes of every 16-bit word counted from the start (an odd last byte stays).
Bytes SwapPairs(Bytes bytes);

}  // namespace cgm_test

#pragma once
// Bytes of a hand-built file of a format no tool writes, numbers in the file's byte order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bytetest {

class FileBytes {
public:
    explicit FileBytes(bool big) : big_(big) {}

    FileBytes& u8(uint32_t v) { return number(v, 1); }
    FileBytes& u16(uint32_t v) { return number(v, 2); }
    FileBytes& u32(uint32_t v) { return number(v, 4); }
    FileBytes& f64(double v) { return number(std::bit_cast<uint64_t>(v), 8); }
    FileBytes& text(std::string_view s)
    {
        bytes_ += s;
        return *this;
    }
    FileBytes& zeros(size_t n)
    {
        bytes_.append(n, '\0');
        return *this;
    }
    // Zeros up to the offset.
    FileBytes& at(size_t offset) { return zeros(offset - bytes_.size()); }
    // Overwrites a number written before.
    void put(size_t at, uint64_t v, int size)
    {
        for (int i = 0; i < size; ++i) bytes_[at + size_t(big_ ? size - 1 - i : i)] = char(v >> (8 * i));
    }

    bool big() const { return big_; }
    size_t size() const { return bytes_.size(); }
    const std::string& str() const { return bytes_; }

private:
    FileBytes& number(uint64_t v, int size)
    {
        bytes_.append(size_t(size), '\0');
        put(bytes_.size() - size_t(size), v, size);
        return *this;
    }

    bool big_;
    std::string bytes_;
};

}  // namespace bytetest

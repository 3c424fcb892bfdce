#pragma once
// Files as byte strings, for the small files tests build by hand or edit from a fixture; numbers
// in the file's byte order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace filebytes {

// The whole file, read at once by its size (byte by byte, a job of a few megabytes takes seconds
// in the unoptimised build); throws std::runtime_error naming a file that cannot be read.
template <class Bytes = std::string>
Bytes read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open " + path);
    Bytes bytes(size_t(in.tellg()), 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

inline std::string of(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values) bytes.push_back(char(v));
    return bytes;
}

inline std::string le16(uint32_t v)
{
    return of({int(v & 0xFF), int(v >> 8 & 0xFF)});
}

inline std::string le32(uint32_t v)
{
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// The bytes with those at the offset replaced.
inline std::string patched(std::string bytes, size_t offset, const std::string& with)
{
    return bytes.replace(offset, with.size(), with);
}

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

}  // namespace filebytes

#pragma once
// Files as byte strings, for the small files tests build by hand or edit from a fixture.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace filebytes {

inline std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

// The bytes with those at the offset replaced.
inline std::string patched(std::string bytes, size_t offset, const std::string& with)
{
    return bytes.replace(offset, with.size(), with);
}

}  // namespace filebytes

#pragma once
// Drawings compared with a reference render as masks of the pixels drawn: a raw PBM read into a
// mask, and the pixels of one mask with no pixel of the other within 2 pixels.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cgm_test {

// Pixels drawn, row by row.
using Mask = std::vector<std::vector<bool>>;

// A raw PBM (P4) of size x size, header without comments; empty rows when it is not one.
inline Mask ReadPbm(const std::string& path, int size)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = "P4\n" + std::to_string(size) + " " + std::to_string(size) + "\n";
    const std::size_t row = (size + 7) / 8;
    EXPECT_EQ(bytes.size(), header.size() + row * size) << path;
    Mask mask(size, std::vector<bool>(size));
    for (int y = 0; y < size && bytes.size() == header.size() + row * size; ++y)
        for (int x = 0; x < size; ++x)
            mask[y][x] = static_cast<unsigned char>(bytes[header.size() + y * row + x / 8]) >> (7 - x % 8) & 1;
    return mask;
}

// Pixels of a that have no pixel of b within 2 pixels (masks of the same size).
inline int Unmatched(const Mask& a, const Mask& b)
{
    const int h = static_cast<int>(a.size()), w = h ? static_cast<int>(a[0].size()) : 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!a[y][x]) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = dx * dx + dy * dy <= 4 && u >= 0 && v >= 0 && u < w && v < h && b[v][u];
                }
            n += !near;
        }
    return n;
}

}  // namespace cgm_test

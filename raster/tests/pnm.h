#pragma once
// Reads the netpbm files (P4, P5, P6 with 8-bit samples) that fixtures hold as expected pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace rtltest {

struct Pnm {
    char kind = 0;  // '4' bitmap (1 = black, packed rows), '5' grey, '6' RGB
    int width = 0, height = 0;
    size_t row_bytes = 0;
    std::vector<std::vector<uint8_t>> rows;
};

Pnm read_pnm(const std::string& path);

}  // namespace rtltest

// Fuzz target of the Group 4 line decoder in both bit orders. Input: bit 0 of the first byte
// picks the order (1 least significant bit first), the next two bytes give the line width
// (big-endian), the rest is the coded data, decoded line by line as the CALS reader decodes
// it until the data ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "readers/g4.h"

namespace {

// Each line costs the decoder work in proportion to its width, whatever the data.
constexpr uint64_t kMaxPixels = 1u << 18;

// What decode_g4 promises of every line it hands back, whatever the data: at most width + 1
// runs, and runs that together cover the width exactly.
void check_line(std::span<const uint32_t> runs, uint32_t width)
{
    uint64_t pixels = 0;
    for (uint32_t run : runs) pixels += run;
    if (runs.size() > size_t(width) + 1 || pixels != width) {
        std::fprintf(stderr, "decode_g4: %zu runs of %llu pixels on a line of %u\n", runs.size(),
                     static_cast<unsigned long long>(pixels), width);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const uint32_t width = uint32_t(data[1]) << 8 | data[2];
    if (width == 0) return 0;
    raster::setFill(data[0] & 1 ? raster::kLsbFirst : raster::kMsbFirst);
    const std::span<const uint8_t> coded(data + 3, size - 3);
    // The first line is decoded against a line that is white throughout.
    std::vector<uint32_t> reference(size_t(width) + 2, 0), runs(size_t(width) + 2, 0);
    reference[0] = width;
    size_t position = 0;
    for (uint64_t line = 0; line < kMaxPixels / width; ++line) {
        uint32_t count = 0;
        const int result = raster::decode_g4(coded, &position, reference, width, &count, runs);
        if (count > runs.size()) std::abort();
        check_line(std::span(runs).first(count), width);
        if (result == raster::kG4EndOfData) break;
    }
    return 0;
}

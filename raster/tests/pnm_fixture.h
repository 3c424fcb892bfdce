#pragma once
// Netpbm fixtures (P4, P5, P6 and P7 with 8-bit samples) as scans of the engine.
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"

namespace raster::test {

using Bytes = std::vector<uint8_t>;

struct Pnm {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;  // samples per pixel; 0 for a bitmap (P4)
    std::vector<Bytes> rows;  // as stored: packed bits (1 = black) or interleaved samples
};

// Reads a fixture of data/rotation; a missing or malformed file fails the calling test.
Pnm read_pnm(const std::string& name);

// The rows as engine scans: one plane after another (W bytes each) for samples, or the
// run lengths of a bitmap row (32-bit, white first).
std::vector<Bytes> plane_scans(const Pnm& pnm);
std::vector<Bytes> run_scans(const Pnm& pnm, std::vector<uint32_t>* counts);

// Run lengths as the bytes of a 32-bit run-length scan.
Bytes runs_to_bytes(const std::vector<uint32_t>& runs);

// Decodes 32-bit run-length scans back to bitmap rows packed as in P4.
Bytes runs_to_bits(const uint8_t* runs, uint32_t count, uint32_t width);

// An image descriptor for the fixture: grey (or palette) for one sample, RGB with every
// further sample as an extra plane, run-length bilevel for a bitmap.
RgbImage pnm_image(const Pnm& pnm, int32_t colour_model);

}  // namespace raster::test

#pragma once
// Runs test scans through filters in one pass of the real pipeline and captures what the
// output driver receives.
#include <cstdint>
#include <vector>

#include "core/options.h"
#include "core/pipeline.h"

namespace raster::test {

using Bytes = std::vector<uint8_t>;

struct Captured {
    RgbImage image;                // the output image as the writer saw it at open
    std::vector<Bytes> scans;      // bytes per scan of the output image, per put_scan
    std::vector<uint32_t> pixels;  // the output image's pixels per scan at each put_scan
    std::vector<Bytes> aux;        // its auxiliary data at each put_scan
};

struct Input {
    RgbImage image;
    std::vector<Bytes> scans;
    std::vector<uint32_t> run_counts;  // run-length input: the pixels-per-scan field per scan
};

// The filters are added in order at the end of the pass; `arg` goes to every instance.
Captured run_pass(RgbOptions& options, const Input& input, const std::vector<const RgbFilter*>& filters,
                  const void* arg = nullptr);

// Images of 8-bit samples (one plane for grey and palette, three planes for RGB) and of
// packed or run-length bilevel scans.
RgbImage grey_image(uint32_t width, uint32_t scans);
RgbImage rgb_image(uint32_t width, uint32_t scans);
RgbImage palette_image(uint32_t width, uint32_t scans, const uint8_t* palette);
RgbImage packed_image(uint32_t width, uint32_t scans, int bit_order = 1);
RgbImage runs_image(uint32_t width, uint32_t scans);

// Run lengths as the bytes of a 32-bit run-length scan.
Bytes runs32(const std::vector<uint32_t>& runs);

RgbOptions default_options();

}  // namespace raster::test

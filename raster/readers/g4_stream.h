#pragma once
// A Group 4 image held in memory, decoded line after line against the line before it, and the
// one warning a reader gives when its data are damaged.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace raster {

class G4Stream {
public:
    // Starts over on `data` (in the bit order given, see setFill) with lines `width` pixels
    // wide; the first line is decoded against a line that is white throughout.
    void start(std::span<const uint8_t> data, uint32_t width, int fill_order);
    // Decodes the next line; decode_g4's result. runs() holds the line either way.
    int next();
    std::span<const uint32_t> runs() const { return {runs_.data(), count_}; }

private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;  // next bit of the data to read
    uint32_t width_ = 0;
    int fill_order_ = 0;
    uint32_t count_ = 0;
    bool fresh_ = false;  // no line decoded since start
    std::vector<uint32_t> reference_;
    std::vector<uint32_t> runs_;
};

// Group 4 has no point to pick up again after a fault: a reader warns once (its flag) that
// the image is damaged from `line` (counted from 1) on.
void warn_damaged_g4(int result, const std::string& path, uint32_t line, bool* warned);

}  // namespace raster

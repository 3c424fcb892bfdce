#pragma once
// What the readers that hold their whole image (or its decoded data) from open on share: the
// buffer, the size of the file that must hold the data first, and RGB plane scans.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace raster {

struct RgbImage;

class HeldImage {
public:
    // A zero-filled buffer from the engine's allocator (a failure ends the run with its memory
    // message).
    void allocate(size_t size);
    uint8_t* get() const { return data_.get(); }
    explicit operator bool() const { return bool(data_); }

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, Free> data_;
};

// The size of the open file in bytes; 0 when it is not a regular file.
uint64_t file_size(FILE* file);
// The bytes of the file from the stream's position to its end; 0 when they are not known.
uint64_t bytes_left(FILE* file);

// Describes scans of 8-bit red, green and blue planes of the width, one after another.
void describe_rgb_planes(RgbImage& image, uint32_t width, uint32_t height);

}  // namespace raster

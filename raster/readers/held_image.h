#pragma once
// What the readers that hold their whole image (or its decoded data) from open on share: the
// buffer, the size of the file that must hold the data first, and RGB plane scans.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "readers/data_fill.h"

namespace raster {

struct RgbImage;

// Rows stored pass after pass, each pass every step-th row from its first (interlaced images);
// the passes take each row once.
struct RowPass {
    uint32_t first, step;
};

// Where row y of an image of `height` rows comes among its rows stored in the passes.
size_t stored_row(uint32_t y, uint32_t height, std::span<const RowPass> passes);

// Rows of RGB pixels are held a piece of at most kPiecePixels pixels at a time, each piece as
// its red, green and blue planes: a row no wider is held as the three planes it is handed out
// as.
inline constexpr size_t kPiecePixels = 65536;

// A piece of a row: the red, green and blue values of its pixels.
struct RgbPiece {
    uint8_t* red;
    uint8_t* green;
    uint8_t* blue;
    size_t pixels;
};

// An image (or its decoded data) held as rows in the order the file gives them, zero-filled.
// A file whose size backs its claim gets every row at once; one whose size is not known gets
// room as its bytes come, from a small start whatever a row's claimed size, so that its buffer
// stays within twice what its data filled.
class HeldImage {
public:
    // Room for `rows` rows of `row_bytes` bytes: all of it now when `backed`, else as it is
    // needed. A failing allocation ends the run with the engine's memory message.
    void allocate(size_t rows, size_t row_bytes, bool backed);
    // Room for the next n bytes of the rows, zero-filled. Asking past the rows allocated for is
    // a fault of the reader, which ends the process before anything is written past them.
    uint8_t* next(size_t n);
    uint8_t* next_row() { return next(row_bytes_); }
    // Rows of three bytes a pixel: the next piece of the row, to its end or to kPiecePixels
    // pixels.
    RgbPiece next_piece();
    // The file's n-th row; null unless the whole of it came.
    const uint8_t* row(size_t n) const;
    // The file's n-th row of pieces into three planes of its pixels; the pieces that did not
    // come are 0.
    void copy_planes(size_t n, uint8_t* out) const;

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };
    // What came of the file's n-th row.
    std::span<const uint8_t> arrived(size_t n) const;
    void grow(size_t room);

    std::unique_ptr<uint8_t, Free> data_;
    size_t row_bytes_ = 0;
    size_t rows_ = 0;   // the image's
    size_t size_ = 0;   // of all its rows
    size_t room_ = 0;   // bytes the buffer holds
    size_t count_ = 0;  // bytes handed out
    bool backed_ = false;
};

// The size of the open file in bytes; kUnknownSize when it is not a regular file.
uint64_t file_size(int descriptor);
uint64_t file_size(FILE* file);
// The bytes of the file from the stream's position to its end; kUnknownSize when the file's
// size is not known.
uint64_t bytes_left(FILE* file);

// Describes scans of 8-bit red, green and blue planes of the width, one after another.
void describe_rgb_planes(RgbImage& image, uint32_t width, uint32_t height);

}  // namespace raster

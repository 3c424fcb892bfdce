#pragma once
// The viewer's row reader: a raster file read row by row through the viewer build's format
// table, its rows turned by at most one converting filter into packed bilevel, grey or RGB.
#ifdef YDN_VIEWER_BUILD
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/drivers.h"
#include "core/image.h"
#include "core/pipeline.h"

namespace raster {

struct RgbOptions;

// What rgb_open says the rows hold.
enum RowFormat : int {
    kBilevelRows = 0,  // 1 bit a pixel, most significant bit first, 1 is black
    kGreyRows = 1,     // 1 byte a pixel
    kRgbRows = 2,      // 3 bytes a pixel: R, G, B
};

inline constexpr size_t kReaderMessageSize = 255;

struct RgbReader {
    RgbReader();
    // Ends an input driver still open and closes the converter, so that a reader given up on
    // (a failed open) leaves no file open and no temporary file behind.
    ~RgbReader();
    RgbReader(const RgbReader&) = delete;
    RgbReader& operator=(const RgbReader&) = delete;

    // The input driver's end result; the converter is closed as well.
    int finish();

    std::unique_ptr<RgbInputDriver> input;
    bool input_open = false;
    std::unique_ptr<RgbOptions> options;
    RgbImage in;
    RgbImage converted;  // the output image while a converter runs
    RgbImages images;    // {options, &in, &in or &converted}
    const RgbFilter* converter = nullptr;
    std::unique_ptr<RgbFilterState> state;
    std::unique_ptr<uint8_t[]> row;  // the input image's bytes per scan
    uint32_t fetched = 0;
    char message[kReaderMessageSize] = {};
};

// Opens the file, turned by 270 degrees when rotate is 1. Returns the reader, or null; the
// message points at the text of any failure (for a null result a buffer that keeps it until the
// next open that fails).
RgbReader* rgb_open(const char* path, int rotate, uint32_t* columns, uint32_t* rows, int* colour_specification,
                    const char** message);
// The next row, owned by the reader and valid until the next call; null with the message set.
const uint8_t* rgb_get_scan(RgbReader* reader, const char** message);
// 0, or non-zero when the input driver's end failed; frees the reader.
int rgb_close(RgbReader* reader);

// Turns the options' input by the options' orthogonal angle in one pass, after which the
// options' input init function reads the turned image. 0, or 1 with the text in the message
// (kReaderMessageSize bytes).
int flip_image(RgbOptions* options, char* message);

// Whether the converters can make rows of the image: images stored one plane after another
// are combined, which takes RGB (or a single grey plane) only.
bool rows_supported(const RgbImage& image);

}  // namespace raster
#endif

#pragma once
// A source of raster rows for the raster view.
#include <cstdint>

namespace viewer {

// What the rows hold.
enum ColorSpecification : int {
    kBilevel = 0,  // 1 bit a pixel, most significant bit first, 1 is black
    kGrey = 1,     // 1 byte a pixel
    kColour = 2,   // 3 bytes a pixel: R, G, B
};

class RasterContentProvider {
public:
    virtual ~RasterContentProvider() = default;
    virtual int getHeight() const = 0;
    virtual int getWidth() const = 0;
    virtual int getColorSpecification() const = 0;
    virtual const char* getType() const = 0;
    virtual const char* getDetailedType() const = 0;
    // The next row's bytes, or null when it cannot be read.
    virtual const uint8_t* getNextRow() const = 0;
    // Why the last row could not be read.
    virtual const char* getRowError() const = 0;
};

}  // namespace viewer

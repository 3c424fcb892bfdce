#pragma once
// A source of raster rows for the raster view.
#include <cstdint>

namespace viewer {

class RasterContentProvider {
public:
    virtual ~RasterContentProvider() = default;
    virtual int getHeight() const = 0;
    virtual int getWidth() const = 0;
    // What the rows hold, as the raster library's reader says it (raster::RowFormat).
    virtual int getColorSpecification() const = 0;
    virtual const char* getType() const = 0;
    virtual const char* getDetailedType() const = 0;
    // The next row's bytes, or null when it cannot be read.
    virtual const uint8_t* getNextRow() const = 0;
    // Why the last row could not be read.
    virtual const char* getRowError() const = 0;
};

}  // namespace viewer

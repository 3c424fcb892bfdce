#pragma once
// The format table binding format names to reader and writer init functions.
#include <span>

#include "drivers.h"

namespace raster {

struct RgbFormat {
    const char* name;
    RgbInputInit input;
    RgbOutputInit output;
};

std::span<const RgbFormat> format_table();

}  // namespace raster

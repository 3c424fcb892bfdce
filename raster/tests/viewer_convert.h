#pragma once
// Conversions through the raster program over the viewer build (raster_viewer_run) to a TIFF,
// checked on the pixels of the TIFF as libtiff reads them back.
#include <cstdint>
#include <string>
#include <vector>

#include "pnm.h"

namespace viewertest {

using Rgb = std::vector<uint8_t>;  // R, G, B of every pixel, row after row

// The netpbm image's pixels as RGB (a bitmap's 1 is black).
Rgb rgb_of(const rtltest::Pnm& pnm);

// Whatever its kind, the TIFF's pixels through libtiff's RGBA interface, top row first.
Rgb rgb_of_tiff(const std::string& path, uint32_t* width, uint32_t* length);

// Converts the file to a TIFF through convert_to_tiff (the keyword lines added to its parameter
// file), and checks the exit status 0 and that the TIFF holds
// the expected image (gtest failures); with bits not 0, also that the TIFF has that many bits a
// sample.
void expect_tiff_conversion(const std::string& file, const rtltest::Pnm& expected, const std::string& keywords = "",
                            int bits = 0);

}  // namespace viewertest

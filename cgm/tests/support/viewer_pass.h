#pragma once
// Converts a TIFF to the "cgm" output through the passes of the raster library's viewer build,
// as a conversion request naming that output would. Messages go to standard error.
#include <string>

namespace cgmtest {

void tiff_to_cgm(const std::string& tiff, const std::string& cgm);

}  // namespace cgmtest

#pragma once
// Init functions of the writers.
#include "core/drivers.h"

namespace raster {

std::unique_ptr<RgbOutputDriver> rtl_init_output();
std::unique_ptr<RgbOutputDriver> scanbuf_init_output();
std::unique_ptr<RgbOutputDriver> null_init_output();
#ifdef YDN_VIEWER_BUILD
std::unique_ptr<RgbOutputDriver> tiff_init_output();
#endif

}  // namespace raster

#pragma once
// Init functions of the format readers.
#include "core/drivers.h"

namespace raster {

std::unique_ptr<RgbInputDriver> jpeg_init_input();
std::unique_ptr<RgbInputDriver> cals_init_input();
std::unique_ptr<RgbInputDriver> dummy_init_input();  // generic RGB
std::unique_ptr<RgbInputDriver> tiff_init_input();
#ifdef YDN_VIEWER_BUILD
std::unique_ptr<RgbInputDriver> hmr_init_input();
#endif
#ifdef YDN_VIEWER_BUILD
std::unique_ptr<RgbInputDriver> ig_init_input();        // Intergraph
std::unique_ptr<RgbInputDriver> autotrol_init_input();
#endif

}  // namespace raster

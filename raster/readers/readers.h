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
// The TIFF reader on a temporary file this run wrote and holds open: it takes the descriptor
// over, trusts the file's directory as its own work, and names the file by the options' input
// file in its messages.
std::unique_ptr<RgbInputDriver> tiff_init_input_temporary(int descriptor);
#ifdef YDN_VIEWER_BUILD
// Workstation raster formats: headerless RGB, X window dumps, Sun raster, Landmark, SGI.
std::unique_ptr<RgbInputDriver> scan_rgb_init_input();
std::unique_ptr<RgbInputDriver> pix_rgb_init_input();
std::unique_ptr<RgbInputDriver> xwd_init_input();
std::unique_ptr<RgbInputDriver> sun_init_input();
std::unique_ptr<RgbInputDriver> lm_init_input();
std::unique_ptr<RgbInputDriver> sgi_init_input();
#endif

}  // namespace raster

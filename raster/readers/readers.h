#pragma once
// Init functions of the format readers.
#include "core/drivers.h"

namespace raster {

std::unique_ptr<RgbInputDriver> jpeg_init_input();
std::unique_ptr<RgbInputDriver> cals_init_input();
std::unique_ptr<RgbInputDriver> dummy_init_input();  // generic RGB
std::unique_ptr<RgbInputDriver> tiff_init_input();
#ifndef YDN_VIEWER_BUILD
// Separation raster files; no format name binds it.
std::unique_ptr<RgbInputDriver> yovr_init_input();
#endif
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
// PC and web formats: GIF, Windows and OS/2 bitmaps, Targa, PCX.
std::unique_ptr<RgbInputDriver> gif_init_input();
std::unique_ptr<RgbInputDriver> bmp_init_input();
std::unique_ptr<RgbInputDriver> tga_init_input();
std::unique_ptr<RgbInputDriver> pcx_init_input();
// Engineering rasters: Intergraph and Autotrol.
std::unique_ptr<RgbInputDriver> ig_init_input();
std::unique_ptr<RgbInputDriver> autotrol_init_input();
#endif

}  // namespace raster

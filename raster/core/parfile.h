#pragma once
// The request parameter file.
#include <string>

namespace raster {

struct RgbOptions;

// Reads the parameter file with the standard keyword table.
int rgb_load_options(const char* path, RgbOptions* options);
// Loads the plotter configuration "<YDNPRG><name>.cfg" into the options; fatal 70 on failure.
void read_config(const char* name, std::string* joined, RgbOptions* options);

}  // namespace raster

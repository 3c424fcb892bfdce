#pragma once
// The request parameter file.
#include <span>
#include <string>

namespace raster {

struct RgbOptions;

// Reads the parameter file with the standard keyword table.
int rgb_load_options(const char* path, RgbOptions* options);
// rgb_load_options without check_options.
int rgb_read_options(const char* path, RgbOptions* options);
// As rgb_get_options, but the extra names are accepted as keywords whose lines are skipped.
int rgb_get_some_options(const char* path, RgbOptions* options, std::span<const char* const> extra_names);
// Loads the plotter configuration "<YDNPRG><name>.cfg" into the options; fatal 70 on failure.
void read_config(const char* name, std::string* joined, RgbOptions* options);

}  // namespace raster

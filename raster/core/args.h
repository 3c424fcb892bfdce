#pragma once
#include <string>

namespace raster {

struct RgbOptions;

// Reads the command line from the last argument to the first; returns the parameter file
// (empty for an information run, whose image becomes the input file).
std::string rgb_get_args(int argc, char** argv, RgbOptions* options);
[[noreturn]] void usage(const char* program);
void rgb_version();

}  // namespace raster

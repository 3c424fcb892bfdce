#pragma once
// Plotter configuration record: twelve words and six texts, read from "<YDNPRG><name>.cfg".
#include <array>
#include <cstdint>
#include <string>

namespace raster {

struct PlotterConfig {
    std::array<int32_t, 12> words{};      // host order; word 8 remapped
    std::array<std::string, 6> texts;     // fields A to F
};

enum PlotterWord { kColourClass = 1, kResolution = 2, kWidthBytes = 3, kMaxLength = 4, kMake = 10, kXspMode = 11 };

}  // namespace raster

namespace raster {

// Reads "<YDNPRG><name>.cfg"; 0 with the record filled and the joined text set, or -1.
int readcfg(const char* name, PlotterConfig* record, std::string* joined);
// Removes trailing spaces; an empty result becomes the default character alone.
std::string& rmspaces(std::string& text, char default_character);
// Default gamma of a plotter make at a resolution from "<YDNPRG>gamma.dft"; 0, or -1
// when the directory variable or the file is missing.
int GetDefaultGammaValue(int make, double* gamma, int resolution);

}  // namespace raster

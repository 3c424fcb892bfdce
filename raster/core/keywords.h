#pragma once
// The keyword table of the request parameter file and the pieces its handlers share.
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace raster {

struct RgbOptions;
struct RgbConvolution;

using KeywordHandler = void (*)(FILE* file, const std::string& keyword, RgbOptions& options);

struct Keyword {
    const char* name;
    KeywordHandler handler;
};

// The refusal of a plot size the job cannot state, named "size" for either keyword.
inline constexpr const char* kTooLargeSize = "Too large x or y size not legal - size ignored.";

// 63 rows; the viewer build inserts "plotter" at index 1.
std::span<const Keyword> keyword_table();
// Reads the parameter file through the given table; unknown words skip their line.
int rgb_load_options(const char* path, RgbOptions* options, std::span<const Keyword> table);

void skip_keyword_line(FILE* file, const std::string& keyword, RgbOptions& options);
void transparent_indices_keyword(FILE* file, const std::string& keyword, RgbOptions& options);
void translucent_indices_keyword(FILE* file, const std::string& keyword, RgbOptions& options);

// Marks the indices of a list such as "0,5-7" with value; non-zero when an item is malformed
// (items before it keep their marks).
int parse_transparency_list(const std::string& list, uint8_t value, std::array<uint8_t, 256>* table);
RgbConvolution& add_conv_filter(RgbOptions* options);

}  // namespace raster

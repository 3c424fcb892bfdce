#pragma once
// Splitting a text into fields.
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// The non-empty runs of text between any of the delimiter characters.
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters);

}  // namespace foundation

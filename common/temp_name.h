#pragma once
// The name of a temporary that is written beside a file and then renamed over it.
#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// A mkstemp pattern in the file's directory: the file's whole name followed by ".XXXXXX".
// Where that is longer than the directory's limit on a name (NAME_MAX when the file system
// does not say), the file's name is cut just enough to fit, never inside a UTF-8 character.
std::string TempPattern(std::string_view path);

// The same for a given limit on the length of a name.
std::string TempPattern(std::string_view path, std::size_t nameMax);

}  // namespace common

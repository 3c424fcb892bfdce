#pragma once
// The temporary that is written beside a file and then renamed over it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace common {

// Makes a fresh file from a pattern that ends in six X's, replacing them; returns a
// non-negative value when it made one, else a negative one with errno set.
using TempMaker = std::function<int(std::string& pattern)>;

// Creates a temporary in the file's directory through make, and returns make's result; name
// receives the temporary's path, or the last one tried when none was made.
// The temporary is named after the file: its whole name followed by ".XXXXXX", cut just
// enough to fit the directory's limit on a name (NAME_MAX when the file system does not say).
// Where the system still finds that too long (the path passes PATH_MAX, or the file system
// takes shorter names than it says), the name loses seven bytes instead, so that the
// temporary is no longer than the file. A name is never cut inside a UTF-8 character.
int CreateTemp(std::string_view path, std::string& name, const TempMaker& make);
// The same as if the directory's limit on a name were nameMax.
int CreateTemp(std::string_view path, std::string& name, std::size_t nameMax, const TempMaker& make);

// mkostemp beside the file, with open flags such as O_CLOEXEC: the descriptor, or -1.
int MakeTemp(std::string_view path, std::string& name, int flags = 0);

}  // namespace common

#pragma once
// Small helpers of the engine: request names, lower-casing, temporary files, host order.
#include <string>

namespace raster {

// The path's last component without its last extension.
std::string rgb_request_name(const std::string& path);
std::string& tolower_str(std::string& s);
bool little_endian();

// A new temporary file in the directory (ignored when empty), its name beginning with at
// most the first 5 characters of the prefix; created exclusively and removed from the
// directory at once, so that no way the run ends, a kill included, leaves it behind: the
// descriptor keeps its data for as long as the run needs it, the name serves messages.
// Returns the open descriptor (-1 on failure, errno set); the name is stored either way (the
// pattern it was made from when it could not be created).
int rgb_temp_file(const char* directory, const std::string& prefix, std::string* name);

// The directory and prefix every engine temporary uses: YDNWRK and the request name.
int rgb_request_temp_file(const std::string& request_path, std::string* name);

}  // namespace raster

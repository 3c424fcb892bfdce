#pragma once
// Small helpers of the engine: request names, lower-casing, temporary files, host order.
#include <string>

namespace raster {

// The path's last component without its last extension.
std::string rgb_request_name(const std::string& path);
std::string& tolower_str(std::string& s);
bool little_endian();

// A new temporary file in the directory (ignored when empty), its name beginning with at
// most the first 5 characters of the prefix; created exclusively. Returns the open
// descriptor (-1 on failure, errno set) and stores the name.
int rgb_temp_file(const char* directory, const std::string& prefix, std::string* name);

// The directory and prefix every engine temporary uses: YDNWRK and the request name.
int rgb_request_temp_file(const std::string& request_path, std::string* name);

}  // namespace raster

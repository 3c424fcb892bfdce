#include "util.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <stdlib.h>

namespace raster {

std::string rgb_request_name(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string& tolower_str(std::string& s)
{
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool little_endian()
{
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

int rgb_temp_file(const char* directory, const std::string& prefix, std::string* name)
{
    std::string path = directory ? directory : "";
    path += prefix.substr(0, 5);
    path += "XXXXXX";
    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd >= 0) *name = buffer.data();
    return fd;
}

int rgb_request_temp_file(const std::string& request_path, std::string* name)
{
    const size_t slash = request_path.rfind('/');
    const std::string prefix = slash == std::string::npos ? request_path : request_path.substr(slash + 1);
    return rgb_temp_file(std::getenv("YDNWRK"), prefix, name);
}

}  // namespace raster

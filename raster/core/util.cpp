/*
 * Helpers for request names, lower-casing, host byte order and temporary files.
 * rgb_request_temp_file takes the directory from YDNWRK and the prefix from the request path, then
 * rgb_temp_file creates the file.
 */
#include "util.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

namespace raster {

std::string rgb_request_name(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Example: "/w/job.a.req" gives "job.a"; a name that is only an extension gives an empty
    // string.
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
    // The lowest-addressed byte of the value 1 is 1 only on a little-endian host.
    return first == 1;
}

int rgb_temp_file(const char* directory, const std::string& prefix, std::string* name)
{
    std::string path = directory ? directory : "";
    // The directory is joined without a separator, so it must end in '/' itself.
    path += prefix.substr(0, 5);
    path += "XXXXXX";
    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back('\0');
    // No signal may end the run between the file's creation and its removal.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, s);
    sigprocmask(SIG_BLOCK, &ending, &before);
    const int fd = mkostemp(buffer.data(), O_CLOEXEC);
    // Saved before unlink and sigprocmask can change it, and restored for the caller.
    const int error = errno;
    if (fd >= 0) unlink(buffer.data());
    sigprocmask(SIG_SETMASK, &before, nullptr);
    *name = fd >= 0 ? std::string(buffer.data()) : path;
    errno = error;
    return fd;
}

int rgb_request_temp_file(const std::string& request_path, std::string* name)
{
    const size_t slash = request_path.rfind('/');
    const std::string prefix = slash == std::string::npos ? request_path : request_path.substr(slash + 1);
    return rgb_temp_file(std::getenv("YDNWRK"), prefix, name);
}

}  // namespace raster

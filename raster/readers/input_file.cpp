/*
 * Opens the input file for binary reading through stdio, with a fatal message if it fails, and
 * closes it at most once, warning if the close fails.
 */
#include "readers/input_file.h"

#include <cerrno>
#include <cstring>

#include "core/messages.h"

namespace raster {

InputFile::~InputFile()
{
    if (file_) std::fclose(file_);
}

void InputFile::open(const std::string& path)
{
    path_ = path;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) rgb_status(kFatal, 6, "%s : %s", path.c_str(), std::strerror(errno));
}

void InputFile::close()
{
    if (!file_) return;
    const int result = std::fclose(file_);
    // Cleared before the result is checked, so the destructor never closes the stream again.
    file_ = nullptr;
    if (result != 0) rgb_status(kWarning, 8, "%s : %s", path_.c_str(), std::strerror(errno));
}

}  // namespace raster

/*
 * Wraps a stdio stream opened in binary mode and records its size once at opening; reads, seeks
 * and skips are checked against that size before the stream is touched.
 */
#include "input.h"

#include <sys/stat.h>

#include <algorithm>

namespace fileid {

Input::Input(const char* path) : file_(std::fopen(path, "rb"))
{
    struct stat st;
    // size_ stays 0 when fstat fails or the file is empty, so any read of one or more bytes then
    // fails.
    if (file_ && fstat(fileno(file_.get()), &st) == 0 && st.st_size > 0) size_ = std::uint64_t(st.st_size);
}

std::uint64_t Input::position() const
{
    const long at = std::ftell(file_.get());
    // A failed ftell counts as the end of the file, leaving nothing remaining.
    return at < 0 ? size_ : std::uint64_t(at);
}

std::uint64_t Input::remaining() const
{
    return size_ - std::min(position(), size_);
}

bool Input::read(std::span<unsigned char> out)
{
    if (out.size() > remaining()) return false;
    return std::fread(out.data(), 1, out.size(), file_.get()) == out.size();
}

bool Input::read_at(std::uint64_t offset, std::span<unsigned char> out)
{
    return seek(offset) && read(out);
}

bool Input::seek(std::uint64_t offset)
{
    return offset <= size_ && std::fseek(file_.get(), long(offset), SEEK_SET) == 0;
}

bool Input::skip(std::uint64_t count)
{
    return count <= remaining() && seek(position() + count);
}

bool read_start(const char* path, std::span<unsigned char> out)
{
    Input in(path);
    return in.is_open() && in.read(out);
}

}  // namespace fileid

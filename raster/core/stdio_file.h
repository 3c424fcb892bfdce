#pragma once
// A stdio stream that is closed when it goes out of scope.
#include <cstdio>
#include <memory>

namespace raster {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using StdioFile = std::unique_ptr<FILE, FileCloser>;

inline StdioFile open_stdio(const char* path, const char* mode)
{
    return StdioFile(std::fopen(path, mode));
}

}  // namespace raster

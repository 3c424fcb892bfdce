#pragma once
// The input file of a reader that reads through stdio: opened "rb", closed at the reader's end.
#include <cstdio>
#include <string>

namespace raster {

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // A failing open is the fatal open message with the path and the system error.
    void open(const std::string& path);
    // A failing close is the close warning; the file is gone either way.
    void close();

    FILE* get() const { return file_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    FILE* file_ = nullptr;
};

}  // namespace raster

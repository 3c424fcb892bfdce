#pragma once
// The input of the workstation raster readers (raw RGB, XWD, Sun raster, Landmark): a file
// opened "rb" like every reader's input, read through yread on its descriptor.
#ifdef YDN_VIEWER_BUILD
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "readers/input_file.h"

namespace raster {

class PositionedFile {
public:
    // A failing open is the fatal open message; a failing close the close warning.
    void open(const std::string& path) { file_.open(path); }
    void close() { file_.close(); }
    const std::string& path() const { return file_.path(); }

    // Reads up to count bytes at the offset, or at the current position for -1. Returns the
    // bytes read, fewer only at the end of the file, or -1 on a read error (errno set).
    ssize_t read(void* buffer, size_t count, off_t offset = -1);
    // The file's size; the position is back at the start afterwards. -1 when it cannot be found.
    off_t size();

private:
    InputFile file_;
};

// The older reader modules print lines of their own and end the process themselves with
// the status of their kind (3 memory, 4 reading, 5 other).
[[noreturn]] void module_exit(int status);

}  // namespace raster
#endif

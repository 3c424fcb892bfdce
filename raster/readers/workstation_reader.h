#pragma once
// What the workstation raster readers of the viewer build (raw RGB, XWD, Sun raster, Landmark,
// SGI) share: the input file read through yread, the image they describe, their driver's end
// and the end of the process that their older modules call themselves.
#ifdef YDN_VIEWER_BUILD
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/drivers.h"
#include "readers/input_file.h"

namespace raster {

struct RgbImage;
struct RgbOptions;

// A file opened "rb" like every reader's input, read through yread on its descriptor.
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
    // The position the next read at the current position starts from; -1 when it is not known.
    off_t tell();

private:
    InputFile file_;
};

// Every reader of the family delivers RGB of 8 bits a sample, one plane after another unless
// it says otherwise: three samples a pixel, three bytes a pixel in a scan.
void describe_rgb(RgbImage& image, uint32_t width, uint32_t scans);

// A reader of the family that reads its file itself: opened at open, closed at the end.
class PositionedReader : public RgbInputDriver {
public:
    int end(RgbOptions&, RgbImage&) override;

protected:
    void open_file(const RgbOptions& options);
    // Fatal message 9: a line that did not give the image's width in pixels.
    [[noreturn]] static void pixel_count_error();

    PositionedFile file_;
};

// The older reader modules print lines of their own and end the process themselves with
// the status of their kind (3 memory, 4 reading, 5 other).
[[noreturn]] void module_exit(int status);

// Their line after a read that came up short, as perror prints it: "<facility>: " and the
// system error text, or "Premature end of file." when the read (which returned `got`) ended
// at the end of the file with no system error to tell.
void print_read_failure(const char* facility, ssize_t got);

}  // namespace raster
#endif

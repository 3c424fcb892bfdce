/*
 * Reads the viewer build's workstation raster files through yread on the input file's descriptor,
 * and finds the file's size and position with lseek. It also fills in the 8-bit RGB image
 * description and closes the file at the driver's end. It gives the shared fatal pixel-count
 * message, the process exit and the short-read message line.
 */
#ifdef YDN_VIEWER_BUILD
#include "readers/workstation_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/yio.h"

namespace raster {

ssize_t PositionedFile::read(void* buffer, size_t count, off_t offset)
{
    const int fd = fileno(file_.get());
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t total = 0;
    // A pipe may hand over a request in parts; only the end of the data stops the reading.
    while (total < count) {
        ssize_t got = 0;
        int error = 0;
        // Only the first part goes to the requested offset; each later part passes -1 and reads at
        // the current position.
        if (!yread(fd, bytes + total, count - total, total == 0 ? offset : -1, &got, &error)) {
            errno = error;
            return -1;
        }
        // A zero count means the end of the data: asking for 100 bytes and getting 60, then 0,
        // returns 60.
        if (got == 0) break;
        total += size_t(got);
    }
    return ssize_t(total);
}

off_t PositionedFile::size()
{
    const int fd = fileno(file_.get());
    const off_t end = lseek(fd, 0, SEEK_END);
    // A failed SEEK_END already yields -1 as end; a failed rewind also gives -1, so callers never
    // read from a stray position.
    if (lseek(fd, 0, SEEK_SET) != 0) return -1;
    return end;
}

off_t PositionedFile::tell()
{
    return lseek(fileno(file_.get()), 0, SEEK_CUR);
}

void describe_rgb(RgbImage& image, uint32_t width, uint32_t scans)
{
    image.pixels_per_scan = width;
    image.scans = scans;
    image.samples_per_pixel = 3;
    image.bits_per_sample = 8;
    image.bytes_per_scan = 3 * width;
}

int PositionedReader::end(RgbOptions&, RgbImage&)
{
    file_.close();
    return 0;
}

void PositionedReader::open_file(const RgbOptions& options)
{
    file_.open(options.input_file.value_or(""));
}

void PositionedReader::pixel_count_error()
{
    rgb_status(kFatal, 9, "get_scan read incorrect number of pixels from file");
    // rgb_status with kFatal is taken not to return, which the [[noreturn]] declaration relies on.
    __builtin_unreachable();
}

void module_exit(int status)
{
    std::exit(status);
}

void print_read_failure(const char* facility, ssize_t got)
{
    if (got < 0) std::perror(facility);
    else std::fprintf(stderr, "%s: Premature end of file.\n", facility);
}

}  // namespace raster
#endif

/*
 * Thin wrappers over POSIX open, read and close that return 1 on success and 0 on failure, storing
 * errno in *error; some failures print a message or end the process.
 */
#include "yio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace raster {

int yopen(const char* path, int type, int* descriptor, int* error)
{
    static const char* const kFailures[] = {
        "%YOPEN-E Open read only failed",
        "%YOPEN-E Open/create write only failed",
        "%YOPEN-E Open/create write append failed",
        "%YOPEN-E Open/create write or read failed",
    };
    static const int kFlags[] = {O_RDONLY, O_WRONLY | O_CREAT, O_WRONLY | O_APPEND | O_CREAT, O_RDWR | O_CREAT};
    // type indexes both tables; any other value exits with status 5.
    if (type < 0 || type > 3) {
        std::fprintf(stderr, "%%YOPEN-E-OPENTYPE: Invalid open type:%d\n", type);
        std::exit(5);
    }
    const int fd = open(path, kFlags[type], 0666);
    if (fd < 0) {
        *error = errno;
        std::perror(kFailures[type]);
        std::fprintf(stderr, "%%YOPEN-I-INFILE input file %s\n", path);
        return 0;
    }
    *descriptor = fd;
    return 1;
}

int yread(int descriptor, void* buffer, size_t count, off_t offset, ssize_t* got, int* error)
{
    // A negative offset reads from the current position; a failed seek exits with status 4.
    if (offset >= 0 && lseek(descriptor, offset, SEEK_SET) < 0) {
        std::perror("%%YREAD-E-LSEEK");
        std::exit(4);
    }
    *got = read(descriptor, buffer, count);
    if (*got < 0) {
        *error = errno;
        std::perror("%%YREAD-E-READ");
        return 0;
    }
    // A short read, or 0 at end of file, still counts as success.
    return 1;
}

int yclose(int descriptor, int* error)
{
    if (close(descriptor) != 0) {
        *error = errno;
        return 0;
    }
    return 1;
}

}  // namespace raster

#pragma once
// Low-level open, positioned read and close on file descriptors, reporting through
// "%YOPEN"/"%YREAD" lines. Each returns 1 for success and 0 with the system error number.
#include <sys/types.h>

#include <cstddef>

namespace raster {

// type 0 read only; 1 write only, created when missing; 2 the same, appending; 3 read and
// write, created when missing. New files get 0666 under the umask. Another type ends the
// process with status 5.
int yopen(const char* path, int type, int* descriptor, int* error);
// Seeks to offset first when it is 0 or more (a failing seek ends the process with status 4);
// a short read is not an error.
int yread(int descriptor, void* buffer, size_t count, off_t offset, ssize_t* got, int* error);
int yclose(int descriptor, int* error);

}  // namespace raster

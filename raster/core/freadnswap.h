#pragma once
#include <cstddef>
#include <cstdio>

namespace raster {

// Reads count elements of size bytes; with swap, reverses the bytes of each 2-, 4- or 8-byte
// element. Returns 1 when nothing could be read, else 0 (also after a short read).
int freadNswap(void* buffer, size_t size, size_t count, FILE* file, int swap);

}  // namespace raster

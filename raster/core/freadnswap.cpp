/*
 * Reads elements from a stdio stream and, with swap set, reverses the bytes of each element read.
 * A short read swaps only what arrived, and other sizes stay unswapped.
 */
#include "freadnswap.h"

#include <algorithm>

namespace raster {

int freadNswap(void* buffer, size_t size, size_t count, FILE* file, int swap)
{
    const size_t got = std::fread(buffer, size, count, file);
    if (got == 0) return 1;
    if (!swap || size == 1) return 0;
    if (size != 2 && size != 4 && size != 8) {
        std::fprintf(stderr, "%%RLE-E-READ, Byteswapping on an element of size %i is not defined.\n", int(size));
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t i = 0; i < got; ++i) std::reverse(bytes + i * size, bytes + (i + 1) * size);
    return 0;
}

}  // namespace raster

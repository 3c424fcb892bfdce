// Font files are little-endian: on any other host their fields are swapped after reading.
#include <bit>
#include <cstdio>
#include <utility>

#include "cgm/text/engine.h"

namespace cgm {
namespace {

int SwapEach(void* values, int n, int width)
{
    if (n <= 0) {
        std::printf("%%SWAP4-E-INVLEN, input array empty : %d\n", n);
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(values);
    for (int i = 0; i < n; ++i, bytes += width)
        for (int lo = 0, hi = width - 1; lo < hi; ++lo, --hi) std::swap(bytes[lo], bytes[hi]);
    return 1;
}

}  // namespace

int deccpu() { return std::endian::native == std::endian::little ? 1 : 0; }

int swap2(void* values, int n) { return SwapEach(values, n, 2); }

int swap4(void* values, int n) { return SwapEach(values, n, 4); }

}  // namespace cgm

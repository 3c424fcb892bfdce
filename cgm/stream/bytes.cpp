#include "cgm/stream/bytes.h"

#include <algorithm>
#include <sys/types.h>

namespace cgm {

void ByteSwap2(std::uint16_t& word) { word = static_cast<std::uint16_t>(word << 8 | word >> 8); }

void ReverseEach(std::size_t size, const void* from, void* to, std::size_t n)
{
    const auto* in = static_cast<const std::uint8_t*>(from);
    auto* out = static_cast<std::uint8_t*>(to);
    for (std::size_t v = 0; v < n; ++v, in += size, out += size) {
        if (in != out) std::copy(in, in + size, out);
        std::reverse(out, out + size);
    }
}

void Swap2(const void* from, void* to, std::size_t n) { ReverseEach(2, from, to, n); }
void Swap4(const void* from, void* to, std::size_t n) { ReverseEach(4, from, to, n); }

std::size_t ReadStandard(void* buffer, std::size_t n, std::FILE* file, int swapFlag)
{
    if (!swapFlag || n == 0) return std::fread(buffer, 1, n, file);
    auto* out = static_cast<std::uint8_t*>(buffer);
    const off_t start = ftello(file);
    if (start < 0) return 0;
    std::uint8_t pair[2];
    std::size_t done = 0;
    if (start & 1) {
        // The first byte is the first of its pair as stored.
        if (fseeko(file, start - 1, SEEK_SET) != 0 || std::fread(pair, 1, 2, file) != 2) return 0;
        out[done++] = pair[0];
    }
    const std::size_t whole = (n - done) & ~std::size_t{1};
    const std::size_t got = std::fread(out + done, 1, whole, file);
    Swap2(out + done, out + done, got / 2);  // an odd last byte of the file has no partner
    done += got;
    if (got < whole || done == n) return done;
    // The last byte is the second of its pair as stored; the file then stays after the first.
    const std::size_t last = std::fread(pair, 1, 2, file);
    if (last == 0) return done;
    out[done++] = last == 2 ? pair[1] : pair[0];
    if (last == 2) fseeko(file, -1, SEEK_CUR);
    return done;
}

}  // namespace cgm

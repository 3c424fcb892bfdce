// Run-length rows of SGI image files: packets of a count item and its items. A count with the
// high bit set copies the next n items, else repeats the next item n times (n its low 7 bits);
// a count of 0 ends the row.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <cstdint>

#include "readers/sgi_image.h"

namespace raster {
namespace {

constexpr unsigned kCopy = 0x80;
constexpr size_t kMaxPacket = 126;

// Calls f with the input and output as pointers to items of the two sizes; -1 for sizes other
// than 1 and 2.
template <class F>
long with_items(const void* in, int ibpp, void* out, int obpp, F&& f)
{
    const auto to = [&](const auto* items) -> long {
        if (obpp == 1) return f(items, static_cast<uint8_t*>(out));
        if (obpp == 2) return f(items, static_cast<uint16_t*>(out));
        return -1;
    };
    if (ibpp == 1) return to(static_cast<const uint8_t*>(in));
    if (ibpp == 2) return to(static_cast<const uint16_t*>(in));
    return -1;
}

template <class In, class Out>
long expand(const In* in, size_t in_items, Out* out, size_t out_items)
{
    size_t i = 0, o = 0;
    while (i < in_items && o < out_items) {
        const unsigned count = in[i++] & 0xFF;  // two-byte counts use their low byte
        const size_t n = count & 0x7F;
        if (n == 0) break;
        if (count & kCopy) {
            const size_t copied = std::min({n, in_items - i, out_items - o});
            for (size_t k = 0; k < copied; ++k) out[o++] = Out(in[i++]);
            if (copied < n) break;
        } else {
            if (i == in_items) break;
            const Out v = Out(in[i++]);
            const size_t repeated = std::min(n, out_items - o);
            std::fill_n(out + o, repeated, v);
            o += repeated;
        }
    }
    return long(o);
}

template <class In, class Out>
long compact(const In* in, Out* out, size_t count)
{
    const auto run_of_three = [&](size_t j) { return j + 2 < count && in[j] == in[j + 1] && in[j + 1] == in[j + 2]; };
    size_t i = 0, o = 0;
    while (i < count) {
        // Items up to the next three equal ones go as they are.
        size_t j = i;
        while (j < count && !run_of_three(j)) ++j;
        while (i < j) {
            const size_t n = std::min(j - i, kMaxPacket);
            out[o++] = Out(kCopy | n);
            for (size_t k = 0; k < n; ++k) out[o++] = Out(in[i++]);
        }
        if (j == count) break;
        // Then the run of equal items.
        const In v = in[j];
        size_t k = j;
        while (k < count && in[k] == v) ++k;
        for (size_t left = k - j; left > 0;) {
            const size_t n = std::min(left, kMaxPacket);
            out[o++] = Out(n);
            out[o++] = Out(v);
            left -= n;
        }
        i = k;
    }
    out[o++] = 0;
    return long(o);
}

}  // namespace

long img_rle_expand(const void* in, size_t in_items, int ibpp, void* out, int obpp, size_t out_items)
{
    const long result =
        with_items(in, ibpp, out, obpp, [&](const auto* i, auto* o) { return expand(i, in_items, o, out_items); });
    if (result < 0) i_errhdlr("rle_expand: bad bpp: %d %d", ibpp, obpp);
    return result;
}

long img_rle_compact(const void* in, int ibpp, void* out, int obpp, size_t count)
{
    return with_items(in, ibpp, out, obpp, [&](const auto* i, auto* o) { return compact(i, o, count); });
}

}  // namespace raster
#endif

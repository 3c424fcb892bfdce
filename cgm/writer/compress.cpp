/*
 * Encodes raster rows for cell arrays as either run-length lists or plain cell lists, choosing
 * whichever a size estimate favours. The Runs template walks a row, groups neighbouring cells that
 * the caller's comparator calls equal, caps each run at the longest count the run-count precision
 * holds, and passes each run to the caller's writer. It gives up with -1 once the runs would need
 * more than the caller's room. CellCompress8, CellCompress24 and CellCompress build on Runs;
 * CellCompressMono instead estimates with a bit-change table and walks whole bytes with
 * NextChange. Each of these four sets *packed to 0 for runs or 1 for plain cells.
 */
#include "compress.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace cgm {
namespace {

// The longest run a count of the precision holds. Counts are read back signed, so an 8-bit
// count stops at 127 like a 16-bit one at 32767.
int MaxRun(int precision)
{
    switch (precision) {
    case 8: return 127;
    case 16: return 32767;
    case 24: return 8388607;
    // Any other precision, 32 included, caps runs only at INT_MAX, so in practice run length is
    // never what stops the count loop.
    default: return INT_MAX;
    }
}

// Runs over n cells: same(a, b) compares cells a and b, put(at, first, count) writes one
// run's per_run ints at cells[at]. Returns the number of runs, or -1 as soon as they would
// need more than `room` ints.
template <typename Same, typename Put>
long long Runs(int n, int run_count_precision, size_t room, size_t per_run, Same same, Put put)
{
    const int longest = MaxRun(run_count_precision);
    long long runs = 0;
    for (int i = 0; i < n;) {
        int count = 1;
        while (i + count < n && count < longest && same(i, i + count)) ++count;
        // Room is checked before put, so no run is written past room ints: with room 10 and
        // per_run 4, the third run would need 12 ints and -1 is returned, with the first two runs
        // already in place.
        if ((size_t(runs) + 1) * per_run > room) return -1;
        put(size_t(runs) * per_run, i, count);
        ++runs;
        i += count;
    }
    return runs;
}

int Bit(const unsigned char* bits, int i)
{
    // Bits are read most significant first: i = 10 reads byte 1 shifted right by 7 - 2 = 5, which
    // is the third bit from the top.
    return (bits[i >> 3] >> (7 - (i & 7))) & 1;
}

// The first pixel from i on whose bit differs from `colour`, or pixels: whole bytes of the
// run's colour are skipped at once.
int NextChange(const unsigned char* bits, int i, int pixels, int colour)
{
    const unsigned char same = colour ? 0xFF : 0x00;
    while (i < pixels) {
        // A whole byte can be skipped only at a byte boundary; the jump may pass pixels inside a
        // partial last byte, and the loop then ends and returns pixels.
        if ((i & 7) == 0 && bits[i >> 3] == same) {
            i += 8;
            continue;
        }
        if (Bit(bits, i) != colour) return i;
        ++i;
    }
    return pixels;
}

constexpr std::array<uint8_t, 256> kBitChanges = [] {
    std::array<uint8_t, 256> t{};
    // Each entry counts colour changes between the byte's seven neighbouring bit pairs: v = 0xF0
    // gives (0xF0 ^ 0x78) & 0x7F = 0x08, one change.
    for (unsigned v = 0; v < 256; ++v) t[v] = uint8_t(std::popcount((v ^ (v >> 1)) & 0x7Fu));
    return t;
}();

}  // namespace

bool OkToIncrement(int count, int precision)
{
    // Uses the same cap as Runs: at precision 8, a run of 126 may take one more cell and a run of
    // 127 may not.
    return count < MaxRun(precision);
}

int CellCompress8(const unsigned char* row, int* cells, int n, int run_count_precision, int* packed)
{
    // A room of n with two ints per run admits at most n/2 runs into cells, which holds n ints;
    // past that Runs returns -1, and the copy below overwrites the partial runs.
    const long long runs = Runs(
        n, run_count_precision, size_t(n), 2, [row](int a, int b) { return row[a] == row[b]; },
        [cells, row](size_t at, int first, int count) {
            cells[at] = count;
            cells[at + 1] = row[first];
        });
    // Counts and colours are both costed at the run-count precision: n = 100, precision 16 and 10
    // runs give 16 * 20 / 8 = 40 < 100, so runs win.
    if (runs >= 0 && run_count_precision * (2 * runs) / 8 < n) {
        *packed = 0;
        return int(2 * runs);
    }
    std::copy(row, row + n, cells);
    *packed = 1;
    return n;
}

int CellCompress24(const unsigned char* red, const unsigned char* green, const unsigned char* blue, int stride,
                   int* cells, int n, int run_count_precision, int* packed)
{
    // Cell i of each plane is read at i * stride, so stride 1 reads separate planes and a larger
    // stride reads one component out of interleaved pixels.
    const auto at = [stride](int i) { return size_t(i) * size_t(stride); };
    const long long runs = Runs(
        n, run_count_precision, 3 * size_t(n), 4,
        [&](int a, int b) { return red[at(a)] == red[at(b)] && green[at(a)] == green[at(b)] && blue[at(a)] == blue[at(b)]; },
        [&](size_t k, int first, int count) {
            cells[k] = count;
            cells[k + 1] = red[at(first)];
            cells[k + 2] = green[at(first)];
            cells[k + 3] = blue[at(first)];
        });
    // This is the 8-bit test with four values per run, measured against three bytes per cell.
    if (runs >= 0 && run_count_precision * (4 * runs) / 8 < 3LL * n) {
        *packed = 0;
        return int(4 * runs);
    }
    // The fallback interleaves red, green and blue per cell, 3 n ints in all.
    for (int i = 0; i < n; ++i) {
        cells[3 * size_t(i)] = red[at(i)];
        cells[3 * size_t(i) + 1] = green[at(i)];
        cells[3 * size_t(i) + 2] = blue[at(i)];
    }
    *packed = 1;
    return 3 * n;
}

bool MonoScanCompresses(const unsigned char* bits, int bytes)
{
    // A non-empty row starts as one run, and each colour change adds one; the padding bits of the
    // last byte are counted too.
    long long runs = bytes > 0 ? 1 : 0;
    for (int i = 0; i < bytes; ++i) {
        runs += kBitChanges[bits[i]];
        // Compares the lowest bit of byte i with the top bit of byte i + 1, the one neighbouring
        // pair that kBitChanges leaves out.
        if (i + 1 < bytes && (bits[i] & 1) != (bits[i + 1] >> 7)) ++runs;
    }
    // For example, 10 bytes with one change give 2 runs, and 10 <= 10, so runs are tried.
    return 5 * runs <= bytes;
}

int CellCompressMono(const unsigned char* bits, int* cells, int pixels, int run_count_precision, int* packed,
                     int* local_precision)
{
    // The estimate only decides whether runs are attempted; the exact run list below can still
    // overflow cells and fall back.
    if (MonoScanCompresses(bits, (pixels + 7) / 8)) {
        const int longest = MaxRun(run_count_precision);
        size_t k = 0;
        bool fits = true;
        for (int i = 0; i < pixels && fits;) {
            const int colour = Bit(bits, i);
            const int end = NextChange(bits, i, pixels, colour);
            for (; i < end; k += 2) {
                // cells holds pixels ints, so the run list may not grow past them.
                if (k + 2 > size_t(pixels)) {
                    fits = false;
                    break;
                }
                // A run longer than the cap is split: at precision 8, 200 ones become (127, 1) and
                // (73, 1).
                const int count = std::min(end - i, longest);
                cells[k] = count;
                cells[k + 1] = colour;
                i += count;
            }
        }
        if (fits) {
            *packed = 0;
            *local_precision = 8;
            return int(k);
        }
    }
    // One bit per cell is written, which is why the local precision reported is 1.
    for (int i = 0; i < pixels; ++i) cells[i] = Bit(bits, i);
    *packed = 1;
    *local_precision = 1;
    return pixels;
}

int CellCompress(const int* cells, std::vector<int>& out, int nx, int direct, int local_precision,
                 int run_count_precision, int* packed, int* out_precision)
{
    const size_t components = direct ? 3 : 1;
    // nx runs of components + 1 ints is the most Runs can produce, so room never runs out and runs
    // is never -1 here.
    out.resize(size_t(nx) * (components + 1));
    const long long runs = Runs(
        nx, run_count_precision, out.size(), components + 1,
        [&](int a, int b) {
            return std::equal(cells + size_t(a) * components, cells + size_t(a + 1) * components,
                              cells + size_t(b) * components);
        },
        [&](size_t at, int first, int count) {
            out[at] = count;
            std::copy_n(cells + size_t(first) * components, components, out.begin() + std::ptrdiff_t(at) + 1);
        });
    const long long values = static_cast<long long>(components);
    // Run colours take at least 8 bits per value, so bit-level local precisions cost more as runs.
    const long long run_precision = std::max(8, local_precision);
    // Both sizes round up to whole bytes: nx = 16, indexed, local precision 1, run-count precision
    // 16 and 2 runs give (2 * 24 + 7) / 8 = 6 against (16 + 7) / 8 = 2, so the packed row wins.
    const long long run_bytes = (runs * (run_count_precision + run_precision * values) + 7) / 8;
    const long long packed_bytes = (nx * static_cast<long long>(local_precision) * values + 7) / 8;
    // A tie keeps the packed row; an empty row (nx 0) ties at 0 and returns 0 ints.
    if (run_bytes < packed_bytes) {
        // Trims out to the runs written, which sit at its front.
        out.resize(size_t(runs) * (components + 1));
        *packed = 0;
        *out_precision = int(run_precision);
        return int(out.size());
    }
    out.assign(cells, cells + size_t(nx) * components);
    *packed = 1;
    *out_precision = local_precision;
    return int(out.size());
}

}  // namespace cgm

// One line of each Intergraph data type, read from the stream's position: 8-bit values, value
// and count pairs, run-length rows, red, green and blue bytes, and bilevel runs.
#ifdef YDN_VIEWER_BUILD
#include <algorithm>
#include <cstring>

#include "core/messages.h"
#include "readers/intergraph.h"

namespace raster {
namespace {

constexpr size_t kLineHeader = 8;  // 4 words; the second is the count of words that follow

bool get(FILE* file, uint8_t* bytes, size_t count)
{
    return std::fread(bytes, 1, count, file) == count;
}

bool skip_line_header(const IgLines& s)
{
    uint8_t header[kLineHeader];
    return !s.line_header || get(s.file, header, kLineHeader);
}

int read_type2(const IgLines& s, uint32_t width, uint8_t* values)
{
    return get(s.file, values, width) ? 0 : 1;
}

[[noreturn]] void type9_failure(int64_t bytes)
{
    rgb_status(kFatal, 9, "Could not read %lld bytes from metafile", static_cast<long long>(bytes));
    __builtin_unreachable();
}

// A line header, then 16-bit runs; at most width + 1 of them fit the line.
void read_type9(const IgLines& s, uint32_t width, uint32_t* run_count, uint8_t* runs)
{
    uint8_t header[kLineHeader];
    if (!get(s.file, header, kLineHeader)) type9_failure(kLineHeader);
    const uint16_t words = ig_u16(header + 2, s.little);
    const int64_t bytes = (int64_t(words) - 2) * 2;
    if (words < 2 || uint64_t(words - 2) > uint64_t(width) + 1) type9_failure(bytes);
    if (!get(s.file, runs, size_t(bytes))) type9_failure(bytes);
    const size_t count = size_t(words - 2);
    if (s.little != (std::endian::native == std::endian::little))
        for (size_t i = 0; i < count; ++i) std::swap(runs[2 * i], runs[2 * i + 1]);
    *run_count = uint32_t(count);
}

// Pairs {value, count} of 16-bit words: count copies of the value's low byte, never past the
// line's end. With line headers the line is the words its header counts, read whole.
int read_type10(const IgLines& s, uint32_t width, uint8_t* values)
{
    uint32_t filled = 0;
    uint8_t pair[4];
    const auto put = [&] {
        const uint32_t n = std::min<uint32_t>(ig_u16(pair + 2, s.little), width - filled);
        std::memset(values + filled, ig_u16(pair, s.little) & 0xFF, n);
        filled += n;
    };
    if (!s.line_header) {
        while (filled < width) {
            if (!get(s.file, pair, 4)) return 1;
            put();
        }
        return 0;
    }
    uint8_t header[kLineHeader];
    if (!get(s.file, header, kLineHeader)) return 1;
    const uint16_t words = ig_u16(header + 2, s.little);
    uint32_t left = words > 2 ? words - 2u : 0;
    for (; left >= 2; left -= 2) {
        if (!get(s.file, pair, 4)) return 1;
        put();
    }
    return left == 1 && !get(s.file, pair, 2) ? 1 : 0;
}

int read_type28(const IgLines& s, uint32_t width, uint8_t* rgb)
{
    return skip_line_header(s) && get(s.file, rgb, 3 * size_t(width)) ? 0 : 1;
}

// A run-length row of types 27 and 29: packets of a count byte and a value byte; a count of 0
// is passed over, n > 0 is a stretch of n bytes that begins with the value byte, n < 0 the
// value -n times. A packet that runs past the row is read whole and cut at the row's end.
int read_2729row(const IgLines& s, uint32_t width, uint8_t* row)
{
    if (!skip_line_header(s)) return 1;
    uint32_t filled = 0;
    while (filled < width) {
        int count;
        do count = std::getc(s.file);
        while (count == 0);
        const int value = std::getc(s.file);
        if (count == EOF || value == EOF) return 1;
        const int n = int8_t(count);
        const uint32_t room = width - filled;
        if (n < 0) {
            const uint32_t put = std::min<uint32_t>(uint32_t(-n), room);
            std::memset(row + filled, value, put);
            filled += put;
            continue;
        }
        uint8_t stretch[128];
        stretch[0] = uint8_t(value);
        const size_t got = 1 + std::fread(stretch + 1, 1, size_t(n - 1), s.file);
        const uint32_t put = std::min<uint32_t>(uint32_t(got), room);
        std::memcpy(row + filled, stretch, put);
        filled += put;
        if (got < size_t(n)) return 1;  // the row keeps what was read
    }
    return 0;
}

// A row of red, one of green and one of blue, into the three planes.
int read_type27(const IgLines& s, uint32_t width, uint8_t* planes)
{
    for (size_t plane = 0; plane < 3; ++plane)
        if (read_2729row(s, width, planes + plane * width) != 0) return 1;
    return 0;
}

}  // namespace

BestRatio ig_best_ratio(int type, uint64_t pixel_bytes, uint64_t row_bytes)
{
    switch (type) {
    case 2: return {1, pixel_bytes};  // a byte a pixel
    case 28: return {3, pixel_bytes};  // three bytes a pixel
    case 9: return {2, 65535 * pixel_bytes};  // a 16-bit run covers at most 65535 pixels
    case 10: return {4, 65535 * pixel_bytes};  // a pair of 16-bit words, at most 65535 pixels
    // A packet of a count byte and a value byte gives at most 128 bytes (a count of -128); a
    // type 27 pixel takes a byte of each of three rows.
    case 29: return {2, 128 * pixel_bytes};
    case 27: return {2 * 3, 128 * pixel_bytes};
    case 24: return g4_ratio(row_bytes);
    default: return {};
    }
}

int read_ig_data(const IgLines& lines, int type, uint32_t width, uint32_t* run_count, uint8_t* buffer)
{
    if (type == 9) {
        read_type9(lines, width, run_count, buffer);
        return 0;
    }
    // What a short line leaves unread is 0, not the line before.
    std::memset(buffer, 0, (type == 27 || type == 28 ? 3 : 1) * size_t(width));
    switch (type) {
    case 2: return read_type2(lines, width, buffer);
    case 10: return read_type10(lines, width, buffer);
    case 27: return read_type27(lines, width, buffer);
    case 28: return read_type28(lines, width, buffer);
    case 29: return read_2729row(lines, width, buffer);  // read_type29: one row
    default: return 1;
    }
}

}  // namespace raster
#endif

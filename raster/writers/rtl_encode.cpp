#include "writers/rtl_encode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace raster {

int encodeRLE(const uint8_t* row, uint8_t* out, int length)
{
    int n = 0;
    for (int p = 0; p < length;) {
        int run = 1;
        while (p + run < length && run < 256 && row[p + run] == row[p]) ++run;
        out[n++] = uint8_t(run - 1);
        out[n++] = row[p];
        p += run;
    }
    return n;
}

int encodePackBits(const uint8_t* row, uint8_t* out, int length)
{
    int n = 0;
    int p = 0;
    while (p < length) {
        if (length - p >= 2 && row[p + 1] == row[p]) {
            int run = 2;
            while (p + run < length && run < 128 && row[p + run] == row[p]) ++run;
            out[n++] = uint8_t(1 - run);
            out[n++] = row[p];
            p += run;
            continue;
        }
        if (length - p < 2) {
            out[n++] = 0;
            out[n++] = row[p++];
            continue;
        }
        // A literal stretch ends where a repeat begins, after 128 bytes, or before the
        // row's last byte; it always holds row[p], since row[p + 1] differs from it.
        int count = 1;
        while (count < 128 && p + count < length - 1 && row[p + count + 1] != row[p + count]) ++count;
        out[n++] = uint8_t(count - 1);
        std::memcpy(out + n, row + p, size_t(count));
        n += count;
        p += count;
    }
    return n;
}

int encodeSeedRow(const uint8_t* difference, const uint8_t* row, uint8_t* out, int length)
{
    int n = 0;
    int p = 0;
    int offset = 0;  // unchanged bytes since the end of the previous piece
    while (p < length) {
        if (!difference[p]) {
            ++p;
            ++offset;
            continue;
        }
        int count = 1;
        while (count < 8 && p + count < length && difference[p + count]) ++count;
        out[n++] = uint8_t(((count - 1) << 5) | std::min(offset, 31));
        if (offset >= 31) {
            int rest = offset - 31;
            for (; rest >= 255; rest -= 255) out[n++] = 255;
            out[n++] = uint8_t(rest);
        }
        std::memcpy(out + n, row + p, size_t(count));
        n += count;
        p += count;
        offset = 0;
    }
    return n;
}

int CompressBuffer(int method, const uint8_t* difference, const uint8_t* row, uint8_t* out, int length)
{
    switch (method) {
    case 0:
        std::memcpy(out, row, size_t(length));
        return length;
    case 1:
        return encodeRLE(row, out, length);
    case 2:
        return encodePackBits(row, out, length);
    case 3:
        return encodeSeedRow(difference, row, out, length);
    default:
        std::fprintf(stderr, "Unsupported compression method %d.\n", method);
        return -1;
    }
}

}  // namespace raster

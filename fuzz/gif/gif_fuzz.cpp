// Fuzz target of the viewer build's GIF reader (image search, extensions, colour tables, LZW).
// An interlaced image is decoded whole at open, before the pass can refuse the size its
// descriptor claims: a file whose first image (the one read) claims more than the bounds of a
// pass is not handed to the reader.
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"

namespace {

bool claims_too_much(const uint8_t* data, size_t size)
{
    if (size < 13) return false;
    size_t at = 13;
    if (data[10] & 0x80) at += 3 * (size_t(2) << (data[10] & 7));
    while (at < size && data[at] != 0x3B) {
        if (data[at] == 0x2C) {
            if (at + 9 > size) return false;
            const uint64_t width = data[at + 5] | data[at + 6] << 8;
            const uint64_t height = data[at + 7] | data[at + 8] << 8;
            return height > fuzz::kMaxScans || 3 * width * height > fuzz::kMaxImageBytes;
        }
        if (data[at] == 0x21) {  // an extension: its label, then data blocks up to the terminator
            for (at += 2; at < size && data[at] != 0; at += size_t(data[at]) + 1) {
            }
        }
        ++at;  // past the terminator, or a stray byte the reader passes over
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!claims_too_much(data, size)) fuzz::read_through_pass("gif", fuzz::write_input("input", data, size));
    return 0;
}

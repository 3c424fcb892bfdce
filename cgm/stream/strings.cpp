// Strings in the short and the long form.
#include <algorithm>
#include <cstring>

#include "cgm/stream/bytes.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/warnings.h"

namespace cgm {

namespace {

// A first byte of 255 announces the long form; any smaller byte is the string's own length.
constexpr int kLongString = 255;

// Appends characters to the output while it has room; counts all of them.
struct StringOut {
    char* out;
    std::size_t room;  // characters that fit before the NUL
    std::size_t kept = 0, total = 0;

    // Copies only what fits but counts all n, so truncation by the buffer can be told from
    // truncation by the data.
    void append(const std::uint8_t* chars, std::size_t n)
    {
        const std::size_t take = std::min(n, room - kept);
        std::memmove(out + kept, chars, take);
        kept += take;
        total += n;
    }
};

}  // namespace

std::size_t ygtstr(const std::uint8_t* bytes, std::size_t remaining, char* out, std::size_t capacity, int* length,
                   Voice voice)
{
    *length = 0;
    // With no room even for the NUL, nothing is read and nothing is written.
    if (capacity == 0) return 0;
    StringOut text{out, capacity - 1};
    std::size_t used = 0, announced = 0;
    // An empty parameter area counts as a cut string.
    bool cut = remaining == 0;
    if (!cut && bytes[used++] < kLongString) {
        announced = bytes[0];
        const std::size_t present = std::min(announced, remaining - used);
        text.append(bytes + used, present);
        used += present;
        cut = present < announced;
    } else {
        for (bool more = !cut; more && !cut;) {
            // Each partition starts with a 16-bit word: bit 15 says another follows, and bits 14-0
            // give its character count (0x8003: 3 characters, more to come).
            if (remaining - used < 2) {
                cut = true;
                break;
            }
            const unsigned word = Word16(bytes + used);
            used += 2;
            more = word >> 15;
            const std::size_t part = word & 0x7fff, present = std::min(part, remaining - used);
            announced += part;
            text.append(bytes + used, present);
            used += present;
            cut = present < part;
        }
    }
    // StringCut means the data ended before the announced length; StringCapacity means the output
    // was too small.
    if (cut) Warn(voice, Warning::StringCut, static_cast<int>(text.total), static_cast<int>(announced));
    if (text.kept < text.total) Warn(voice, Warning::StringCapacity, static_cast<int>(text.total), static_cast<int>(text.kept));
    out[text.kept] = '\0';
    *length = static_cast<int>(text.kept);
    // Bytes consumed, length bytes included, even when characters were dropped for lack of room.
    return used;
}

}  // namespace cgm

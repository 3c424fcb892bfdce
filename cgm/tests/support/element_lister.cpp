/*
 * Splits a binary metafile into elements using only the encoding rules, and reads string lists out
 * of parameter bytes. ListElements reads each header word as class, id and a 5-bit length, where
 * 31 marks the long form: 15-bit partitions whose top bit says another partition follows. It skips
 * the pad byte after odd-length parameters and stops after END METAFILE. Truncated data ends the
 * walk quietly with ended left false, so callers must check that flag. ListStrings reads
 * length-prefixed strings, where a length of 255 introduces a partitioned long string.
 */
#include "element_lister.h"

#include <fstream>
#include <iterator>

namespace cgm_test {

namespace {

// High byte first: bytes 0x00 0x22 give 0x0022, which is class 0, id 1, with two parameter bytes.
unsigned WordAt(const Bytes& b, std::size_t at) { return static_cast<unsigned>(b[at]) << 8 | b[at + 1]; }

}  // namespace

Listing ListElements(const Bytes& file, bool swapped)
{
    const Bytes b = swapped ? SwapPairs(file) : file;
    Listing listing;
    std::size_t at = 0;
    while (at + 2 <= b.size()) {
        ListedElement e{};
        e.offset = at;
        const unsigned header = WordAt(b, at);
        at += 2;
        e.elementClass = static_cast<int>(header >> 12);
        e.id = static_cast<int>(header >> 5 & 0x7f);
        std::size_t length = header & 0x1f;
        e.longForm = length == 31;
        if (!e.longForm) {
            if (at + length > b.size()) return listing;
            e.params.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
        } else {
            for (bool more = true; more;) {
                if (at + 2 > b.size()) return listing;
                const unsigned word = WordAt(b, at);
                at += 2;
                more = word & 0x8000;
                const std::size_t n = word & 0x7fff;
                if (at + n > b.size()) return listing;
                e.partitions.push_back(n);
                e.params.insert(e.params.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                                b.begin() + static_cast<std::ptrdiff_t>(at + n));
                at += n;
            }
        }
        // The pad depends on the joined length, so an element with 3 parameter bytes advances 4
        // and the next header stays on an even offset.
        at += e.params.size() % 2;
        listing.elements.push_back(e);
        // Class 0 id 2 is END METAFILE; any bytes behind it are not listed.
        if (e.elementClass == 0 && e.id == 2) {
            listing.ended = true;
            break;
        }
    }
    return listing;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListStrings(const Bytes& params)
{
    std::vector<std::string> strings;
    std::size_t at = 0;
    while (at < params.size()) {
        // A length byte of 255 is followed by partition words of the same form as an element's
        // long form.
        const unsigned n = params[at++];
        std::string s;
        if (n < 255) {
            s.assign(params.begin() + static_cast<std::ptrdiff_t>(at), params.begin() + static_cast<std::ptrdiff_t>(at + n));
            at += n;
        } else {
            for (bool more = true; more;) {
                const unsigned word = WordAt(params, at);
                at += 2;
                more = word & 0x8000;
                const std::size_t part = word & 0x7fff;
                s.append(params.begin() + static_cast<std::ptrdiff_t>(at), params.begin() + static_cast<std::ptrdiff_t>(at + part));
                at += part;
            }
        }
        // A zero length byte, such as a trailing pad byte, ends the list, and nothing after it is
        // read.
        if (s.empty()) break;
        strings.push_back(s);
    }
    return strings;
}

}  // namespace cgm_test

/*
 * Parses raw netpbm files (P4, P5, P6) into rows of bytes. header_number reads one decimal header
 * field at a time, skipping white space and # comments. read_pnm checks the magic and reads width
 * and height, then a maxval that must be 255 (P4 has none). It then slices the raster into height
 * rows of row_bytes each.
 */
#include "pnm.h"

#include <cctype>
#include <stdexcept>

#include "rtl_decode.h"

namespace rtltest {
namespace {

// The next header number, skipping white space and comments.
int header_number(const std::vector<uint8_t>& b, size_t& p)
{
    for (;;) {
        while (p < b.size() && std::isspace(b[p])) ++p;
        if (p < b.size() && b[p] == '#') {
            while (p < b.size() && b[p] != '\n') ++p;
            continue;
        }
        break;
    }
    int n = 0;
    // Throws when the header runs out or a field starts with anything but a digit, such as a minus
    // sign.
    if (p >= b.size() || !std::isdigit(b[p])) throw std::runtime_error("pnm: bad header");
    while (p < b.size() && std::isdigit(b[p])) n = n * 10 + (b[p++] - '0');
    return n;
}

}  // namespace

Pnm read_pnm(const std::string& path)
{
    const std::vector<uint8_t> b = read_file(path);
    if (b.size() < 2 || b[0] != 'P' || (b[1] != '4' && b[1] != '5' && b[1] != '6'))
        throw std::runtime_error("pnm: not a raw netpbm file: " + path);
    Pnm pnm;
    pnm.kind = char(b[1]);
    size_t p = 2;
    pnm.width = header_number(b, p);
    pnm.height = header_number(b, p);
    if (pnm.kind != '4' && header_number(b, p) != 255) throw std::runtime_error("pnm: maxval is not 255");
    ++p;  // the single white-space character before the raster
    // For width 10, a P4 row packs into (10 + 7) / 8 = 2 bytes, a P5 row takes 10 and a P6 row 30.
    pnm.row_bytes = pnm.kind == '4' ? size_t(pnm.width + 7) / 8 : size_t(pnm.width) * (pnm.kind == '6' ? 3 : 1);
    // Bytes past the last row are ignored; only a raster too short for every row is refused.
    if (b.size() < p + pnm.row_bytes * size_t(pnm.height)) throw std::runtime_error("pnm: short raster: " + path);
    for (int y = 0; y < pnm.height; ++y) {
        const auto row = b.begin() + long(p + pnm.row_bytes * size_t(y));
        pnm.rows.emplace_back(row, row + long(pnm.row_bytes));
    }
    return pnm;
}

}  // namespace rtltest

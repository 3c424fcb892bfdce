/*
 * Builds Intergraph raster files in memory for the reader tests, along with the netpbm images a
 * reader should give back. raster_of and indexed turn a netpbm image into one-byte or RGB pixels,
 * with indexed also building a palette, and expected_of turns pixels back into the P4 or P6 image
 * a reader must produce. ig_header writes the header and colour table up to the data offset, and
 * ig_lines encodes one area as the layout's data type stores it. ig_file_of joins a header with
 * plain data, or with a tile header, a directory and the tile data. ig_file drives the others and
 * cuts the image into tiles when the layout asks for them.
 */
#include "ig_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace bytetest {
namespace {

// The data type written in the main header of a tiled file; the tiles' own type goes in the tile
// header.
constexpr uint16_t kTiled = 65;
// The byte offset of a listed (type 2) colour table, which ig_header keeps before the data offset.
constexpr size_t kTable2 = 1024;

// A line header: a marker, the count of words that follow it, the line number, a word unused.
void line_header(FileBytes& b, uint32_t words, uint32_t line)
{
    b.u16(0x5900).u16(words).u16(line).u16(0);
}

// Runs of equal values along the line, each at most `longest`: {value, length}.
std::vector<std::pair<uint8_t, uint32_t>> runs_of(const uint8_t* values, uint32_t width, uint32_t longest)
{
    std::vector<std::pair<uint8_t, uint32_t>> runs;
    for (uint32_t x = 0; x < width; ++x) {
        // A run is cut when the value changes or the run reaches longest, so 70000 equal values
        // with longest 0xFFFF give runs of 65535 and 4465.
        if (runs.empty() || runs.back().first != values[x] || runs.back().second == longest) runs.push_back({values[x], 0});
        ++runs.back().second;
    }
    return runs;
}

// The packets of a run-length row (types 27 and 29): repeats (count -n) for 3 or more equal
// bytes, literal stretches (count n) for the rest.
void row_packets(FileBytes& b, const std::vector<uint8_t>& row)
{
    size_t x = 0;
    // Gives the length of the run of equal bytes starting at `at`, capped at 128 so that the
    // repeat count -128 still fits a byte.
    const auto same = [&](size_t at) {
        size_t n = 1;
        while (at + n < row.size() && n < 128 && row[at + n] == row[at]) ++n;
        return n;
    };
    while (x < row.size()) {
        const size_t n = same(x);
        if (n >= 3) {
            // A run of n is written as the byte -n, so 5 bytes of value 7 become 0xFB 0x07.
            b.u8(uint8_t(-int(n))).u8(row[x]);
            x += n;
            continue;
        }
        size_t end = x;
        while (end < row.size() && end - x < 127 && same(end) < 3) ++end;
        b.u8(uint8_t(end - x));
        for (; x < end; ++x) b.u8(row[x]);
    }
}

void area_line(const Raster& r, uint32_t x0, uint32_t y, uint32_t width, size_t channel, std::vector<uint8_t>* out)
{
    out->clear();
    // Gathers one channel of a row segment, so an RGB raster is encoded one plane at a time.
    for (uint32_t x = x0; x < x0 + width; ++x) out->push_back(r.at(x, y)[channel]);
}

// The fill value of a tile whose pixels are all alike, or -1.
int64_t uniform_fill(const Raster& r, uint32_t x0, uint32_t y0, uint32_t width, uint32_t height)
{
    const uint8_t* first = r.at(x0, y0);
    for (uint32_t y = y0; y < y0 + height; ++y)
        for (uint32_t x = x0; x < x0 + width; ++x)
            if (!std::equal(first, first + r.channels, r.at(x, y))) return -1;
    // For RGB, the fill packs the three channels into one value, so red 1, green 2 and blue 3 give
    // 0x010203.
    return r.channels == 3 ? int64_t(first[0]) << 16 | first[1] << 8 | first[2] : first[0];
}

}  // namespace

Raster raster_of(const rtltest::Pnm& pnm)
{
    Raster r;
    r.width = uint32_t(pnm.width);
    r.height = uint32_t(pnm.height);
    // Only P6 gives three channels; every other kind is read as one byte a pixel.
    r.channels = pnm.kind == '6' ? 3 : 1;
    for (const std::vector<uint8_t>& row : pnm.rows) {
        if (pnm.kind == '4') {
            // Bitmap rows pack eight pixels a byte from the high bit, so pixel 9 is bit 6 of byte
            // 1.
            for (int x = 0; x < pnm.width; ++x) r.pixels.push_back((row[size_t(x) / 8] >> (7 - x % 8)) & 1);
        } else {
            r.pixels.insert(r.pixels.end(), row.begin(), row.end());
        }
    }
    return r;
}

Raster indexed(const rtltest::Pnm& pnm, std::vector<Colour>* palette)
{
    const Raster rgb = raster_of(pnm);
    Raster r{rgb.width, rgb.height, 1, {}};
    std::map<Colour, uint8_t> index;
    palette->clear();
    for (size_t p = 0; p < rgb.pixels.size(); p += 3) {
        const Colour c{rgb.pixels[p], rgb.pixels[p + 1], rgb.pixels[p + 2]};
        // insert leaves an existing colour's index unchanged, so indices follow the order in which
        // colours first appear, and added is true only for a new colour.
        auto [at, added] = index.insert({c, uint8_t(palette->size())});
        if (added) {
            if (palette->size() == 256) std::abort();  // not an image of at most 256 colours
            palette->push_back(c);
        }
        r.pixels.push_back(at->second);
    }
    return r;
}

rtltest::Pnm expected_of(const Raster& raster, bool bilevel, const std::vector<Colour>& palette)
{
    rtltest::Pnm pnm;
    pnm.kind = bilevel ? '4' : '6';
    pnm.width = int(raster.width);
    pnm.height = int(raster.height);
    // A bitmap row is padded to whole bytes, so a width of 10 gives 2 bytes.
    pnm.row_bytes = bilevel ? (raster.width + 7) / 8 : 3 * size_t(raster.width);
    for (uint32_t y = 0; y < raster.height; ++y) {
        std::vector<uint8_t> row(pnm.row_bytes);
        for (uint32_t x = 0; x < raster.width; ++x) {
            const uint8_t* p = raster.at(x, y);
            if (bilevel) {
                // A nonzero pixel sets its bit from the high bit down, the same packing raster_of
                // reads.
                if (*p) row[x / 8] |= uint8_t(0x80 >> (x % 8));
            } else if (raster.channels == 3) {
                std::copy(p, p + 3, &row[3 * size_t(x)]);
            } else {
                // A one-channel value with no palette is repeated as grey.
                const Colour c = palette.empty() ? Colour{*p, *p, *p} : palette[*p];
                std::copy(c.begin(), c.end(), &row[3 * size_t(x)]);
            }
        }
        pnm.rows.push_back(row);
    }
    return pnm;
}

FileBytes ig_header(const IgLayout& s, uint32_t width, uint32_t height)
{
    // A listed table must fit before the data.
    size_t offset = (size_t(s.words_to_follow) + 2) * 2;
    const size_t listed = s.palette.size() + 1;  // and a slot beyond the table, to be passed over
    // The offset is raised to the end of the listed table, rounded up to 512 bytes. With 3
    // colours, 1024 + 8 x 4 = 1056, which rounds to 1536.
    if (s.table_type == 2) offset = std::max(offset, (kTable2 + 8 * listed + 511) / 512 * 512);
    FileBytes b(s.big);
    // The word after the marker holds offset / 2 - 2, which gives back words_to_follow unless the
    // offset was raised.
    b.u16(0x0908).u16(uint32_t(offset / 2 - 2)).u16(s.tile ? kTiled : s.type);
    b.at(56);
    for (int i = 0; i < 16; ++i) b.f64(i + 0.5);  // transformation matrix
    b.at(184).u32(width).u32(height).u16(300).u8(s.orientation).u8(s.line_headers ? 1 : 0);
    if (offset < 544) return b.at(offset);  // the data begin where the colour table fields would be
    // At byte 532 go the table type and, for a listed table only, its entry count including the
    // extra slot.
    b.at(532).u16(s.table_type).zeros(2).u32(s.table_type == 2 ? uint32_t(listed) : 0).u32(0);
    if (s.table_type == 1) {
        b.at(768);
        // A type 1 table always writes 256 triples from byte 768, padding past the palette with
        // zeros.
        for (size_t i = 0; i < 256; ++i) {
            const Colour c = i < s.palette.size() ? s.palette[i] : Colour{};
            b.u8(c[0]).u8(c[1]).u8(c[2]);
        }
    } else if (s.table_type == 2) {
        // Listed last slot first, each colour in the high byte of its word.
        b.at(kTable2);
        // Counting down from the palette size lists the last entry first; each entry is an index
        // word followed by three colour words.
        for (size_t i = s.palette.size(); i-- > 0;) {
            b.u16(uint32_t(i));
            for (uint8_t c : s.palette[i]) b.u16(uint32_t(c) << 8 | 0x5A);
        }
        // The extra slot counted in listed is written as index 300 with all three colour words
        // 0xFFFF.
        b.u16(300).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
    }
    return b.at(offset);
}

std::string ig_lines(const IgLayout& s, const Raster& r, uint32_t x0, uint32_t y0, uint32_t width, uint32_t height)
{
    FileBytes b(s.big);
    std::vector<uint8_t> line;
    for (uint32_t y = y0; y < y0 + height; ++y) {
        // Line numbers count from the top of the area, so each tile's lines start at 0.
        const uint32_t number = y - y0;
        switch (s.type) {
        case 2:
            area_line(r, x0, y, width, 0, &line);
            // Type 2 stores one byte a pixel with no line header, even when line_headers is set.
            b.text(std::string(line.begin(), line.end()));
            break;
        case 9: {
            // Runs alternate white and black from a white one; a run too long for 16 bits goes
            // on after an empty run of the other colour.
            area_line(r, x0, y, width, 0, &line);
            // The list starts with an empty white run, so a line that begins in black still starts
            // on white.
            std::vector<uint32_t> runs{0};
            for (uint32_t x = 0; x < width; ++x) {
                // Runs at even index are white; a pixel whose value differs from the current run's
                // parity opens a new run.
                if (uint32_t(runs.size() - 1) % 2 != line[x]) runs.push_back(0);
                // A run that reaches 0xFFFF gets an empty run of the other colour and then a fresh
                // run of its own, which keeps the alternation.
                if (runs.back() == 0xFFFF) runs.insert(runs.end(), {0, 0});
                ++runs.back();
            }
            line_header(b, uint32_t(runs.size()) + 2, number);
            for (uint32_t run : runs) b.u16(run);
            break;
        }
        case 10: {
            area_line(r, x0, y, width, 0, &line);
            const auto pairs = runs_of(line.data(), width, 0xFFFF);
            if (s.line_headers) line_header(b, uint32_t(2 * pairs.size()) + 2, number);
            for (const auto& [value, count] : pairs) b.u16(0x4400 | value).u16(count);  // the value's low byte counts
            break;
        }
        case 27:
        case 29:
            // Type 27 writes the three colour planes of each line in turn, each under its own
            // header when headers are on; type 29 writes a single plane.
            for (size_t c = 0; c < (s.type == 27 ? 3u : 1u); ++c) {
                if (s.line_headers) line_header(b, 0, number);
                area_line(r, x0, y, width, c, &line);
                row_packets(b, line);
            }
            break;
        case 28:
            // Type 28 stores three bytes a pixel, and its header count is 3 x width / 2 + 2 in
            // integer division, so a width of 5 gives 9.
            if (s.line_headers) line_header(b, 3 * width / 2 + 2, number);
            for (uint32_t x = x0; x < x0 + width; ++x) b.text(std::string(r.at(x, y), r.at(x, y) + 3));
            break;
        default:
            std::abort();  // no encoder of the type
        }
    }
    return b.str();
}

std::string ig_file_of(const IgLayout& s, uint32_t width, uint32_t height, const std::vector<std::string>& data)
{
    FileBytes b = ig_header(s, width, height);
    // An untiled file is the header followed by the first data string.
    if (!s.tile) return b.str() + data.at(0);
    const size_t start = b.size(), tiles = data.size();
    // The tile header holds a count of 6 x tiles + 59 and the tiles' data type, and at byte 120
    // from its start the tile size, followed by a 12-byte directory entry for each tile.
    b.zeros(4).u32(uint32_t(6 * tiles + 59)).zeros(10).u16(s.type).at(start + 120).u32(s.tile).u32(0);
    const size_t directory = b.size();
    b.zeros(12 * tiles);
    for (size_t i = 0; i < tiles; ++i) {
        const size_t entry = directory + 12 * i;
        const auto empty = std::find_if(s.empty.begin(), s.empty.end(), [i](const auto& e) { return e.first == i; });
        // A tile listed as empty gets only its fill value at byte 8 of its entry; its offset stays
        // zero and no data is written.
        if (empty != s.empty.end()) {
            b.put(entry + 8, empty->second, 4);
            continue;
        }
        // Any other tile records its offset from the start of the tile header, with its data size
        // at byte 8.
        b.put(entry, b.size() - start, 4);
        b.put(entry + 8, data[i].size(), 4);
        b.text(data[i]);
    }
    return b.str();
}

std::string ig_file(const IgLayout& s, const Raster& r)
{
    if (!s.tile) return ig_file_of(s, r.width, r.height, {ig_lines(s, r, 0, 0, r.width, r.height)});
    // The copy lets uniform tiles join the empty list without changing the caller's layout.
    IgLayout layout = s;
    std::vector<std::string> tiles;
    for (uint32_t y = 0; y < r.height; y += s.tile) {
        for (uint32_t x = 0; x < r.width; x += s.tile) {
            // Edge tiles are cut short, so a width of 100 with a tile size of 64 gives tiles 64
            // and 36 wide.
            const uint32_t w = std::min(s.tile, r.width - x), h = std::min(s.tile, r.height - y);
            const int64_t fill = uniform_fill(r, x, y, w, h);
            // A uniform tile is still encoded, but ig_file_of writes only its fill and skips its
            // data.
            if (s.empty_uniform && fill >= 0) layout.empty.push_back({tiles.size(), uint32_t(fill)});
            tiles.push_back(ig_lines(s, r, x, y, w, h));
        }
    }
    return ig_file_of(layout, r.width, r.height, tiles);
}

}  // namespace bytetest

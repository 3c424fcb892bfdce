// The separation raster's label.
#ifdef YDN_VIEWER_BUILD
#include "writers/yovr/label.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/yio.h"
#include "writers/yovr/module.h"

namespace raster {
namespace {

// Index of the glyph used for every character without a glyph of its own.
constexpr int kBlankGlyph = 1;
// The number of glyphs the font holds, each made of kGlyphRows rows of 4 bytes.
constexpr int kGlyphs = int(kFontBytes / (kGlyphRows * 4));

// The font is read once and kept in statics. Its path is the YDNPRG value with "yrast.font"
// appended and no separator added. A failed open or read ends the process with status 4, while a
// failed close only warns.
const uint8_t* font()
{
    static std::array<uint8_t, kFontBytes> glyphs;
    static bool loaded = false;
    if (loaded) return glyphs.data();
    const char* directory = std::getenv("YDNPRG");
    const std::string path = std::string(directory ? directory : "") + "yrast.font";
    int fd = -1, error = 0;
    if (!yopen(path.c_str(), 0, &fd, &error)) {
        std::fprintf(stderr, "%%PUTRASTX-E-OPEN, Open raster font file failed!\n");
        std::fprintf(stderr, "-PUTRASTX-I-FILNAM, font file :%s\n", path.c_str());
        errno = error;
        std::perror("-PUTRASTX-I-SYSMSG, ");
        std::exit(4);
    }
    ssize_t got = 0;
    const int read_ok = yread(fd, glyphs.data(), kFontBytes, 0, &got, &error);
    // A read that succeeds but returns fewer than kFontBytes bytes also counts as a failure.
    if (!read_ok || got != ssize_t(kFontBytes)) {
        std::fprintf(stderr, "%%PUTRASTX-F-RDFLD, Read font file failed!\n");
        // A font file that is too short has no system error to tell.
        if (!read_ok) {
            errno = error;
            std::perror("-PUTRASTX-I-SYSMSG, ");
        }
        std::exit(4);
    }
    if (!yclose(fd, &error)) {
        std::fprintf(stderr, "%%PUTRASTX-E-CLSFLD, close font file failed!\n");
        errno = error;
        std::perror("-PUTRASTX-I-SYSMSG, ");
        std::fprintf(stderr, "%%PUTRASTX-I-STATUS, Continue anyway!\n");
    }
    // The font is marked loaded only after a full read, so a later call never returns a partial
    // font.
    loaded = true;
    return glyphs.data();
}

// Characters 0x22 to 0x60 have glyphs of their own; every other one, blanks among them, and
// an index past the font's glyphs get the blank glyph.
int glyph_of(unsigned char c)
{
    const int g = c >= 0x22 && c <= 0x60 ? c - 0x21 : kBlankGlyph;
    return g < kGlyphs ? g : kBlankGlyph;
}

int write_row(const uint8_t* row)
{
    // The same row goes to all four planes, so the label is printed identically in each.
    return oscan(row, row, row, row);
}

}  // namespace

void toupcase(char* out, const char* in, int* length)
{
    int n = 0;
    // out must hold strlen(in) + 1 bytes; only ASCII a–z change, and the terminator is written
    // after the copy.
    for (; in[n] != '\0'; ++n) out[n] = in[n] >= 'a' && in[n] <= 'z' ? char(in[n] - 'a' + 'A') : in[n];
    out[n] = '\0';
    *length = n;
}

void YLabelPP(const std::string& text, LabelRecord* record)
{
    record->lines = 1;
    record->magnification = 1;
    // The record always has one line at magnification 1, and the text is cut to kLabelText − 1
    // bytes; count uses strlen, so an embedded zero shortens it.
    const size_t n = std::min(text.size(), kLabelText - 1);
    std::memcpy(record->text, text.data(), n);
    record->text[n] = '\0';
    record->count = int(std::strlen(record->text));
}

int magnify(int count, int factor, const uint8_t* in, uint8_t* out)
{
    if (factor != 2 && factor != 4 && factor != 8) {
        std::fprintf(stderr, "%%MAGNIF-E-FATAL, No such magnification number:%d\n", factor);
        return 1;
    }
    // Each character is 32 bits wide and each set bit becomes factor set bits, so out needs count
    // × 4 × factor bytes; with factor 2, the byte 0x80 becomes 0xC0 0x00.
    const size_t bits = size_t(count) * 32;
    std::memset(out, 0, bits * size_t(factor) / 8);
    for (size_t i = 0; i < bits; ++i)
        if (in[i / 8] & (0x80 >> (i % 8)))
            for (size_t j = i * size_t(factor); j < (i + 1) * size_t(factor); ++j) out[j / 8] |= uint8_t(0x80 >> (j % 8));
    return 0;
}

int putrastx(const char* text, int magnification, int count, uint32_t width)
{
    const uint8_t* glyphs = font();
    // A magnification below 1 is treated as 1 and a negative count as 0.
    const size_t a = size_t(std::max(magnification, 1)), n = size_t(std::max(count, 0));
    // Rows are written width bytes long, however many characters they hold.
    const size_t size = std::max(size_t(width), 4 * n * a);
    std::vector<uint8_t> row(size, 0), magnified(size, 0);
    // 4 × a blank rows form a margin above the text.
    for (size_t i = 0; i < 4 * a; ++i)
        if (write_row(row.data()) != 0) return 1;
    for (int r = 0; r < kGlyphRows; ++r) {
        for (size_t k = 0; k < n; ++k)
            std::memcpy(row.data() + 4 * k, glyphs + 128 * size_t(glyph_of((unsigned char)text[k])) + 4 * size_t(r), 4);
        const uint8_t* out = row.data();
        if (a > 1) {
            // Horizontal scaling goes into a separate buffer, and writing each row a times below
            // scales the text vertically.
            if (magnify(int(n), int(a), row.data(), magnified.data()) != 0) return 1;
            out = magnified.data();
        }
        for (size_t i = 0; i < a; ++i)
            if (write_row(out) != 0) {
                std::fprintf(stderr, "%%PUTRASTX-F-WRITE, oscan() failed!\n");
                return 1;
            }
    }
    // The row still holds the last glyph row's bits, so it is cleared before the bottom margin.
    std::fill(row.begin(), row.end(), 0);
    for (size_t i = 0; i < 4 * a; ++i)
        if (write_row(row.data()) != 0) return 1;
    return 0;
}

int rastertx(const std::string& label, uint32_t width)
{
    // An empty label writes no rows at all.
    if (label.empty()) return 0;
    LabelRecord record;
    YLabelPP(label, &record);
    for (int line = 0; line < record.lines; ++line) {
        char text[kLabelText];
        int length = 0;
        toupcase(text, record.text, &length);
        record.count = length;
        for (int i = 0; i < length; ++i)
            if ((unsigned char)text[i] < 0x20 || (unsigned char)text[i] > 0x5E) text[i] = ' ';
        if (putrastx(text, record.magnification, record.count, width) != 0) {
            std::fprintf(stderr, "%%RASTEX-E-PUTTEX, putrastx() return failed!\n");
            return 1;
        }
    }
    return 0;
}

}  // namespace raster
#endif

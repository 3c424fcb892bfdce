/*
 * Lays out a zeroed block of the fixed font header, the character headers and the name field. For
 * each glyph, BuildFont writes its width into the header of code 32 + i, then appends one stroke
 * record per vertex and points that header at the first record. ConvertFace parses and checks the
 * face and the name, collects a note for each drawn glyph without width, and hands the glyphs to
 * BuildFont.
 */
#include "font_writer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "cgm/fonts/font_format.h"
#include "jhf.h"

namespace cgm {
namespace {

namespace ff = font_format;

// Data coordinates times 100 give font units: a glyph 11 data units wide is 1100 units wide.
constexpr int kUnit = 100;      // font units for one unit of the glyph data
constexpr int kBaseLine = 9;    // y of the base line in the data
constexpr int kCapLine = 2100;  // the capitals' top, y = -12 in the data
constexpr int kSpace = 32;

// Stores the low 16 bits little-endian, low byte first; a negative value keeps its
// two's-complement bits, so -1 writes 0xff 0xff.
void Put16(std::string& bytes, std::size_t at, int value)
{
    const auto v = static_cast<std::uint16_t>(value);
    bytes[at] = char(v & 0xff);
    bytes[at + 1] = char(v >> 8);
}

// The same for 32 bits: byte i holds bits 8i to 8i + 7.
void Put32(std::string& bytes, std::size_t at, std::int64_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

constexpr int kFirstFaceCode = 32;
// With at most 96 glyphs the codes run from 32 to 127, well inside the 512 character headers.
constexpr std::size_t kMaxFaceGlyphs = 96;

// A glyph without vertices never counts, whatever its bounds.
bool HasEmptyBounds(const jhf::Glyph& glyph) { return glyph.right <= glyph.left && !glyph.vertices.empty(); }

// The glyph's width in data units.
int Width(const jhf::Glyph& glyph)
{
    // Otherwise the right bound is the rightmost stroke plus the gap between the leftmost stroke
    // and the left bound. With left -5 and strokes from x = -3 to 4, that is 4 + 2 = 6, a width of
    // 11.
    if (!HasEmptyBounds(glyph)) return glyph.right - glyph.left;
    const auto [low, high] = std::minmax_element(glyph.vertices.begin(), glyph.vertices.end(),
                                                 [](const jhf::Vertex& a, const jhf::Vertex& b) { return a.x < b.x; });
    return high->x + (low->x - glyph.left) - glyph.left;
}

std::string BuildFont(const std::vector<jhf::Glyph>& glyphs, const std::string& name)
{
    // Starts as 16532 zero bytes, so unused headers, kerning fields and the name's tail stay zero,
    // and stroke records come after.
    std::string bytes(ff::kStrokesOffset, '\0');
    int top = INT_MIN;
    int bottom = INT_MAX;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const jhf::Glyph& glyph = glyphs[i];
        const int code = kFirstFaceCode + int(i);
        // Code 65, for example, has its header at 20 + 65 * 32 = 2100.
        const std::size_t header = ff::kCharHeadersOffset + std::size_t(code) * ff::kCharHeaderSize;
        Put16(bytes, header + ff::kWidthParts, Width(glyph) * kUnit);
        // The width is written even for the space and for empty glyphs, so they still advance the
        // pen.
        if (code == kSpace || glyph.vertices.empty()) continue;
        Put16(bytes, header + ff::kStrokeCount, int(glyph.vertices.size()));
        // The records sit at the current end of the bytes, which is exactly where the loop below
        // appends them.
        Put32(bytes, header + ff::kStrokeOffset, std::int64_t(bytes.size()));
        for (const jhf::Vertex& v : glyph.vertices) {
            const int x = (v.x - glyph.left) * kUnit;
            // The data's y grows downwards, so it is flipped about the base line: y = 9 gives 0
            // and y = -12 gives 2100, the cap line.
            const int y = (kBaseLine - v.y) * kUnit;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
            const std::size_t at = bytes.size();
            bytes.resize(at + ff::kStrokeSize, '\0');
            Put16(bytes, at + ff::kStrokeX, x);
            Put16(bytes, at + ff::kStrokeY, y);
            Put16(bytes, at + ff::kStrokePen, v.penDown ? 1 : 0);
            Put16(bytes, at + ff::kStrokeKind, ff::kOutline);
        }
    }
    // With no stroked glyph the extremes keep their starting values, so both lines are set to 0.
    if (top == INT_MIN) top = bottom = 0;
    Put16(bytes, ff::kTopLine, top);
    Put16(bytes, ff::kBottomLine, bottom);
    Put16(bytes, ff::kHalfReference, 0);
    Put16(bytes, ff::kCapLine, kCapLine);
    Put16(bytes, ff::kHalfLine, kCapLine / 2);
    // The name is under 128 bytes, so at least one zero byte ends it within its field.
    bytes.replace(ff::kNameOffset, name.size(), name);
    return bytes;
}

}  // namespace

bool ConvertFace(std::string_view jhfText, const std::string& name, std::string& font, std::string& error,
                 std::vector<std::string>& notes)
{
    std::vector<jhf::Glyph> glyphs;
    if (!jhf::Parse(jhfText, glyphs, error)) return false;
    if (glyphs.size() > kMaxFaceGlyphs) {
        error = std::to_string(glyphs.size()) + " glyphs; a text face has at most 96";
        return false;
    }
    // Leaves room in the 128-byte field for the ending zero byte.
    if (name.empty() || name.size() >= ff::kNameSize) {
        error = "the font name must have 1 to 127 characters";
        return false;
    }
    // The glyphs noted here are the same ones that Width widens from their strokes.
    notes.clear();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (HasEmptyBounds(glyphs[i]))
            notes.push_back("the glyph of code " + std::to_string(kFirstFaceCode + int(i)) +
                            " has no width; its right bound is set from its strokes");
    }
    font = BuildFont(glyphs, name);
    return true;
}

}  // namespace cgm

/*
 * Reads the records in turn, joining a record's continuation lines until it has twice its vertex
 * count in coordinate characters. The first pair then becomes the bounds and the rest become
 * vertices, and a pen lift makes the next vertex a move. Each error names the record's first line.
 */
#include "jhf.h"

namespace cgm::jhf {
namespace {

// A coordinate is its character's offset from 'R': 'M' gives -5 and 'W' gives 5.
constexpr int kOrigin = 'R';

// A right-aligned decimal field of blanks and digits with at least one digit.
bool Field(std::string_view text, int& value)
{
    value = 0;
    bool digits = false;
    for (const char c : text) {
        if (c == ' ' && !digits) continue;
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        digits = true;
    }
    return digits;
}

// Printable ASCII, from the blank to the tilde.
bool Coordinate(char c) { return c >= ' ' && c <= '~'; }

}  // namespace

bool Parse(std::string_view text, std::vector<Glyph>& glyphs, std::string& error)
{
    glyphs.clear();
    std::size_t pos = 0;
    int lineNumber = 0;
    // The next line without its line end ("\n" or "\r\n"); false at the end of the text.
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skips the line feed; after the last line pos passes the size, which ends the reading.
        pos = end + 1;
        ++lineNumber;
        return true;
    };
    auto fail = [&](int line, const char* what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    };

    for (std::string_view line; nextLine(line);) {
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;  // blank line
        const int first = lineNumber;
        int number = 0;
        int count = 0;
        if (line.size() < 8 || !Field(line.substr(0, 5), number)) return fail(first, "no glyph number");
        // A count of at least 1 makes sure the bounds pair read below exists.
        if (!Field(line.substr(5, 3), count) || count < 1) return fail(first, "no vertex count");
        std::string pairs(line.substr(8));
        const std::size_t wanted = 2 * std::size_t(count);
        while (pairs.size() < wanted && nextLine(line)) pairs += line;
        if (pairs.size() < wanted) return fail(first, "fewer coordinates than the vertex count");
        // Extra characters, trailing blanks included, are an error as well.
        if (pairs.size() > wanted) return fail(first, "more coordinates than the vertex count");

        Glyph glyph;
        if (!Coordinate(pairs[0]) || !Coordinate(pairs[1])) return fail(first, "bad bounds");
        glyph.left = pairs[0] - kOrigin;
        glyph.right = pairs[1] - kOrigin;
        bool penDown = false;
        for (std::size_t i = 2; i < wanted; i += 2) {
            const char x = pairs[i];
            const char y = pairs[i + 1];
            // The pen lift is not a vertex; it only makes the next vertex a move.
            if (x == ' ' && y == 'R') {
                penDown = false;
                continue;
            }
            // A blank is valid only as the x of a pen lift.
            if (!Coordinate(x) || !Coordinate(y) || x == ' ' || y == ' ')
                return fail(first, "bad coordinate");
            // The first vertex, and each one after a lift, is a move; the rest draw.
            glyph.vertices.push_back({x - kOrigin, y - kOrigin, penDown});
            penDown = true;
        }
        glyphs.push_back(std::move(glyph));
    }
    // An empty or all-blank text reports the last line read.
    if (glyphs.empty()) return fail(lineNumber, "no glyphs");
    return true;
}

}  // namespace cgm::jhf

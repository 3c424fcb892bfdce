#pragma once
// Glyph files of the Hershey font data (".jhf"): one glyph a record, each a 5-character glyph
// number, a 3-character vertex count and that many coordinate pairs, every coordinate a
// character offset from 'R'. The first pair holds the left and right bounds; the pair " R"
// lifts the pen. A record longer than a line goes on in the lines that follow.
#include <string>
#include <string_view>
#include <vector>

namespace cgm::jhf {

struct Vertex {
    int x = 0;
    int y = 0;            // grows downwards
    bool penDown = false;  // false at a glyph's first point and after every pen lift
};

struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<Vertex> vertices;
};

// Parses a whole file. On a malformed record returns false with error naming the line.
bool Parse(std::string_view text, std::vector<Glyph>& glyphs, std::string& error);

}  // namespace cgm::jhf

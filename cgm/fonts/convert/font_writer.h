#pragma once
// Turns the glyphs of a Hershey text face into the bytes of a stroke font file.
#include <string>
#include <string_view>
#include <vector>

namespace cgm {

// The font file made of a Hershey text face (the text of a ".jhf" file) under a name of 1 to
// 127 bytes. Glyph i stands for character code 32 + i, so a face has at most 96. Coordinates
// become font units of 1/100 of the data's, x from the glyph's left bound, y up from the base
// line at y = 9; every point is a centre-line stroke; the space has no strokes. A drawn glyph
// whose right bound is not right of its left bound (the triplex Roman 'J' of the data has both
// at one place) would have no width and be overprinted by the next character: its right bound
// is placed as far right of its strokes as its left bound lies left of them, and notes says so.
// False with error on a malformed face or name.
bool ConvertFace(std::string_view jhfText, const std::string& name, std::string& font, std::string& error,
                 std::vector<std::string>& notes);

}  // namespace cgm

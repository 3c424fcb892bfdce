#pragma once
// Turns the glyphs of a Hershey text face into the bytes of a stroke font file.
#include <string>
#include <vector>

#include "jhf.h"

namespace cgm {

// The first code a text face's glyphs stand for; glyph i is character code 32 + i.
inline constexpr int kFirstFaceCode = 32;
inline constexpr std::size_t kMaxFaceGlyphs = 96;

// A drawn glyph whose right bound is not right of its left bound (the triplex Roman 'J' of the
// data has both at the same place): written with zero width it would be overprinted by the
// next character, so its right bound is placed as far right of its strokes as its left bound
// lies left of them.
bool HasEmptyBounds(const jhf::Glyph& glyph);

// The font file of up to 96 glyphs under a name of at most 127 bytes. Coordinates become font
// units of 1/100 of the data's, x from the glyph's left bound, y up from the base line at
// y = 9; every point is a centre-line stroke; the space has no strokes.
std::string BuildFont(const std::vector<jhf::Glyph>& glyphs, const std::string& name);

}  // namespace cgm

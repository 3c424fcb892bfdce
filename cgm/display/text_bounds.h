#pragma once
// Boxes of texts, measured by the stroke text engine's layout.

namespace cgm {

struct DATA;
struct TEXT_ATTRIBUTES;

// The box of the text area's string at the position P[0], P[1] laid out with the record; the
// position after the string into endPosition. 0 or the layout's status (an unreadable font).
int TextBoundingBox(const TEXT_ATTRIBUTES* text, DATA* data, float endPosition[2], float box[4], char* message);

// The same fitted into fitBox (width, height): the record's height is multiplied by the
// vertical fit scale and its expansion by the horizontal scale over the vertical one. The
// layout only shrinks, and a side of 0 fits nothing. 0 or a status.
int RestrictedTextBoundingBox(TEXT_ATTRIBUTES* text, const float fitBox[2], DATA* data, float endPosition[2],
                              float box[4], char* message);

}  // namespace cgm

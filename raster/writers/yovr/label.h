#pragma once
// The label drawn above and below the separation raster image: capitals of a 32-pixel bitmap
// font ("yrast.font" in the program directory), written as rows of all planes through oscan.
#ifdef YDN_VIEWER_BUILD
#include <cstdint>
#include <string>

namespace raster {

inline constexpr size_t kFontBytes = 8064;  // 63 glyphs of 32 rows of 32 bits
inline constexpr int kGlyphRows = 32;
inline constexpr size_t kLabelText = 256;

// One label line per record, as the label is drawn.
struct LabelRecord {
    int lines = 0;
    int magnification = 1;
    int count = 0;
    char text[kLabelText] = {};
};

// Renders the label (nothing for an empty one) as rows of `width` bytes; 0 for success.
int rastertx(const std::string& label, uint32_t width);
// One line of the label record: the text, at most 255 characters, its length, magnification 1.
void YLabelPP(const std::string& text, LabelRecord* record);
// Letters a to z become capitals; the length is the text's.
void toupcase(char* out, const char* in, int* length);
// Draws n characters magnified A times: 4A blank rows, the 32 glyph rows (each A times), 4A
// blank rows. Loads the font on first use (failures end the process with status 4).
int putrastx(const char* text, int magnification, int count, uint32_t width);
// Repeats each bit of `count` 32-bit words 2, 4 or 8 times; non-zero for another factor.
int magnify(int count, int factor, const uint8_t* in, uint8_t* out);

}  // namespace raster
#endif

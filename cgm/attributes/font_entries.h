#pragma once
// The font list: the names of the metafile's FONT LIST as TEXT FONT INDEX numbers them (from 1),
// each mapped to a stroke font of the catalogue on first use.
#include <cstddef>

namespace cgm {

struct FONT_DATA;

inline constexpr int kFontEntries = 256;

// Every entry without a name and not looked up.
void InitFontEntries();
// n names in consecutive 512-byte slots become entries 1 to n (at most 255); the rest empty.
void SetFontEntries(const char* names, int n);

// The stroke font number of a TEXT FONT INDEX: 15021 for an index below 1 or above 255, an entry
// without a name, or no catalogue; otherwise the catalogue's match for the entry's name, looked up
// once.
int GetYovFontIndex(int textFontIndex, FONT_DATA* fonts);

// 1 when the catalogue's font of that number has a name beginning with "TT:".
int IsTrueType(int fontNumber, const FONT_DATA* fonts);
int IsFontNameTrueType(const char* name);

// Catalogue queries: the number of the font of that name, or 15000; the name of a font number
// into out (capacity bytes; empty when unknown); copies of every font name (malloc'd, the array
// too), or 1 with "%YQB-W-FONTS, No Available Fonts in $YDNPRG" when there are none.
int GetIndexFromFontName(const FONT_DATA* fonts, const char* name);
void GetFontNameFromIndex(const FONT_DATA* fonts, int number, char* out, std::size_t capacity);
int GetAvailableFontList(const FONT_DATA* fonts, char*** out, int* n, char* message);

}  // namespace cgm

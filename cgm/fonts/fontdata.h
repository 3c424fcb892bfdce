#pragma once
// The stroke-font catalogue: which stroke fonts the font directory ($YDNPRG) holds, the aliases
// of "font.aliases" there, and the mapping of the font names a metafile declares to stroke font
// numbers by a fuzzy name score. A scan of the directory is cached in "$HOME/.fonts.quick".
// Functions that take a message buffer write at most kFontMessageSize bytes into it.
#include <array>
#include <cstddef>
#include <string>

namespace cgm {

inline constexpr int kMaxFonts = 255;                // entries of every catalogue list
inline constexpr int kDefaultFont = 15021;           // the answer when no font matches
inline constexpr int kExactScore = 2147483647;       // FuzzComp of two equal names
inline constexpr std::size_t kFontMessageSize = 256;  // the callers' message buffers

// Nine parallel lists; a list ends at its first null name or after 255 entries. Entry i of
// the first three describes a font, entry i of the last six an alias. Every string is the
// record's own (malloc), freed by FreeFontData.
struct FONT_DATA {
    char* fontNames[kMaxFonts];
    int fontNumbers[kMaxFonts];
    char* fuzzNames[kMaxFonts];
    char* aliases[kMaxFonts];
    char* fuzzyAliases[kMaxFonts];
    char* aliasNames[kMaxFonts];       // the font name an alias stands for
    char* fuzzyAliasNames[kMaxFonts];
    int reconciledIndex[kMaxFonts];    // font entry best matching the alias name, -1: none
    int reconciledScore[kMaxFonts];    // its score, 0: none
};

// 0: complete (from the cache or a new scan); 1: fonts listed but the alias file unreadable
// (message says why); 2: failure (message set; the record holds nothing to free).
int GetFontData(FONT_DATA* data, char* message);
void FreeFontData(FONT_DATA* data);
// Empties every list without freeing (a record not filled yet) and marks every alias
// unreconciled.
void ResetFontData(FONT_DATA* data);
// The stroke font number for a font name a metafile declares; kDefaultFont when none matches.
int ReconcileFont(FONT_DATA* data, const char* name);

// Fuzzy scores (fuzzy.cpp). Names are scored on their first 255 characters.
extern const std::array<int, 256> Squares;    // Squares[n] = n * n
extern const std::array<int, 256> MaxScores;  // score of n characters against a text holding them whole
int FuzzComp(const char* a, const char* b);
int FuzzRecurse(const char* s, const char* other);
// Best score of a fuzzy name against a list of fuzzy names (first best wins, an exact match
// stops); index receives its entry. An empty list gives 0 and leaves index alone.
int Reconcile(const char* fuzzyName, char** fuzzyList, int* index);

// Scanning the font directory and the alias file (font_list.cpp): 1 on success, 0 with the
// message set.
int GetFontList(char** names, int* numbers, char** fuzzNames, const char* directory, char* message);
int GetAliases(char** aliases, char** fuzzyAliases, char** names, char** fuzzyNames,
               const char* directory, char* message);

// The cache file (font_cache.cpp). Its first line, the heading of the fonts section, names the
// font directory it was made of: "%Available Fonts", a blank, the directory's device and inode
// numbers in decimal with a blank between them, a blank and the directory's path (CacheHeading).
// A cache that names another directory, or none, is stale.
void DumpFontData(FONT_DATA* data, const char* path, const std::string& directory);
int GetFontDataFromFile(FONT_DATA* data, const char* path, int fontsOnly);
// The heading of a cache of the directory; empty when the directory cannot be examined or its
// path holds a line feed (such a cache is written with the bare heading and never used).
std::string CacheHeading(const std::string& directory);
// Whether the cache's first line is the directory's heading.
bool CacheDescribes(const char* cache, const std::string& directory);
// 0: the cache cannot be examined; 1: the alias file cannot; 3: the cache is older than the
// alias file; 2: otherwise.
int CheckFiles(const char* cache, const char* aliases);

// Prints the catalogue on standard output.
void DumpToScreen(FONT_DATA* data);

}  // namespace cgm

/*
 * Keeps a table of metafile font names indexed by TEXT FONT INDEX, maps each name to a catalogue
 * font number on first use, and answers queries against a FONT_DATA catalogue. SetFontEntries
 * clears the table and fills it from entry 1. GetYovFontIndex resolves an entry through
 * ReconcileFont and keeps the result in the entry. The catalogue queries count fonts with Fonts
 * and search the parallel name and number arrays.
 */
#include "cgm/attributes/font_entries.h"

#include <cstdio>
#include <cstring>

#include "cgm/fonts/fontdata.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

// The number an entry holds until its name is looked up.
constexpr int kUnresolved = -1;
constexpr int kUnknownFont = 15000;

struct FontEntry {
    char name[DATA::kFontSlotSize];
    int number;
};

// Entry 0 is never filled, because TEXT FONT INDEX counts from 1.
FontEntry entries[kFontEntries];

int Fonts(const FONT_DATA* fonts)
{
    // Counting stops at the first null name or at kMaxFonts; a null catalogue has no fonts.
    int n = 0;
    while (fonts && n < kMaxFonts && fonts->fontNames[n]) ++n;
    return n;
}

}  // namespace

void InitFontEntries()
{
    for (FontEntry& e : entries) {
        e.name[0] = '\0';
        e.number = kUnresolved;
    }
}

void SetFontEntries(const char* names, int n)
{
    InitFontEntries();
    for (int k = 1; k <= n && k < kFontEntries; ++k) {
        // Name k is read from slot k-1; name 3, for example, starts at byte 2 × kFontSlotSize.
        const char* slot = names + static_cast<std::size_t>(k - 1) * DATA::kFontSlotSize;
        std::snprintf(entries[k].name, sizeof entries[k].name, "%s", slot);
    }
}

int GetYovFontIndex(int textFontIndex, FONT_DATA* fonts)
{
    // An index outside the list, negative ones included, would address memory beyond it.
    if (textFontIndex < 1 || textFontIndex >= kFontEntries) return kDefaultFont;
    FontEntry& e = entries[textFontIndex];
    if (e.name[0] == '\0' || !fonts) return kDefaultFont;
    // The lookup runs once, and its result stays until the next InitFontEntries or SetFontEntries.
    if (e.number == kUnresolved) e.number = ReconcileFont(fonts, e.name);
    return e.number;
}

int IsFontNameTrueType(const char* name) { return std::strncmp(name, "TT:", 3) == 0; }

int IsTrueType(int fontNumber, const FONT_DATA* fonts)
{
    const int n = Fonts(fonts);
    for (int i = 0; i < n; ++i)
        if (fonts->fontNumbers[i] == fontNumber) return IsFontNameTrueType(fonts->fontNames[i]);
    return 0;
}

int GetIndexFromFontName(const FONT_DATA* fonts, const char* name)
{
    const int n = Fonts(fonts);
    for (int i = 0; i < n; ++i)
        if (std::strcmp(fonts->fontNames[i], name) == 0) return fonts->fontNumbers[i];
    return kUnknownFont;
}

void GetFontNameFromIndex(const FONT_DATA* fonts, int number, char* out, std::size_t capacity)
{
    if (capacity == 0) return;
    out[0] = '\0';
    const int n = Fonts(fonts);
    for (int i = 0; i < n; ++i) {
        if (fonts->fontNumbers[i] == number) {
            std::snprintf(out, capacity, "%s", fonts->fontNames[i]);
            return;
        }
    }
}

int GetAvailableFontList(const FONT_DATA* fonts, char*** out, int* n, char* message)
{
    *out = nullptr;
    *n = Fonts(fonts);
    if (*n == 0) {
        SetMessage(message, "%s", "%YQB-W-FONTS, No Available Fonts in $YDNPRG");
        return 1;
    }
    void* block;
    if (int status = yMalloc(&block, sizeof(char*), *n, message)) return status;
    char** names = static_cast<char**>(block);
    for (int i = 0; i < *n; ++i) {
        const std::size_t size = std::strlen(fonts->fontNames[i]) + 1;
        // If a copy fails, the names already copied are freed in reverse order along with the
        // array, and n is set to 0.
        if (int status = yMalloc(&block, static_cast<int>(size), 1, message)) {
            while (i > 0) Free(names[--i]);
            Free(names);
            *n = 0;
            return status;
        }
        names[i] = static_cast<char*>(std::memcpy(block, fonts->fontNames[i], size));
    }
    *out = names;
    return 0;
}

}  // namespace cgm

// Listing the font directory and reading the alias file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgm/fonts/font_format.h"
#include "cgm/fonts/fontdata.h"
#include "cgm/fonts/ytxtutil.h"

namespace cgm {
namespace {

// An entry shorter than five characters compares whole against the prefix and never matches, and
// mixed case such as "yFont" is skipped too.
constexpr std::size_t kPrefixLength = 5;  // "yfont" or "YFONT"

// Frees every one of the kMaxFonts slots, not just the filled ones, so slots a scan never reached
// must already be null or malloc'd; free of null does nothing.
void FreeList(char** list)
{
    for (int i = 0; i < kMaxFonts; ++i) {
        std::free(list[i]);
        list[i] = nullptr;
    }
}

// The name stored in a font file, read into name; false with the message set.
bool ReadFontName(const std::string& path, std::string& name, char* message)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        FontMessage(message, "Could not open: %s, [%s | %d]", path.c_str(), "fonts", __LINE__);
        return false;
    }
    char field[font_format::kNameSize];
    // A file too short to hold the whole name field fails here and counts as unreadable, not as a
    // font with an empty name.
    const bool read = std::fseek(file, long(font_format::kNameOffset), SEEK_SET) == 0 &&
                      std::fread(field, 1, sizeof field, file) == sizeof field;
    std::fclose(file);
    if (!read) {
        FontMessage(message, "Could not open font file: %s", path.c_str());
        return false;
    }
    // The field need not be NUL-terminated: the name stops at its first NUL or fills all kNameSize
    // bytes.
    name.assign(field, strnlen(field, sizeof field));
    return true;
}

// Only these characters make a side of an alias line empty (backspace among them).
bool BlankSide(const std::string& side) { return side.find_first_not_of("\n\t\v\f\b\r ") == std::string::npos; }

}  // namespace

int GetFontList(char** names, int* numbers, char** fuzzNames, const char* directory, char* message)
{
    // Cleared first so that a successful scan leaves an empty message.
    message[0] = '\0';
    DirectoryListing* listing = getDirectory(directory, message);
    if (!listing) return 0;
    bool ok = true;
    int count = 0;
    std::string folder;
    std::string entry;
    // Entries come in the listing's sorted order, so slot i holds the i-th matching file by name.
    while (ok && hasMoreEntries(listing)) {
        nextEntry(listing, &folder, &entry);
        if (entry.compare(0, kPrefixLength, "yfont") != 0 && entry.compare(0, kPrefixLength, "YFONT") != 0)
            continue;
        // Too many fonts fails the whole scan rather than keeping the first kMaxFonts; the
        // continue then leaves the loop through ok.
        if (count == kMaxFonts) {
            FontMessage(message, "Number of fonts exceeds: %d, [%s | %d]", kMaxFonts, "fonts", __LINE__);
            ok = false;
            continue;
        }
        // atoi reads the digits after the prefix and stops at the first non-digit:
        // "yfont15021.fnt" gives 15021, "yfont.fnt" gives 0.
        const int number = std::atoi(entry.c_str() + kPrefixLength);
        std::string name;
        // These two numbers take a fixed name without their file being opened, so they are listed
        // even when the file cannot be read.
        if (number == 15000) name = "NBS Hershey:Cartographic_Roman";
        else if (number == 15002) name = "NBS Hershey:Cartographic_Greek";
        else if (!ReadFontName(folder + getSeparator() + entry, name, message)) {
            ok = false;
            continue;
        }
        names[count] = ystrdup(name.c_str());
        fuzzNames[count] = ystrdup(GetFuzzString(name.c_str()).c_str());
        numbers[count] = number;
        if (!names[count] || !fuzzNames[count]) {
            FontMessage(message, "Malloc Failed, [%s | %d]", "fonts", __LINE__);
            ok = false;
        }
        ++count;
    }
    destroy(listing);
    // Failure frees both name lists and nulls their slots; numbers keeps whatever was written to
    // it.
    if (!ok) {
        FreeList(names);
        FreeList(fuzzNames);
        return 0;
    }
    return 1;
}

int GetAliases(char** aliases, char** fuzzyAliases, char** names, char** fuzzyNames,
               const char* directory, char* message)
{
    message[0] = '\0';
    // The file name is appended straight to directory, so directory must already end with the
    // separator.
    const std::string path = std::string(directory) + "font.aliases";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        FontMessage(message, "Could not open file: %s, [%s | %d]", path.c_str(), "alias", __LINE__);
        return 0;
    }
    bool ok = true;
    int count = 0;
    // Stored aliases stop at kMaxFonts and later lines are ignored without an error, unlike the
    // font scan; a line longer than 254 characters is parsed as several lines.
    for (std::string line; count < kMaxFonts && ReadTextLine(file, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string left = line.substr(0, equals);
        // Only the first '=' splits, so "Sans = A=B" gives the name "A=B"; the line feed stays on
        // the right side until RemoveBlanks trims it.
        const std::string right = line.substr(equals + 1);
        if (BlankSide(left) || BlankSide(right)) continue;
        const std::string alias = RemoveBlanks(left.c_str());
        const std::string name = RemoveBlanks(right.c_str());
        aliases[count] = ystrdup(alias.c_str());
        fuzzyAliases[count] = ystrdup(GetFuzzString(alias.c_str()).c_str());
        names[count] = ystrdup(name.c_str());
        fuzzyNames[count] = ystrdup(GetFuzzString(name.c_str()).c_str());
        if (!aliases[count] || !fuzzyAliases[count] || !names[count] || !fuzzyNames[count]) {
            FontMessage(message, "Memory Allocation Error: <%s | %d>", "alias", __LINE__);
            ok = false;
        }
        ++count;
    }
    std::fclose(file);
    if (!ok) {
        for (char** list : {aliases, fuzzyAliases, names, fuzzyNames}) FreeList(list);
        return 0;
    }
    return 1;
}

}  // namespace cgm

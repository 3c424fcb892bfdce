// The catalogue cache ".fonts.quick": three sections of one value a line.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cgm/fonts/fontdata.h"
#include "cgm/fonts/ytxtutil.h"

namespace cgm {
namespace {

constexpr std::size_t kFontLines = 3;
constexpr std::size_t kAliasLines = 4;
constexpr std::size_t kReconciliationLines = 2;
constexpr std::size_t kSections = 3;

int CountOf(char* const* list)
{
    int n = 0;
    while (n < kMaxFonts && list[n]) ++n;
    return n;
}

// A whole decimal int, blanks around it already removed.
bool ParseWhole(const std::string& text, int& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = int(parsed);
    return true;
}

constexpr char kFontsHeading[] = "%Available Fonts";

// The first line of a cache without its line feed, when it has at most `most` characters.
bool ReadHeading(std::FILE* file, std::string& line, std::size_t most)
{
    line.clear();
    for (int c; (c = std::getc(file)) != EOF && c != '\n';) {
        if (line.size() == most) return false;
        line += static_cast<char>(c);
    }
    return true;
}

void Clear(FONT_DATA* data)
{
    FreeFontData(data);
    ResetFontData(data);
}

// Copies into the record; false when a copy cannot be made.
bool Store(char** slot, const std::string& text)
{
    *slot = ystrdup(text.c_str());
    return *slot != nullptr;
}

bool StoreFonts(FONT_DATA* data, const std::vector<std::string>& lines)
{
    if (lines.size() % kFontLines != 0 || lines.size() / kFontLines > kMaxFonts) return false;
    for (std::size_t i = 0; i < lines.size() / kFontLines; ++i) {
        const std::string* font = &lines[i * kFontLines];
        if (!ParseWhole(font[2], data->fontNumbers[i])) return false;
        if (!Store(&data->fontNames[i], font[0]) || !Store(&data->fuzzNames[i], font[1])) {
            std::printf("Memory Allocation Error, [%s | %d]\n", "dump", __LINE__);
            return false;
        }
    }
    return true;
}

bool StoreAliases(FONT_DATA* data, const std::vector<std::string>& lines)
{
    if (lines.size() % kAliasLines != 0 || lines.size() / kAliasLines > kMaxFonts) return false;
    for (std::size_t i = 0; i < lines.size() / kAliasLines; ++i) {
        const std::string* alias = &lines[i * kAliasLines];
        if (!Store(&data->aliases[i], alias[0]) || !Store(&data->fuzzyAliases[i], alias[1]) ||
            !Store(&data->aliasNames[i], alias[2]) || !Store(&data->fuzzyAliasNames[i], alias[3])) {
            std::printf("Memory Allocation Error, [%s | %d]\n", "dump", __LINE__);
            return false;
        }
    }
    return true;
}

// Every reconciled index names a listed font (or none, -1), so that it can index the lists.
bool StoreReconciliation(FONT_DATA* data, const std::vector<std::string>& lines)
{
    if (lines.size() % kReconciliationLines != 0 || lines.size() / kReconciliationLines > kMaxFonts) return false;
    const int fonts = CountOf(data->fontNames);
    for (std::size_t i = 0; i < lines.size() / kReconciliationLines; ++i) {
        int& index = data->reconciledIndex[i];
        if (!ParseWhole(lines[2 * i], index) || index < -1 || index >= fonts) return false;
        if (!ParseWhole(lines[2 * i + 1], data->reconciledScore[i])) return false;
    }
    return true;
}

}  // namespace

std::string CacheHeading(const std::string& directory)
{
    struct stat st {};
    if (directory.find('\n') != std::string::npos || stat(directory.c_str(), &st) != 0) return {};
    return kFontsHeading + (" " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + directory);
}

bool CacheDescribes(const char* cache, const std::string& directory)
{
    const std::string heading = CacheHeading(directory);
    if (heading.empty()) return false;
    std::FILE* file = std::fopen(cache, "r");
    if (!file) return false;
    std::string first;
    const bool whole = ReadHeading(file, first, heading.size());
    std::fclose(file);
    return whole && first == heading;
}

int CheckFiles(const char* cache, const char* aliases)
{
    struct stat st {};
    if (stat(cache, &st) != 0) return 0;
    if (stat(aliases, &st) != 0) return 1;
    return OlderThan(cache, aliases) ? 3 : 2;
}

int GetFontDataFromFile(FONT_DATA* data, const char* path, int fontsOnly)
{
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        std::printf("Could not open: %s\n", path);
        return 0;
    }
    const int first = std::getc(file);
    if (first != '%') {
        std::fclose(file);
        std::printf("File: %s - format not recognized\n", path);
        return 0;
    }
    // The first heading is passed over whole: it names the font directory, whose path may be long.
    for (int c = first; c != EOF && c != '\n';) c = std::getc(file);
    // A section is the lines after a line beginning with '%'; the third runs to the end.
    // Reading stops at a section longer than any cache has.
    std::vector<std::vector<std::string>> sections(1);
    bool tooLong = false;
    for (std::string line; !tooLong && ReadTextLine(file, line);) {
        if (line[0] == '%' && sections.size() < kSections) sections.emplace_back();
        else sections.back().push_back(RemoveBlanks(line.c_str()));
        tooLong = sections.back().size() > kMaxFonts * kAliasLines;
    }
    std::fclose(file);

    Clear(data);
    const bool ok = !tooLong && StoreFonts(data, sections[0]) &&
                    (fontsOnly || (sections.size() == kSections && StoreAliases(data, sections[1]) &&
                                   StoreReconciliation(data, sections[2])));
    if (!ok) Clear(data);
    return ok ? 1 : 0;
}

void DumpFontData(FONT_DATA* data, const char* path, const std::string& directory)
{
    const std::string heading = CacheHeading(directory);
    std::string text = (heading.empty() ? kFontsHeading : heading) + '\n';
    for (int i = 0; i < kMaxFonts && data->fontNames[i] && data->fuzzNames[i]; ++i)
        text += std::string(data->fontNames[i]) + '\n' + data->fuzzNames[i] + '\n' +
                std::to_string(data->fontNumbers[i]) + '\n';
    text += "%Font Aliases\n";
    int aliases = 0;
    for (; aliases < kMaxFonts && data->aliases[aliases] && data->fuzzyAliases[aliases] &&
           data->aliasNames[aliases] && data->fuzzyAliasNames[aliases];
         ++aliases)
        text += std::string(data->aliases[aliases]) + '\n' + data->fuzzyAliases[aliases] + '\n' +
                data->aliasNames[aliases] + '\n' + data->fuzzyAliasNames[aliases] + '\n';
    text += "%Alias Name Reconciliation\n";
    for (int i = 0; i < aliases; ++i)
        text += std::to_string(data->reconciledIndex[i]) + '\n' + std::to_string(data->reconciledScore[i]) + '\n';

    if (!ReplaceFile(path, text)) {
        std::printf("Could not open output file: %s\n", path);
        return;
    }
    // The rename changed the directory after the cache's last write: when the cache lives in
    // the font directory, it must not look older than the directory it describes.
    utimensat(AT_FDCWD, path, nullptr, 0);
}

}  // namespace cgm

// Pattern files: text files of named patterns, read into and written from the file head of the
// pattern table.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgm/attributes/pattern_list.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

constexpr unsigned kMaxCells = 64;   // nx and ny
constexpr unsigned kMaxValue = 512;  // P_STRING_SIZE
constexpr int kLineSize = 512;       // a line of at most 511 characters
constexpr const char* kSeparators = "\b\f\n\r\t\v ,";

enum class Parsed { Ok, NoEquals, NoValue, NoKeyword };

// What the reader expects next.
enum class Expect { Name, Nx, Ny, Cells };

bool Skipped(const char* s)
{
    while (*s && std::isspace(static_cast<unsigned char>(*s))) ++s;
    return *s == '\0' || *s == '#';
}

// One file being read: the line in hand and the pattern in progress.
struct PatternFile {
    const char* path;
    char* message;
    int number = 0;              // the current line's number
    char line[kLineSize] = {};
    PATTERN* pattern = nullptr;  // in progress
    std::size_t cells = 0;       // values read into it
    PatternNode* first = nullptr;
    PatternNode* last = nullptr;

    ~PatternFile()
    {
        FreePatternPtr(pattern);
        FreePatternList(first);
    }
    int Fail(const char* what, const char* joint = " on line:")
    {
        SetMessage(message, "%s%s %d (%s)", what, joint, number, path);
        return -1;
    }
};

// keyword: the text before '=' (leading blanks skipped, ended by a blank or '='); value: the
// text after it without leading blanks, an opening double quote, trailing blanks and quotes.
Parsed ParseLine(const char* line, std::string& keyword, std::string& value)
{
    const char* equals = std::strchr(line, '=');
    if (!equals) return Parsed::NoEquals;
    const char* k = line;
    while (k < equals && std::isspace(static_cast<unsigned char>(*k))) ++k;
    const char* kEnd = k;
    while (kEnd < equals && !std::isspace(static_cast<unsigned char>(*kEnd))) ++kEnd;
    keyword.assign(k, kEnd);
    const char* v = equals + 1;
    while (*v && std::isspace(static_cast<unsigned char>(*v))) ++v;
    if (*v == '"') ++v;
    const char* vEnd = v + std::strlen(v);
    while (vEnd > v && (std::isspace(static_cast<unsigned char>(vEnd[-1])) || vEnd[-1] == '"')) --vEnd;
    value.assign(v, vEnd);
    if (value.empty()) return Parsed::NoValue;
    if (keyword.empty()) return Parsed::NoKeyword;
    return Parsed::Ok;
}

// The value of a keyword line whose keyword is the expected one: 0, or -1 with the message.
int KeywordValue(PatternFile& f, const char* expected, std::string& value)
{
    std::string keyword;
    switch (ParseLine(f.line, keyword, value)) {
    case Parsed::NoEquals: return f.Fail("Missing expected '='");
    case Parsed::NoValue: return f.Fail("Missing value to right of '='");
    case Parsed::NoKeyword: return f.Fail("Missing keyword to the left of '='");
    case Parsed::Ok: break;
    }
    if (strcmp_ic(keyword.c_str(), expected) == 0) return 0;
    return f.Fail((std::string("Expected keyword <") + expected + ">").c_str());
}

int PatternParseName(PatternFile& f)
{
    std::string name;
    if (KeywordValue(f, "Name", name)) return -1;
    f.pattern = NewPatternCreate(name.c_str(), 0, 0, f.message);
    return f.pattern ? 0 : -1;
}

// A cell count (nx or ny): 1 to 64. A count of 0 is refused with the message of a negative one:
// a pattern without cells cannot be drawn.
int Count(PatternFile& f, const char* keyword, const char* bad, int* out)
{
    std::string value;
    if (KeywordValue(f, keyword, value)) return -1;
    const auto n = static_cast<unsigned>(std::atoi(value.c_str()));
    if (n == 0 || n > kMaxCells) {
        char what[64];
        std::snprintf(what, sizeof what, bad, static_cast<int>(kMaxCells));
        return f.Fail(what);
    }
    *out = static_cast<int>(n);
    return 0;
}

int PatternParseNx(PatternFile& f) { return Count(f, "nx", "Found nx < 0, or nx > %d", &f.pattern->nx); }

int PatternParseNy(PatternFile& f)
{
    if (Count(f, "ny", "Found ny < 0, or ny > %d", &f.pattern->ny)) return -1;
    return PatternCreateTable(f.pattern, f.message) ? -1 : 0;
}

// Cell values of the pattern in progress: 1 when the pattern is complete, 0 when more are
// needed, -1 on an error.
int PatternParseTableLine(PatternFile& f)
{
    PATTERN& p = *f.pattern;
    const std::size_t needed = static_cast<std::size_t>(p.nx) * static_cast<std::size_t>(p.ny) * 3;
    std::string copy(f.line);
    char* rest = nullptr;
    for (char* token = strtok_r(copy.data(), kSeparators, &rest); token; token = strtok_r(nullptr, kSeparators, &rest)) {
        if (f.cells == needed) return f.Fail("Too many values for pattern table", ", line:");
        const auto value = static_cast<unsigned>(std::atoi(token));
        if (value > kMaxValue) return f.Fail("Found table value < 0 or > P_STRING_SIZE");
        const std::size_t cell = f.cells / 3;
        std::uint8_t* rgb = &p.rows[cell / p.nx][cell % p.nx].red;
        rgb[f.cells % 3] = static_cast<std::uint8_t>(value);
        ++f.cells;
    }
    return f.cells == needed;
}

// Appends the completed pattern to the file's list: 0 or -1.
int Complete(PatternFile& f)
{
    PatternNode* node = PatternNewNode(f.pattern, f.message);
    if (!node) return -1;
    f.pattern = nullptr;
    f.cells = 0;
    (f.last ? f.last->next : f.first) = node;
    f.last = node;
    return 0;
}

}  // namespace

int strcmp_ic(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const auto x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        const bool xLetter = std::isalpha(x), yLetter = std::isalpha(y);
        if (xLetter && yLetter) {
            if (const int d = std::tolower(x) - std::tolower(y)) return d;
        } else if (x != y || xLetter != yLetter) {
            return x - y;
        }
        if (x == 0) return 0;
    }
}

int ReadPatternFile(const char* path, char* message)
{
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        SetMessage(message, "Couldn't open pattern file: %s (\"r\")", path);
        return -1;
    }
    PatternFile f{path, message};
    Expect expect = Expect::Name;
    int status = 0, patterns = 0;
    while (status == 0 && std::fgets(f.line, kLineSize, file)) {
        ++f.number;
        if (Skipped(f.line)) continue;
        switch (expect) {
        case Expect::Name: status = PatternParseName(f), expect = Expect::Nx; break;
        case Expect::Nx: status = PatternParseNx(f), expect = Expect::Ny; break;
        case Expect::Ny: status = PatternParseNy(f), expect = Expect::Cells; break;
        case Expect::Cells:
            status = PatternParseTableLine(f);
            if (status == 1) {
                status = Complete(f);
                ++patterns;
                expect = Expect::Name;
            }
            break;
        }
    }
    std::fclose(file);
    if (status) return -1;
    // A pattern the file ends in the middle of is left out.
    SetFileList(f.first);
    f.first = f.last = nullptr;
    return patterns;
}

int WritePatternFile(const char* path, char* message)
{
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        SetMessage(message, "Couldn't open pattern file: %s (\"w\")", path);
        return 1;
    }
    for (const PatternNode* node = FileList(); node; node = node->next) {
        const PATTERN& p = *node->pattern;
        std::fprintf(file, "Name = \"%s\"\n", p.name ? p.name : "");
        std::fprintf(file, "Nx   = %d\n", p.nx);
        std::fprintf(file, "Ny   = %d\n", p.ny);
        for (int y = 0; y < p.ny; ++y) {
            for (int x = 0; x < p.nx; ++x) {
                const COLOR& c = p.rows[y][x];
                std::fprintf(file, "%d,%d,%d ", c.red, c.green, c.blue);
            }
            std::fprintf(file, "\n");
        }
        std::fprintf(file, "\n");
    }
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed) {
        SetMessage(message, "Couldn't write pattern file: %s", path);
        return 1;
    }
    return 0;
}

}  // namespace cgm

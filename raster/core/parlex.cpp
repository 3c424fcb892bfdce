#include "parlex.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "messages.h"

namespace raster {
namespace {

constexpr size_t kKeywordMax = 4095;
constexpr size_t kLineMax = 255;   // a single number is looked for in this much of its line
constexpr size_t kTokenMax = 255;  // longer list tokens keep their first characters

constexpr const char* kIntegerSet = "0123456789-+";
constexpr const char* kRealSet = "0123456789-+.eE";

// Blanks, control characters and the bytes from 128 on.
bool is_separator(int c)
{
    return static_cast<signed char>(c) <= 32;
}

bool in_set(int c, const char* set)
{
    return c != EOF && c != '\0' && std::strchr(set, c) != nullptr;
}

// A number the engine can hold: an integer within 32 bits, a real that is finite. Another
// is not stored, so that no keyword ever sees a value clamped or overflowed into range. An
// integer is read as a real too: text such as 1e300, 1.5 or 0x10 is a real that its leading
// digits would misread.
bool to_value(const char* text, int32_t* out)
{
    errno = 0;
    const long v = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX || std::strtod(text, nullptr) != double(v)) return false;
    *out = int32_t(v);
    return true;
}

bool to_value(const char* text, double* out)
{
    const double v = std::strtod(text, nullptr);
    if (!std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Collects the token that starts with c; returns the first character after it, which is
// consumed with it.
int collect(FILE* file, int c, const char* set, std::string* token)
{
    token->clear();
    while (in_set(c, set)) {
        if (token->size() < kTokenMax) token->push_back(char(c));
        c = std::getc(file);
    }
    return c;
}

template <typename T>
int parse_one(FILE* file, T* out, const char* set)
{
    std::string line;
    int c;
    while (line.size() < kLineMax && (c = std::getc(file)) != EOF) {
        if (c == '\n') break;
        line.push_back(char(c));
    }
    const size_t start = line.find_first_of(set);
    if (start == std::string::npos) return 0;
    return to_value(line.c_str() + start, out) ? 1 : kNotHeld;
}

// Reads up to and including c's closing character: ')' of a parenthesised list, or the
// line end of a bare one.
void skip_to(FILE* file, int c, int close)
{
    while (c != EOF && c != close) c = std::getc(file);
}

template <typename T>
int parse_list(FILE* file, T* out, int n, const char* set)
{
    if (n == 1) return parse_one(file, out, set);
    // The list starts on its keyword's line: a line without one is not read past.
    int c = std::getc(file);
    while (c != EOF && c != '\n' && !in_set(c, set) && c != '(') c = std::getc(file);
    const bool parenthesised = c == '(';
    // A bare list ends at its line end, a parenthesised one at ')'.
    const int close = parenthesised ? ')' : '\n';
    if (parenthesised) {
        c = std::getc(file);
        while (c != EOF && !in_set(c, set) && c != ')') c = std::getc(file);
    }
    int stored = 0;
    std::string token;
    while (stored < n && in_set(c, set)) {
        c = collect(file, c, set, &token);
        if (!to_value(token.c_str(), &out[stored])) {
            skip_to(file, c, close);
            return kNotHeld;
        }
        ++stored;
        while (c != EOF && !in_set(c, set) && c != close) c = std::getc(file);
    }
    if (parenthesised) skip_to(file, c, ')');
    return stored;
}

}  // namespace

int read_keyword(FILE* file, std::string* word)
{
    word->clear();
    int c;
    do c = std::getc(file);
    while (c != EOF && is_separator(c));
    while (c != EOF && !is_separator(c) && c != '=') {
        word->push_back(char(c));
        if (word->size() == kKeywordMax) return int(word->size());
        c = std::getc(file);
    }
    if (c == '\n') std::ungetc(c, file);
    return int(word->size());
}

std::string parse_chars(FILE* file)
{
    int c;
    do c = std::getc(file);
    while (c != EOF && (std::isspace(c) || c == '='));
    std::string text;
    const bool quoted = c == '"';
    if (quoted) c = std::getc(file);
    // The closing quote or line end is consumed with the text.
    while (c != EOF && c != '\n' && !(quoted && c == '"')) {
        text.push_back(char(c));
        c = std::getc(file);
    }
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '"')) text.pop_back();
    return text;
}

int parse_ints(FILE* file, int32_t* out, int n)
{
    return parse_list(file, out, n, kIntegerSet);
}

int parse_floats(FILE* file, double* out, int n)
{
    return parse_list(file, out, n, kRealSet);
}

bool end_of_input(FILE* file)
{
    return std::feof(file) || std::ferror(file);
}

void l_ignore(FILE* file)
{
    int c;
    do c = std::getc(file);
    while (c != EOF && c != '\n');
}

void keyword_error(const char* keyword, const char* text, bool fatal)
{
    rgb_status(fatal ? kFatal : kWarning, 13, "%s : %s", keyword, text);
}

}  // namespace raster

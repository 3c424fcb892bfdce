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
constexpr size_t kTokenMax = 255;  // a longer token is no number the engine reads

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

// What a token of a value reads as.
enum class Token { kNumber, kNoNumber, kNotHeld };

// The text passed over between numbers. A real may be spelled in words ("inf", "nan",
// "infinity"), which are then numbers the engine cannot hold, not separators. The characters
// of a real just before an integer's first character (".5") are the start of its token.
class Gap {
public:
    explicit Gap(const char* set) : real_(set == kRealSet) {}

    void pass(int c)
    {
        if (c != EOF && std::isalpha(static_cast<unsigned char>(c))) {
            if (word_.size() <= kLongestWord) word_.push_back(char(std::tolower(static_cast<unsigned char>(c))));
        } else {
            end_word();
        }
        if (in_set(c, kRealSet)) {
            if (lead_.size() <= kTokenMax) lead_.push_back(char(c));
        } else {
            lead_.clear();
        }
    }

    // Whether a spelled non-finite real was passed.
    bool spells_non_finite()
    {
        end_word();
        return non_finite_;
    }

    std::string take_lead()
    {
        std::string lead;
        lead.swap(lead_);
        return lead;
    }

private:
    static constexpr size_t kLongestWord = 8;  // "infinity"

    void end_word()
    {
        if (real_ && (word_ == "inf" || word_ == "infinity" || word_ == "nan")) non_finite_ = true;
        word_.clear();
    }

    bool real_;
    bool non_finite_ = false;
    std::string word_, lead_;
};

// A token without a digit ("-", or the 'e' of a word) is no number at all. One with a digit must
// be one finite real as a whole: "250.5.1" or "1-2" are not numbers the engine holds.
Token read_real(const std::string& token, double* value)
{
    if (token.find_first_of("0123456789") == std::string::npos) return Token::kNoNumber;
    if (token.size() > kTokenMax) return Token::kNotHeld;
    char* end;
    const double v = std::strtod(token.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return Token::kNotHeld;
    *value = v;
    return Token::kNumber;
}

Token to_value(const std::string& token, double* out)
{
    return read_real(token, out);
}

// An integer must read as the same real, within 32 bits: text such as 1e3, 1e300 or 250.5 is
// a real that its leading digits would misread.
Token to_value(const std::string& token, int32_t* out)
{
    double real = 0;
    const Token read = read_real(token, &real);
    if (read != Token::kNumber) return read;
    errno = 0;
    const long v = std::strtol(token.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX || double(v) != real) return Token::kNotHeld;
    *out = int32_t(v);
    return Token::kNumber;
}

// Collects the characters of a real that follow into the token; returns the first character
// after them, which is consumed with them.
int collect(FILE* file, int c, std::string* token)
{
    while (in_set(c, kRealSet)) {
        if (token->size() <= kTokenMax) token->push_back(char(c));
        c = std::getc(file);
    }
    return c;
}

int stored_count(Token read)
{
    return read == Token::kNumber ? 1 : read == Token::kNotHeld ? kNotHeld : 0;
}

template <typename T>
int parse_one(FILE* file, T* out, const char* set)
{
    std::string line;
    int c = EOF;
    while (line.size() < kLineMax && (c = std::getc(file)) != EOF) {
        if (c == '\n') break;
        line.push_back(char(c));
    }
    // A number that runs on past the part of the line read would be read cut.
    bool runs_on = false;
    if (line.size() == kLineMax && (c = std::getc(file)) != EOF) {
        runs_on = in_set(c, kRealSet);
        std::ungetc(c, file);
    }
    Gap gap(set);
    size_t start = 0;
    while (start < line.size() && !in_set(line[start], set)) gap.pass(static_cast<unsigned char>(line[start++]));
    if (gap.spells_non_finite()) return kNotHeld;
    if (start == line.size()) return 0;
    const size_t first = start - gap.take_lead().size();
    size_t end = start;
    while (end < line.size() && in_set(line[end], kRealSet)) ++end;
    if (runs_on && end == line.size()) return kNotHeld;
    // The C library reads on past the token ("0x10", "-inf"): the text is another number.
    char* stop;
    std::strtod(line.c_str() + first, &stop);
    if (stop > line.c_str() + end) return kNotHeld;
    return stored_count(to_value(line.substr(first, end - first), out));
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
    Gap gap(set);
    const auto pass_gap = [&](int c, int close) {
        while (c != EOF && !in_set(c, set) && c != close) {
            gap.pass(c);
            c = std::getc(file);
        }
        return c;
    };
    // The list starts on its keyword's line: a line without one is not read past.
    int c = std::getc(file);
    while (c != EOF && c != '\n' && !in_set(c, set) && c != '(') {
        gap.pass(c);
        c = std::getc(file);
    }
    const bool parenthesised = c == '(';
    // A bare list ends at its line end, a parenthesised one at ')'.
    const int close = parenthesised ? ')' : '\n';
    if (parenthesised) c = pass_gap(std::getc(file), close);
    int stored = 0;
    while (stored < n) {
        if (gap.spells_non_finite()) {
            skip_to(file, c, close);
            return kNotHeld;
        }
        if (!in_set(c, set)) break;
        std::string token = gap.take_lead();
        c = collect(file, c, &token);
        const Token read = to_value(token, &out[stored]);
        if (read == Token::kNotHeld) {
            skip_to(file, c, close);
            return kNotHeld;
        }
        c = pass_gap(c, close);
        // A sign alone may start a spelled number ("-inf"), which the gap after it shows.
        if (read == Token::kNoNumber) {
            if (gap.spells_non_finite()) {
                skip_to(file, c, close);
                return kNotHeld;
            }
            break;
        }
        ++stored;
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

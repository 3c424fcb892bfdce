// Transparent and translucent palette indices of the parameter file.
#include <cctype>
#include <memory>
#include <vector>

#include "keywords.h"
#include "options.h"
#include "parlex.h"

namespace raster {
namespace {

// More entries than this in one braced list make the whole specification malformed.
constexpr size_t kMaxTranslucentEntries = 101;

// A decimal number after optional blanks, without sign; -1 when there is none. Values
// above 255 stay above it without overflowing.
long read_number(const char** p)
{
    while (**p == ' ' || **p == '\t') ++*p;
    if (!std::isdigit(static_cast<unsigned char>(**p))) return -1;
    long v = 0;
    // Capped at 100000, so a long run such as "99999999" cannot overflow and still fails is_index.
    for (; std::isdigit(static_cast<unsigned char>(**p)); ++*p) v = std::min(v * 10 + (**p - '0'), 100000L);
    return v;
}

bool is_index(long v)
{
    return v >= 0 && v <= 255;
}

std::array<uint8_t, 256>& translucency_table(RgbOptions& options)
{
    // Created on first use and shared by both keywords, so later keywords add to earlier markings.
    if (!options.translucency) options.translucency = std::make_unique<std::array<uint8_t, 256>>();
    return *options.translucency;
}

void mark_entry(const std::string& keyword, const std::string& entry, std::array<uint8_t, 256>* table)
{
    // Text up to and including '{' is dropped, so an entry on the opening line is read too; for
    // example, "{50:3-5" marks indices 3, 4 and 5 with 50.
    const size_t open = entry.find('{');
    const std::string body = open == std::string::npos ? entry : entry.substr(open + 1);
    const size_t colon = body.find(':');
    if (colon == std::string::npos) {
        keyword_error(keyword.c_str(), ("Malformed translucent indices, no colon separator: " + entry).c_str());
        return;
    }
    const std::string percent_text = body.substr(0, colon);
    const char* p = percent_text.c_str();
    const long percent = read_number(&p);
    // No digits give -1, so an empty percentage is rejected here as well.
    if (percent < 0 || percent > 100) {
        keyword_error(keyword.c_str(), ("Malformed translucent indices, invalid percentage: " + entry).c_str());
        return;
    }
    if (parse_transparency_list(body.substr(colon + 1), uint8_t(percent), table) != 0)
        keyword_error(keyword.c_str(), ("Malformed translucent indices list: " + entry).c_str());
}

}  // namespace

int parse_transparency_list(const std::string& list, uint8_t value, std::array<uint8_t, 256>* table)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        // Each comma-separated item is a single index or a range, and text after its number is
        // ignored, so a closing '}' does no harm.
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const char* p = item.c_str();
        const long first = read_number(&p);
        long last = first;
        if (*p == '-') {
            ++p;
            last = read_number(&p);
            // A range needs its first value below its last: "5-5" and "7-3" both fail.
            if (!is_index(last) || first >= last) return 1;
        }
        // An empty item, such as one after a trailing comma, reads as -1 and fails; items before
        // it are already marked.
        if (!is_index(first)) return 1;
        for (long i = first; i <= last; ++i) (*table)[size_t(i)] = value;
        if (comma == std::string::npos) return 0;
        start = comma + 1;
    }
}

void transparent_indices_keyword(FILE* file, const std::string& keyword, RgbOptions& options)
{
    const std::string list = parse_chars(file);
    // Plain transparent indices are marked with 100, the top of the percentage range.
    if (parse_transparency_list(list, 100, &translucency_table(options)) != 0)
        keyword_error(keyword.c_str(), ("Malformed translucency list: " + list).c_str());
}

// A braced list of "percentage:indices" entries, one to a line, up to the value holding '}'.
void translucent_indices_keyword(FILE* file, const std::string& keyword, RgbOptions& options)
{
    std::array<uint8_t, 256>& table = translucency_table(options);
    std::vector<std::string> entries;
    bool opened = false;
    bool malformed = false;
    for (;;) {
        const std::string value = parse_chars(file);
        if (value.find('{') != std::string::npos) {
            // A second '{' makes the specification malformed.
            malformed = malformed || opened;
            opened = true;
        }
        if (value.find(':') != std::string::npos) {
            // A colon line before '{', or one past the entry limit, is not stored and spoils the
            // whole list; lines with neither braces nor a colon are skipped.
            if (!opened || entries.size() == kMaxTranslucentEntries) malformed = true;
            else entries.push_back(value);
        }
        if (value.find('}') != std::string::npos) break;
        // A list left open would otherwise be read past the end of the file for ever.
        if (end_of_input(file)) {
            malformed = true;
            break;
        }
    }
    // When malformed, nothing is marked, though the table has already been created.
    if (malformed) {
        keyword_error(keyword.c_str(), "Malformed translucent indices specification");
        return;
    }
    // Each entry is checked on its own, so one bad entry is reported and the others still apply.
    for (const std::string& entry : entries) mark_entry(keyword, entry, &table);
}

}  // namespace raster

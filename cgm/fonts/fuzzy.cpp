// Fuzzy name scores. A score counts the substrings that two names share, each substring of m
// characters adding m * m. The scores only look at the first 255 characters of a name, so
// every length indexes the 256-entry tables, and they are computed from one table of longest
// common prefixes: each substring test of the definitions below becomes a comparison of a
// length, and a score costs the product of the two lengths however alike the names are.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "cgm/fonts/fontdata.h"

namespace cgm {
namespace {

constexpr std::size_t kScoredLength = 255;

constexpr std::array<int, 256> MakeSquares()
{
    std::array<int, 256> squares{};
    for (int n = 0; n < 256; ++n) squares[n] = n * n;
    return squares;
}

constexpr std::array<int, 256> MakeMaxScores()
{
    std::array<int, 256> scores{};
    for (int n = 0; n < 256; ++n)
        for (int k = 1; k <= n; ++k) scores[n] += (n - k + 1) * k * k;
    return scores;
}

static_assert(MakeMaxScores()[3] == 20 && MakeMaxScores()[6] == 196);

}  // namespace

const std::array<int, 256> Squares = MakeSquares();
const std::array<int, 256> MaxScores = MakeMaxScores();

namespace {

std::string_view Scored(const char* name) { return {name, strnlen(name, kScoredLength)}; }

// longest[i]: the length of the longest prefix of s.substr(i) that occurs in l. A substring of
// s of m characters at i occurs in l exactly when m <= longest[i]. The common prefix lengths of
// s[i..] and l[j..] are computed for i from the end, only where s[i] and l[j] are equal, so
// names with few characters in common cost little.
std::array<int, 256> LongestOccurring(std::string_view s, std::string_view l)
{
    // The positions of each character in l as a chain: head[c], then after[head[c]], ...
    constexpr unsigned char kNone = 255;  // l has at most 255 characters, at 0 to 254
    std::array<unsigned char, 256> head;
    head.fill(kNone);
    std::array<unsigned char, 255> after;
    for (std::size_t j = l.size(); j-- > 0;) {
        const auto c = static_cast<unsigned char>(l[j]);
        after[j] = head[c];
        head[c] = static_cast<unsigned char>(j);
    }

    std::array<int, 256> longest{};
    std::array<std::array<unsigned char, 257>, 2> rows{};  // rows of i + 1 and i, zero elsewhere
    for (std::size_t i = s.size(); i-- > 0;) {
        auto& row = rows[i % 2];
        auto& below = rows[(i + 1) % 2];
        for (unsigned j = head[static_cast<unsigned char>(s[i])]; j != kNone; j = after[j]) {
            row[j] = static_cast<unsigned char>(1 + below[j + 1]);
            longest[i] = std::max(longest[i], int(row[j]));
        }
        if (i + 1 < s.size()) {  // below becomes the row of i - 1
            for (unsigned j = head[static_cast<unsigned char>(s[i + 1])]; j != kNone; j = after[j]) below[j] = 0;
        }
    }
    return longest;
}

// FuzzRecurse over the suffixes of s from first on: a suffix found whole in l ends it with
// MaxScores[k] - k; otherwise its longest proper prefix found in l, of p >= 2 characters,
// adds Squares[2] + ... + Squares[p].
int Recurse(std::string_view s, const std::array<int, 256>& longest, std::size_t first)
{
    int score = 0;
    for (std::size_t i = first; s.size() - i > 1; ++i) {
        const int k = int(s.size() - i);
        if (longest[i] == k) return score + MaxScores[k] - k;
        for (int m = 2; m <= longest[i]; ++m) score += Squares[m];
    }
    return score;
}

}  // namespace


int FuzzComp(const char* a, const char* b)
{
    std::string_view s = Scored(a);
    std::string_view l = Scored(b);
    if (s.size() >= l.size()) std::swap(s, l);  // b when equally long
    const int n = int(s.size());
    if (l.substr(0, s.size()) == s) return s.size() == l.size() ? kExactScore : MaxScores[n];
    if (n < 5) return 0;

    bool inOther[256] = {};
    for (const char c : l) inOther[static_cast<unsigned char>(c)] = true;
    int common = 0;
    for (const char c : s) common += inOther[static_cast<unsigned char>(c)];
    if (common == 0) return 0;

    const std::array<int, 256> longest = LongestOccurring(s, l);
    int score = common;
    if (common <= n / 2) {
        for (int m = 2; m <= n; ++m) {
            int added = 0;
            for (int i = 0; i + m <= n; ++i)
                if (longest[i] >= m) added += Squares[m];
            if (added == 0) break;
            score += added;
        }
    } else {
        score += Recurse(s, longest, 0);
    }
    if (score > 200) return score;
    if (score * 100 / MaxScores[n] < 6) return 0;
    return score > 30 ? score : 0;
}

int FuzzRecurse(const char* s, const char* other)
{
    const std::string_view text = Scored(s);
    if (text.empty()) return 0;
    return Recurse(text, LongestOccurring(text, Scored(other)), 0);
}

int Reconcile(const char* fuzzyName, char** fuzzyList, int* index)
{
    int best = 0;
    for (int i = 0; i < kMaxFonts && fuzzyList[i]; ++i) {
        const int score = FuzzComp(fuzzyName, fuzzyList[i]);
        if (i == 0 || score > best) {
            best = score;
            *index = i;
        }
        if (score == kExactScore) break;
    }
    return best;
}

}  // namespace cgm

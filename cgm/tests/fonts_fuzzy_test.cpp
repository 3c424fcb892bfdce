// Fuzzy name scores. Expected scores are worked out from the definition by brute force (every
// substring tried), independently of the code's table of common prefixes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/fonts/fontdata.h"
#include "cgm/fonts/ytxtutil.h"

namespace {

TEST(FuzzyFontNames, NameAndPathHelpers)
{
    EXPECT_EQ(cgm::GetFuzzString("Helvetica_Bold 2"), "HELVETICABOLD2");
    EXPECT_EQ(cgm::GetFuzzString("a\tb\x01\xe9-c~"), "AB-C~");
    EXPECT_EQ(cgm::GetFuzzString(""), "");
    EXPECT_EQ(cgm::RemoveBlanks(" \t Times Roman \r\n"), "Times Roman");
    EXPECT_EQ(cgm::RemoveBlanks(" \v\f "), "");
    std::string path = "/fonts/dir/\\/";
    cgm::stripSeparator(path);
    EXPECT_EQ(path, "/fonts/dir");
    cgm::ensureSeparator(path);
    cgm::ensureSeparator(path);
    EXPECT_EQ(path, "/fonts/dir//");
    path.clear();
    cgm::ensureSeparator(path);
    EXPECT_EQ(path, "");
}

TEST(FuzzyFontNames, Scores)
{
    EXPECT_EQ((std::vector<int>(cgm::MaxScores.begin(), cgm::MaxScores.begin() + 7)),
              (std::vector<int>{0, 1, 6, 20, 50, 105, 196}));
    const struct {
        const char* a;
        const char* b;
        int score;
    } cases[] = {
        {"ABC", "ABCD", 20},  // a prefix scores the shorter name's maximum
        {"ABCD", "ABC", 20},
        {"HELVETICA", "HELVETICANARROW", 825},
        {"TIMESROMAN", "TIMESROMAN", cgm::kExactScore},
        {"", "", cgm::kExactScore},
        {"", "ABC", 0},
        {"ABC", "XYZ", 0},                 // short and unrelated
        {"XYZ", "ABCXYZ", 0},              // short, contained but not a prefix
        {"TIMESBOLD", "HELVETICA", 0},     // common characters, hardly a common substring
        {"ABCDEFGHIJKLMNOP", "ZZZZZABCDEFZZ", 196},  // few common characters: substrings counted
        {"ABCDEFGHIJ", "XXABCDYYYYYYYY", 0},         // 50 is below 6 per cent of the maximum
        {"HELVETICA-ITALIC", "HELVETICA-OBLIQUE", 1224},  // many common characters: suffixes
        {"ARIALBOLD", "ARIAL-BOLD", 155},
        {"WEBDINGS", "ZAPFDINGBATS", 52},
    };
    for (const auto& c : cases) EXPECT_EQ(cgm::FuzzComp(c.a, c.b), c.score) << c.a << " / " << c.b;
    EXPECT_EQ(cgm::FuzzRecurse("ABCD", "XABCDY"), 46);  // found whole: MaxScores[4] - 4
    EXPECT_EQ(cgm::FuzzRecurse("ABXCD", "ABCD"), 8);
    EXPECT_EQ(cgm::FuzzRecurse("HELLOWORLD", "WORLDHELLO"), 200);
}

TEST(FuzzyFontNames, LongNamesScoreOnTheirFirst255Characters)
{
    const std::string base(255, 'A');
    EXPECT_EQ(cgm::FuzzComp((base + "B").c_str(), (base + "CDE").c_str()), cgm::kExactScore);
    EXPECT_EQ(cgm::FuzzComp(std::string(511, 'A').c_str(), base.c_str()), cgm::kExactScore);
    EXPECT_EQ(cgm::FuzzComp(std::string(254, 'A').c_str(), std::string(511, 'A').c_str()), cgm::MaxScores[254]);

    // Names alike in everything but their ends, the costliest kind to score: a full list of
    // aliases of 254 characters against a name of 511.
    std::string name;
    for (int i = 0; i < 511; ++i) name += char('A' + i % 3);
    std::vector<std::string> aliases;
    for (int i = 0; i < cgm::kMaxFonts; ++i) aliases.push_back(name.substr(i % 3, 253) + char('0' + i % 10));
    std::vector<char*> list;
    for (std::string& alias : aliases) list.push_back(alias.data());
    int index = -1;
    const int best = cgm::Reconcile(name.c_str(), list.data(), &index);
    EXPECT_GT(best, cgm::MaxScores[200]);
    EXPECT_EQ(index, 0);
}

TEST(FuzzyFontNames, ReconcilePicksTheFirstBestAndStopsAtAnExactMatch)
{
    char a[] = "ABCDX";
    char b[] = "ABCDY";
    char c[] = "ABCDE";
    char d[] = "ABCDE";
    char* list[cgm::kMaxFonts] = {a, b, c, d};
    int index = -1;
    EXPECT_EQ(cgm::Reconcile("ABCD", list, &index), 50);
    EXPECT_EQ(index, 0);  // tie: the first
    EXPECT_EQ(cgm::Reconcile("ABCDE", list, &index), cgm::kExactScore);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(cgm::Reconcile("QQ", list, &index), 0);
    EXPECT_EQ(index, 0);  // all 0: the first entry

    char* empty[cgm::kMaxFonts] = {};
    index = 7;
    EXPECT_EQ(cgm::Reconcile("ABCD", empty, &index), 0);
    EXPECT_EQ(index, 7);
}

}  // namespace

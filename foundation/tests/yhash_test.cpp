#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/yhash.h"
#include "test_files.h"

using namespace foundation;
using namespace foundation_test;

namespace {

// The key list as strings, nulls as "(null)", all Count() + 1 entries.
std::vector<std::string> Keys(YHash& table) {
  const char** keys = nullptr;
  table.KeyList(&keys);
  std::vector<std::string> out;
  for (unsigned long i = 0; i <= table.Count(); ++i) out.push_back(keys[i] ? keys[i] : "(null)");
  return out;
}

std::vector<std::string> NonNullKeys(YHash& table) {
  std::vector<std::string> out;
  for (const std::string& k : Keys(table))
    if (k != "(null)") out.push_back(k);
  return out;
}

std::vector<std::string> Chars(const std::string& chars) {
  std::vector<std::string> out;
  for (char c : chars) out.emplace_back(1, c);
  return out;
}

const std::string kDigits = "0123456789";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";

}  // namespace

// Start slots in a 64-slot table: b 98 -> 34, a 97 -> 33, ba and ab 195 -> 3, A 65 -> 1,
// c 99 -> 35. ab finds 3 taken and goes to 4.
TEST(YHash, SlotOrderOfAWorkedExample) {
  YHash table(64, true);
  for (const char* k : {"b", "a", "ba", "ab", "A", "c"}) table.Set(k, "v");
  EXPECT_EQ(Keys(table), (std::vector<std::string>{"A", "ba", "ab", "a", "b", "c", "(null)"}));
  EXPECT_EQ(table.HashFn("ab"), 4);
  EXPECT_EQ(table.HashFn("absent"), 637 % 64);  // a b s e n t: 97+98+115+101+110+116
}

// Probing wraps from the last slot to the first: \x7f (127) and "?@" (63 + 64) start at 63.
TEST(YHash, ProbeWrapsAround) {
  YHash table(64, true);
  table.Set("\x7f", "first").Set("?@", "second").Set("", "empty");
  EXPECT_EQ(table.HashFn("\x7f"), 63);
  EXPECT_EQ(table.HashFn("?@"), 0);
  EXPECT_EQ(table.HashFn(""), 1);
  EXPECT_EQ(Keys(table), (std::vector<std::string>{"?@", "", "\x7f", "(null)"}));
}

// Bytes count as signed chars and the 32-bit sum is read unsigned: in 100 slots \xff sums to
// 0xffffffff, slot 4294967295 % 100 = 95 (an unsigned byte would give 55); a\xff is 96.
TEST(YHash, HashTakesBytesAsSignedChars) {
  YHash table(100, true);
  EXPECT_EQ(table.HashFn("\xff"), 95);
  EXPECT_EQ(table.HashFn("a\xff"), 96);
  table.Set("\xff", "x");
  EXPECT_STREQ(table.Get("\xff"), "x");
}

// Digits sit at 48-57, A-Z at 1-26; a-o at 33-47, p-u run past the digits into 58-63, v
// wraps to 0, w-z continue after Z at 27-30. The 63rd Set (count + 2 = 64) doubles the
// table first, after which every single-character key sits at its own code.
TEST(YHash, GrowthReordersToTheLargerTable) {
  YHash table(64, true);
  for (const std::string& k : Chars(kDigits + kUpper + kLower)) table.Set(k.c_str(), k.c_str());
  std::vector<std::string> before = Chars("v" + kUpper + "wxyz" + "abcdefghijklmno" + kDigits + "pqrstu");
  EXPECT_EQ(NonNullKeys(table), before);
  EXPECT_EQ(table.Count(), 62u);

  table.Set("!", "bang");
  EXPECT_EQ(NonNullKeys(table), Chars("!" + kDigits + kUpper + kLower));
  EXPECT_EQ(table.Count(), 63u);
  EXPECT_EQ(table.HashFn("z"), 'z');
  for (const std::string& k : Chars(kDigits + kUpper + kLower)) EXPECT_EQ(table.Get(k.c_str()), k) << k;
}

TEST(YHash, LookupAtTheThresholdGrowsToo) {
  YHash table(64, true);
  for (const std::string& k : Chars(kDigits + kUpper + kLower)) table.Set(k.c_str(), "v");
  EXPECT_EQ(table.HashFn("A"), 'A');  // 62 + 2 reaches 64: the lookup doubles the table
}

// Count rises on every Set, also a replacement, so rewriting one key grows the table:
// in 8 slots the seventh Set of x finds count 6 + 2 = 8 and doubles to 16, carrying 1 entry.
TEST(YHash, CountRule) {
  YHash table(8, true);
  table.Set("k", "1").Set("k", "2");
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_STREQ(table.Get("k"), "2");
  EXPECT_EQ(Keys(table), (std::vector<std::string>{"k", "(null)", "(null)"}));

  YHash small(8, true);
  for (int i = 0; i < 5; ++i) small.Set("x", "v");
  EXPECT_EQ(small.HashFn("x"), 120 % 8);
  small.Set("x", "v").Set("x", "v");
  EXPECT_EQ(small.Count(), 2u);
  EXPECT_EQ(small.HashFn("x"), 120 % 16);
}

TEST(YHash, EmptyKeySurvivesGrowth) {
  YHash table(4, true);
  table.Set("", "nothing").Set("a", "1").Set("b", "2");
  EXPECT_STREQ(table.Get(""), "nothing");
  EXPECT_EQ(table.Count(), 3u);
}

TEST(YHash, ErrorsAndAbsentKeys) {
  YHash table(64, true);
  table.Set(nullptr, "v");
  EXPECT_EQ(table.Errnum(), 1006);
  table.Set(nullptr, static_cast<void*>(nullptr));
  EXPECT_EQ(table.Errnum(), 1006);
  EXPECT_EQ(table.Count(), 0u);

  EXPECT_EQ(table.Get("absent"), nullptr);
  EXPECT_EQ(table.Errnum(), 0);  // Get clears first
  EXPECT_EQ(table.GetType("absent"), YHash::TypeEmpty);
  EXPECT_EQ(table.GetType(nullptr), YHash::TypeBadKey);
  EXPECT_EQ(table.Errnum(), 1011);

  const char* out = "untouched";
  table.Set("k", "value").Get(nullptr, out);
  EXPECT_EQ(table.Errnum(), 1011);
  EXPECT_STREQ(out, "untouched");
  table.Get("k", out);
  EXPECT_EQ(table.StrSize(), 5u);
  table.Get("absent", out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(table.StrSize(), 0u);

  table.Clear();
  table.Delete(nullptr);
  EXPECT_EQ(table.Errnum(), 1011);
  table.Clear();
  table.SetType(nullptr, YHash::TypeString);
  EXPECT_EQ(table.Errnum(), 1011);
  table.Clear();
  EXPECT_EQ(table.HashFn(nullptr), -1);
  EXPECT_EQ(table.Errnum(), 1011);
}

TEST(YHash, KeyListOfAFreshTable) {
  YHash table(64, true);
  EXPECT_EQ(Keys(table), std::vector<std::string>{"(null)"});
}

// ab and ba start at slot 3; deleting ab pulls ba back to 3. In the wrapped run of 63 the
// entry at 0 moves back to 63. Count does not drop.
TEST(YHash, DeleteKeepsTheProbeRunFindable) {
  YHash table(64, true);
  table.Set("ab", "1").Set("ba", "2").Set("\x7f", "3").Set("?@", "4");
  table.Delete("ab");
  EXPECT_EQ(table.Get("ab"), nullptr);
  EXPECT_STREQ(table.Get("ba"), "2");
  EXPECT_EQ(table.HashFn("ba"), 3);
  table.Delete("\x7f");
  EXPECT_STREQ(table.Get("?@"), "4");
  EXPECT_EQ(table.HashFn("?@"), 63);
  EXPECT_EQ(table.Count(), 4u);
  table.Delete("never there");
  EXPECT_EQ(table.Count(), 4u);
  EXPECT_EQ(table.Errnum(), 0);
}

// Eight slots with count 5: A (65), "! " and " !" (33 + 32) start at slot 1 and B (66) at 2,
// so they fill 1 to 4. Deleting A moves the other three back by one without growing the table.
TEST(YHash, DeleteDoesNotGrowMidRun) {
  YHash table(8, true);
  table.Set("A", "a").Set("! ", "b").Set(" !", "c").Set("B", "d").Set("x", "e");
  ASSERT_EQ(table.Count(), 5u);
  table.Delete("A");
  EXPECT_EQ(table.Count(), 5u);
  EXPECT_STREQ(table.Get("! "), "b");
  EXPECT_STREQ(table.Get(" !"), "c");
  EXPECT_STREQ(table.Get("B"), "d");
  EXPECT_EQ(table.HashFn("! "), 1);
  EXPECT_EQ(table.HashFn(" !"), 2);
  EXPECT_EQ(table.HashFn("B"), 3);  // 66 % 8 = 2, taken, so 3: still eight slots
}

namespace {
struct Tracked {
  explicit Tracked(int& live) : live_(live) { ++live_; }
  ~Tracked() { --live_; }
  int& live_;
};
}  // namespace

TEST(YHash, OwnedEntriesAreFreedByKind) {
  const long objects = YBase::_objCount;
  int live = 0;
  {
    YHash table(64, true);
    table.Set("opaque", new Tracked(live), &YHash::DeleteAs<Tracked>);
    table.Set("section", new YHash(64, true)).SetType("section", YHash::TypeSection);
    // Replacing a section frees the old one.
    table.Set("section", new YHash(64, true)).SetType("section", YHash::TypeSection);
    EXPECT_EQ(YBase::_objCount, objects + 2);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(table.GetType("section"), YHash::TypeSection);
    // A section is no text.
    EXPECT_EQ(table.Get("section"), nullptr);
    table.Set("section", "now text");
    EXPECT_EQ(YBase::_objCount, objects + 1);
    table.Delete("opaque");
    EXPECT_EQ(live, 0);
    table.Set("opaque", new Tracked(live), &YHash::DeleteAs<Tracked>);
  }
  EXPECT_EQ(live, 0);
  EXPECT_EQ(YBase::_objCount, objects);
}

TEST(YHash, NonCopyingTableKeepsThePointers) {
  static const char kKey[] = "key";
  static const char kValue[] = "value";
  YHash table(64, false);
  table.Set(kKey, kValue);
  const char** keys = nullptr;
  table.KeyList(&keys);
  EXPECT_EQ(keys[0], kKey);
  EXPECT_EQ(table.Get("key"), kValue);
}

// a 97 + \xff -1 = 96. After a pointer entry the checksum no longer changes.
TEST(YHash, CheckSum) {
  YHash table(64, true);
  table.Set("a", "x").Set("\xff", "y").CheckSum();
  EXPECT_STREQ(table.Get("yCheckSum"), "y96");
  table.Set("\x80", "z").CheckSum();
  EXPECT_STREQ(table.Get("yCheckSum"), "y-32");  // 96 - 128, itself not counted

  table.Set("p", static_cast<void*>(nullptr)).Set("b", "w").CheckSum();
  EXPECT_STREQ(table.Get("yCheckSum"), "y-32");
}

TEST(YHash, Print) {
  YHash table(1, true);
  std::ostringstream os;
  os << table;
  EXPECT_EQ(os.str(), "#<class YHash " + std::to_string(reinterpret_cast<std::uintptr_t>(&table)) + ">");
}

class Catalogue : public ::testing::Test {
protected:
  TempDir dir_;
};

TEST_F(Catalogue, ReadStopsAtASecondMsgid) {
  const std::string file = dir_.File("cat.txt");
  WriteFile(file,
            "# comment\n"
            "\n"
            " msgid \"indented lines are skipped\"\n"
            "domain \"x\"\n"
            "msgid \"k1\"\n"
            "msgstr \"v \"1\" \"\n"
            "msgid \"k2\"\n"
            "msgid \"k3\"\n"
            "msgstr \"v3\"\n");
  YHash table(64, true);
  table.Read(file.c_str());
  EXPECT_EQ(table.Errnum(), 1003);
  EXPECT_STREQ(table.Get("yDomain"), "x");
  EXPECT_STREQ(table.Get("k1"), "v \"1\" ");
  EXPECT_EQ(table.Get("k2"), nullptr);
  EXPECT_EQ(table.Get("k3"), nullptr);
  EXPECT_EQ(table.Get("indented lines are skipped"), nullptr);
}

TEST_F(Catalogue, ReadFormatErrors) {
  const struct {
    const char* text;
    const char* kept;  // the key read before the stop
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"1\"\nmsgstr \"2\"\n", "a"},         // no pending id
      {"msgid \"a\"\nmsgstr \"1\"\nmsgid \"b\n", "a"},           // no closing quote
      {"msgid \"a\"\nmsgstr \"1\"\ndomain x\n", "a"},            // no quote at all
  };
  for (const auto& c : cases) {
    const std::string file = dir_.File("bad.txt");
    WriteFile(file, c.text);
    YHash table(64, true);
    table.Read(file.c_str());
    EXPECT_EQ(table.Errnum(), 1003) << c.text;
    EXPECT_STREQ(table.Get(c.kept), "1");
  }
}

TEST_F(Catalogue, OverlongLineIsReported) {
  const std::string file = dir_.File("long.txt");
  WriteFile(file, "msgid \"a\"\nmsgstr \"" + std::string(4090, 'x') + "\"\nmsgid \"b\"\nmsgstr \"2\"\n");
  YHash table(64, true);
  table.Read(file.c_str());
  EXPECT_EQ(table.Errnum(), 1003);
  EXPECT_EQ(table.Get("a"), nullptr);

  // 4,095 characters still fit.
  WriteFile(file, "msgid \"a\"\nmsgstr \"" + std::string(4086, 'x') + "\"\n");
  YHash fits(64, true);
  fits.Read(file.c_str());
  EXPECT_EQ(fits.Errnum(), 0);
  EXPECT_EQ(fits.Get("a"), std::string(4086, 'x'));
}

TEST_F(Catalogue, LastLineWithoutNewlineIsNotRead) {
  const std::string file = dir_.File("cat.txt");
  WriteFile(file, "msgid \"a\"\nmsgstr \"1\"\nmsgid \"b\"\nmsgstr \"2\"");
  YHash table(64, true);
  table.Read(file.c_str());
  EXPECT_EQ(table.Errnum(), 0);
  EXPECT_STREQ(table.Get("a"), "1");
  EXPECT_EQ(table.Get("b"), nullptr);
}

TEST_F(Catalogue, FileNameErrors) {
  YHash table(64, true);
  EXPECT_EQ(table.Read(nullptr).Errnum(), 1012);
  table.Clear();
  EXPECT_EQ(table.Write(nullptr).Errnum(), 1012);
  table.Clear();
  EXPECT_EQ(table.Read(dir_.File("missing").c_str()).Errnum(), 1013);
  table.Clear();
  EXPECT_EQ(table.Write(dir_.File("no/such/dir").c_str()).Errnum(), 1013);
}

// Slots: yCheckSum (sum 908) 12, a 33, b 34; the checksum is 97 + 98.
TEST_F(Catalogue, WriteInSlotOrderAndReadBack) {
  Umask mask(027);
  const std::string file = dir_.File("out.cat");
  WriteFile(file, "old contents\n");
  YHash table(64, true);
  table.Set("b", "x y").Set("a", "1").Write(file.c_str());
  EXPECT_EQ(table.Errnum(), 0);
  EXPECT_EQ(ReadFile(file),
            "msgid \"yCheckSum\"\nmsgstr \"y195\"\n"
            "msgid \"a\"\nmsgstr \"1\"\n"
            "msgid \"b\"\nmsgstr \"x y\"\n");
  EXPECT_EQ(Mode(file), 0640u);

  YHash back(64, true);
  back.Read(file.c_str());
  EXPECT_EQ(back.Errnum(), 0);
  EXPECT_STREQ(back.Get("b"), "x y");
  EXPECT_STREQ(back.Get("yCheckSum"), "y195");

  // Write with no name reuses the file of the last Read.
  back.Set("c", "3").Write(nullptr);
  EXPECT_NE(ReadFile(file).find("msgid \"c\"\nmsgstr \"3\"\n"), std::string::npos);
}

TEST_F(Catalogue, NonCopyingTableKeepsWhatItReads) {
  const std::string file = dir_.File("cat.txt");
  WriteFile(file, "msgid \"a\"\nmsgstr \"1\"\n");
  YHash table(64, false);
  table.Read(file.c_str()).CheckSum();
  EXPECT_STREQ(table.Get("a"), "1");
  EXPECT_STREQ(table.Get("yCheckSum"), "y97");
}

/*
 * Tests YCfg by writing INI text to a file in a fresh temporary directory and loading it read-only
 * through the fixture. The cases cover how repeated sections merge and which key and value forms
 * are accepted. They also cover which lines are dropped or reported, overlong and unterminated
 * lines, missing files and sections, and numeric and indexed access. Finally they check the text
 * and mode that a writable YCfg saves when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ycfg.h"
#include "test_files.h"

using namespace foundation;
using namespace foundation_test;

namespace {

class Cfg : public ::testing::Test {
protected:
  // Writes the text to a file and reads it read-only.
  std::unique_ptr<YCfg> Load(const std::string& text) {
    // Each load overwrites the same file, so a test may load several times.
    WriteFile(file_, text);
    return std::make_unique<YCfg>(file_.c_str(), YCfg::ReadOnly);
  }

  std::vector<std::string> SectionNames(YCfg& cfg) {
    const char** names = nullptr;
    cfg.KeyList(&names);
    std::vector<std::string> out;
    // Reads the key list up to and including index Count, skipping null entries.
    for (unsigned long i = 0; i <= cfg.Count(); ++i)
      if (names[i]) out.push_back(names[i]);
    return out;
  }

  TempDir dir_;
  const std::string file_ = dir_.File("test.ini");
};

}  // namespace

TEST_F(Cfg, SectionsContinueUnderTheSameName) {
  // The second [a] header adds to the first section instead of replacing it, and the name is
  // listed once.
  auto cfg = Load("[a]\nx = 1\n[b]\nx = 2\n[a]\ny = 3\n");
  EXPECT_EQ(cfg->Errnum(), 0);
  EXPECT_STREQ(cfg->Get("a", "x"), "1");
  EXPECT_STREQ(cfg->Get("a", "y"), "3");
  EXPECT_STREQ(cfg->Get("b", "x"), "2");
  EXPECT_EQ(cfg->Get("b", "y"), nullptr);
  EXPECT_EQ(SectionNames(*cfg), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cfg->GetRoot()->GetType("a"), YHash::TypeSection);
  EXPECT_STREQ(cfg->Section(), "a");  // the last header read
}

TEST_F(Cfg, KeyAndValueForms) {
  // A quoted value ends at its last double quote, keeping inner quotes and outer blanks. An
  // unquoted value loses only its leading blanks. A key ends at its first blank, so "key name" is
  // stored as "key". A later duplicate wins, and a header ends at its last ']'.
  auto cfg = Load(
      "[s]\n"
      "quoted = \"  in \"quotes\" \"  trailing\n"
      "plain =\t value with blanks  \n"
      "key name = v\n"
      "tight=t\n"
      "empty =\n"
      "later = 1\n"
      "later = 2\n"
      "[x y]z]\n"
      "k = in x y]z\n");
  EXPECT_EQ(cfg->Errnum(), 0);
  EXPECT_STREQ(cfg->Get("s", "quoted"), "  in \"quotes\" ");
  EXPECT_STREQ(cfg->Get("s", "plain"), "value with blanks  ");
  EXPECT_STREQ(cfg->Get("s", "key"), "v");
  EXPECT_STREQ(cfg->Get("s", "tight"), "t");
  EXPECT_STREQ(cfg->Get("s", "empty"), "");
  EXPECT_STREQ(cfg->Get("s", "later"), "2");
  EXPECT_STREQ(cfg->Get("x y]z", "k"), "in x y]z");
}

TEST_F(Cfg, IgnoredLines) {
  // Lines before any header are dropped. So are lines starting with a blank, digit, '#', ';' or
  // '_', and the unclosed header. k is the only key left, and it stays in s.
  auto cfg = Load(
      "before = header\n"
      "[s]\n"
      "# comment\n"
      " indented = 1\n"
      "\tindented = 2\n"
      "1digit = 3\n"
      ";semi = 4\n"
      "_under = 5\n"
      "[no close\n"
      "k = v\n");
  EXPECT_EQ(cfg->Errnum(), 0);
  EXPECT_EQ(SectionNames(*cfg), std::vector<std::string>{"s"});
  void* table = nullptr;
  cfg->GetRoot()->Get("s", table);
  const char** keys = nullptr;
  static_cast<YHash*>(table)->KeyList(&keys);
  EXPECT_STREQ(keys[0], "k");
  EXPECT_EQ(keys[1], nullptr);
}

TEST_F(Cfg, FormatErrorsAreReportedAndReadingGoesOn) {
  // The line without '=' is skipped with 1003. The unclosed quote takes the rest of its line, and
  // later lines still load.
  auto cfg = Load("[s]\nnoequals\nopen = \"rest of line\nafter = 1\n");
  EXPECT_EQ(cfg->Errnum(), 1003);
  EXPECT_STREQ(cfg->Get("s", "open"), "rest of line");
  EXPECT_STREQ(cfg->Get("s", "after"), "1");
  EXPECT_EQ(cfg->Get("s", "noequals"), nullptr);
}

TEST_F(Cfg, OverlongLineIsReportedAndSkipped) {
  // The 1100-character value is over the limit, so its line is dropped. "fits = " is 7 characters,
  // so 1016 y's make a 1023-character line, which is kept.
  auto cfg = Load("[s]\nlong = " + std::string(1100, 'x') + "\nafter = 1\nfits = " +
                  std::string(1023 - 7, 'y') + "\n");
  EXPECT_EQ(cfg->Errnum(), 1003);
  EXPECT_EQ(cfg->Get("s", "long"), nullptr);
  EXPECT_STREQ(cfg->Get("s", "after"), "1");
  EXPECT_EQ(cfg->Get("s", "fits"), std::string(1016, 'y'));
}

TEST_F(Cfg, LastLineWithoutNewlineIsNotRead) {
  auto cfg = Load("[s]\na = 1\nb = 2");
  EXPECT_STREQ(cfg->Get("s", "a"), "1");
  EXPECT_EQ(cfg->Get("s", "b"), nullptr);
}

TEST_F(Cfg, MissingFile) {
  YCfg cfg(dir_.File("absent.ini").c_str(), YCfg::ReadOnly);
  EXPECT_EQ(cfg.Errnum(), 1013);
  ASSERT_NE(cfg.GetRoot(), nullptr);
  EXPECT_EQ(cfg.Count(), 0u);
  EXPECT_EQ(cfg.Get("s", "k"), nullptr);
  // A numeric Get of a missing key writes 0 over the old value.
  long n = 7;
  cfg.Get("s", "k", n);
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(cfg.FileName(), dir_.File("absent.ini").c_str());
}

TEST_F(Cfg, CurrentSectionNumbersAndIndexedKeys) {
  // Only the leading digits count: "42abc" gives 42.
  auto cfg = Load("[s]\nn = 42abc\n");
  long n = 0;
  cfg->Get("s", "n", n);
  EXPECT_EQ(n, 42);
  cfg->Get("s", "absent", n);
  EXPECT_EQ(n, 0);

  // Section with a name creates and selects the section, and calls without a section name then use
  // it.
  cfg->Section("new");
  EXPECT_STREQ(cfg->Section(), "new");
  EXPECT_EQ(cfg->GetRoot()->GetType("new"), YHash::TypeSection);
  // SetIndex stores under name_index: "Color" and 3 give the key "Color_3".
  cfg->Set("count", -5L).SetIndex("Color", 3, "red");
  EXPECT_STREQ(cfg->Get("new", "count"), "-5");
  cfg->Get("count", n);
  EXPECT_EQ(n, -5);
  EXPECT_STREQ(cfg->Get("new", "Color_3"), "red");
  EXPECT_STREQ(cfg->GetIndex("Color", 3), "red");
  cfg->SetIndex("s", "Pen", 12, "thin");
  EXPECT_STREQ(cfg->GetIndex("s", "Pen", 12), "thin");
  cfg->Delete("count");
  EXPECT_EQ(cfg->Get("count"), nullptr);
  EXPECT_EQ(cfg->Errnum(), 0);
}

TEST_F(Cfg, MissingSectionErrors) {
  auto cfg = Load("[s]\n");
  // Setting in a missing section sets 1016 and creates no section.
  cfg->Set("nosuch", "k", "v");
  EXPECT_EQ(cfg->Errnum(), 1016);
  cfg->Clear();
  EXPECT_EQ(cfg->Delete("nosuch", "k").Errnum(), 1016);
  EXPECT_EQ(cfg->GetRoot()->GetType("nosuch"), YHash::TypeEmpty);
  YCfg none(dir_.File("absent.ini").c_str(), YCfg::ReadOnly);
  none.Clear();
  EXPECT_EQ(none.Set("k", "v").Errnum(), 1016);  // no current section
}

// Sections and keys come out in reverse slot order: a (33) before c (35), s (51) before
// t (52).
TEST_F(Cfg, SaveWritesReverseSlotOrder) {
  Umask mask(022);
  {
    YCfg cfg(file_.c_str(), YCfg::Writable);
    EXPECT_EQ(cfg.Errnum(), 1013);  // no file yet
    cfg.Section("s").Set("a", "b").Set("c", "d e");
    // A null value saves as an empty value. Values with a blank or tab are quoted, others are not.
    cfg.Section("t").Set("k", "v\tw").Set("n", static_cast<const char*>(nullptr));
  }
  EXPECT_EQ(ReadFile(file_),
            "\n[t]\n# 2 Keys found\nn=\nk=\"v\tw\"\n"
            "\n[s]\n# 2 Keys found\nc=\"d e\"\na=b\n"
            "\n");
  // 0666 less the umask 022.
  EXPECT_EQ(Mode(file_), 0644u);

  // The saved text reads back to the same values.
  auto back = Load(ReadFile(file_));
  EXPECT_EQ(back->Errnum(), 0);
  EXPECT_STREQ(back->Get("s", "c"), "d e");
  EXPECT_STREQ(back->Get("t", "k"), "v\tw");
  EXPECT_STREQ(back->Get("t", "n"), "");
}

TEST_F(Cfg, SaveOneSectionExample) {
  {
    YCfg cfg(file_.c_str(), YCfg::Writable);
    cfg.Section("s").Set("a", "b").Set("c", "d e");
  }
  EXPECT_EQ(ReadFile(file_), "\n[s]\n# 2 Keys found\nc=\"d e\"\na=b\n\n");
}

TEST_F(Cfg, ReadOnlyDoesNotSave) {
  auto cfg = Load("[s]\na = 1\n");
  // Save on a read-only object sets 1003, and the file keeps its text even after destruction.
  cfg->Set("s", "a", "2").Save();
  EXPECT_EQ(cfg->Errnum(), 1003);
  cfg.reset();
  EXPECT_EQ(ReadFile(file_), "[s]\na = 1\n");
}

TEST_F(Cfg, SaveToAnUnwritablePlace) {
  YCfg cfg(dir_.File("no/such/dir.ini").c_str(), YCfg::Writable);
  // Clear drops the 1013 from the missing file at construction, so the 1013 checked below comes
  // from Save failing to open its file.
  cfg.Clear();
  cfg.Save();
  EXPECT_EQ(cfg.Errnum(), 1013);
}

TEST_F(Cfg, Print) {
  YCfg cfg(file_.c_str(), YCfg::ReadOnly);
  std::ostringstream os;
  os << cfg;
  // With nothing else to show, a YCfg prints the default form with its address.
  EXPECT_EQ(os.str(), "#<class YCfg " + std::to_string(reinterpret_cast<std::uintptr_t>(&cfg)) + ">");
}

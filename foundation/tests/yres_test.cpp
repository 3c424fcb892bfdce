/*
 * Checks the registry scanner and the YRes loader through three helpers. Tokens turns a scanner
 * run into one token string, and Dump flattens a loaded tree into sorted path lines. The Registry
 * fixture writes text into a temporary directory, builds or extends a YRes from it, and captures
 * its stderr. Tests compare these strings with Errnum codes and with stderr lines of the form
 * file:line: message. Later tests cover Find, Get and Set through section paths, the Traverse
 * writer form, and Save with its file handling.
 */
#include "foundation/yres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/regscan.h"
#include "foundation/ycfg.h"
#include "test_files.h"

using namespace foundation;
using foundation_test::Mode;
using foundation_test::ReadFile;
using foundation_test::TempDir;
using foundation_test::WriteFile;

namespace {

// The tokens of a text, one short name each: W(text) for words.
std::string Tokens(const std::string& text, int* line = nullptr) {
  // Each yylex call returns the next token until RegToken::End, and Text() holds the word of the
  // last Word token.
  RegScanner scan(text);
  std::string out;
  // End stops the loop before the switch is reached, so the End case below only keeps the switch
  // complete.
  for (RegToken t; (t = scan.yylex()) != RegToken::End;) {
    switch (t) {
      case RegToken::Word:
        out += "W(" + scan.Text() + ")";
        break;
      case RegToken::Equals:
        out += "=";
        break;
      case RegToken::Open:
        out += "{";
        break;
      case RegToken::Close:
        out += "}";
        break;
      case RegToken::Semicolon:
        out += ";";
        break;
      case RegToken::Include:
        out += "INC";
        break;
      case RegToken::Ini:
        out += "INI";
        break;
      case RegToken::Properties:
        out += "PROP";
        break;
      case RegToken::Xres:
        out += "XRES";
        break;
      case RegToken::Unix:
        out += "UNIX";
        break;
      case RegToken::Other:
        out += "?";
        break;
      case RegToken::End:
        break;
    }
    // Every token, Other included, is followed by one space, so a non-empty result always ends in
    // a space, as the expected strings show.
    out += ' ';
  }
  // Line() is read only after the whole text is scanned, so it reports every newline the scanner
  // counted.
  if (line) *line = scan.Line();
  return out;
}

// Every entry of a tree as a sorted list of lines: path=value for strings, path{} for
// empty sections, path:ini(file) for included files.
void Dump(YHash* table, const std::string& prefix, std::vector<std::string>& out) {
  // KeyList gives Count() + 1 entries in slot order, with null for empty slots; the nulls are
  // skipped here.
  const char** list = nullptr;
  table->KeyList(&list);
  std::vector<std::string> keys;
  for (unsigned long i = 0; i <= table->Count(); ++i)
    if (list[i]) keys.emplace_back(list[i]);
  for (const std::string& key : keys) {
    void* value = nullptr;
    // The void* overload of Get yields the stored pointer for any entry type, and GetType then
    // decides how to read it.
    table->Get(key.c_str(), value);
    switch (table->GetType(key.c_str())) {
      case YHash::TypeString:
        out.push_back(prefix + key + "=" + (value ? static_cast<const char*>(value) : "(null)"));
        break;
      case YHash::TypeSection: {
        const std::size_t before = out.size();
        Dump(static_cast<YHash*>(value), prefix + key + ".", out);
        // A section that added no lines of its own, such as one Find created and left empty, is
        // recorded as path{} so it still appears.
        if (out.size() == before) out.push_back(prefix + key + "{}");
        break;
      }
      case YHash::TypeConfig:
        // Only the base name of the included file is shown, so the expected text does not depend
        // on the temporary directory.
        out.push_back(
            prefix + key + ":ini(" +
            std::filesystem::path(static_cast<YCfg*>(value)->FileName()).filename().string() + ")");
        break;
      default:
        // No expected tree contains :other, so an entry of any other type makes the comparison
        // fail.
        out.push_back(prefix + key + ":other");
    }
  }
}

std::string Dump(YRes& res) {
  std::vector<std::string> lines;
  Dump(res.GetRoot(), "", lines);
  // Sorting makes the result independent of hash slot order.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

class Registry : public ::testing::Test {
protected:
  // Writes the text as the registry file and loads it; stderr is kept in err_.
  std::unique_ptr<YRes> Load(const std::string& text, const std::string& name = "test.reg") {
    const std::string file = dir_.File(name);
    WriteFile(file, text);
    ::testing::internal::CaptureStderr();
    // Constructing YRes with a file name loads it, so stderr is captured around the constructor to
    // catch parse errors printed there.
    auto res = std::make_unique<YRes>(file.c_str());
    err_ = ::testing::internal::GetCapturedStderr();
    return res;
  }

  // Loads a further file into the object.
  void LoadMore(YRes& res, const std::string& text, const std::string& name) {
    const std::string file = dir_.File(name);
    WriteFile(file, text);
    ::testing::internal::CaptureStderr();
    // Load adds to the existing tree, starting at the current section, as the later tests check.
    res.Load(file.c_str());
    err_ = ::testing::internal::GetCapturedStderr();
  }

  std::string ParseError(int line, const std::string& name = "test.reg",
                         const std::string& message = "parse error") const {
    // The line number is the scanner's newline count at the error, not a one-based line: "a =
    // 1;\nb = 2" fails at end of input after one newline and reports 1.
    return dir_.File(name) + ":" + std::to_string(line) + ": " + message + "\n";
  }

  TempDir dir_;
  std::string err_;
};

}  // namespace

// A colon keyword takes the longest match among include, ini, properties, xres and unix, and the
// rest starts a new word, as in :inix and :includes. Other punctuation, a lone colon, a carriage
// return, each byte of a non-ASCII character and an unclosed quote each give ?. All three comment
// kinds vanish, and an unclosed block comment swallows the rest.
TEST(RegScanner, LongestMatchAndKeywordsAfterTheColon) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"a_1 = \"b c\";", "W(a_1) = W(b c) ; "},
      {"{}", "{ } "},
      {":include:ini\"f\"", "INC INI W(f) "},
      {":inix", "INI W(x) "},
      {":includes", "INC W(s) "},
      {":properties :xres :unix", "PROP XRES UNIX "},
      {":inc", "? W(inc) "},
      {"a.b-c/d", "W(a) ? W(b) ? W(c) ? W(d) "},
      {"\"open", "? W(open) "},
      {"a\r\n", "W(a) ? "},
      {"\xc3\xa9", "? ? "},
      {"a // c\nb # d\nc /* e */ d", "W(a) W(b) W(c) W(d) "},
      {"a /* never closed", "W(a) "},
      {"\"\"", "W() "},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// Newlines inside comments count, those inside a quoted word do not, and a last line without a
// newline adds nothing.
TEST(RegScanner, CountsNewlinesOutsideQuotedWords) {
  struct Case {
    const char* text;
    int lines;
  } cases[] = {
      {"a\nb\n", 2},
      {"/* 1\n2\n3 */", 2},
      {"# c\n// d\n", 2},
      {"\"a\nb\"", 0},
      {"# last line without newline", 0},
  };
  for (const Case& c : cases) {
    int line = -1;
    Tokens(c.text, &line);
    EXPECT_EQ(line, c.lines) << c.text;
  }
}

// Each valid text must load with Errnum 0 and no stderr output. Repeated sections merge, a
// repeated key keeps the last value, and an empty section leaves no entry. An :include :properties
// line adds nothing, and a string assigned after a same-named section replaces it.
TEST_F(Registry, ValidFilesBuildTheirTrees) {
  struct Case {
    const char* text;
    const char* tree;
  } cases[] = {
      {"", ""},
      {"/* only */\n# comments\n// here", ""},
      {"a = b;", "a=b\n"},
      {"s { b = c; }\ns { d = e; }\n", "s.b=c\ns.d=e\n"},
      {"k = 1;\nk = 2;\n", "k=2\n"},
      {"empty { }\n", ""},
      {"v = \"two words\";", "v=two words\n"},
      {"v = \"line1\nline2\";", "v=line1\nline2\n"},
      {"\"CALS raster\" { \"solaris_CommandLine\" = \"raster %PARFILE% -s\"; }",
       "CALS raster.solaris_CommandLine=raster %PARFILE% -s\n"},
      {"a { b { c { d = 1; } } e = 2; }\nf = 3;\n", "a.b.c.d=1\na.e=2\nf=3\n"},
      {"p :include :properties \"x.properties\";\nq = 1;", "q=1\n"},
      {"x = \"\";", "x=\n"},
      {"s { t = 1; }\ns = str;\n", "s=str\n"},
  };
  for (const Case& c : cases) {
    auto res = Load(c.text);
    EXPECT_EQ(res->Errnum(), 0) << c.text;
    EXPECT_EQ(err_, "") << c.text;
    EXPECT_EQ(Dump(*res), c.tree) << c.text;
  }
}

TEST_F(Registry, SyntaxErrorsReportFileLineAndKeepWhatCameBefore) {
  struct Case {
    const char* text;
    int line;
    const char* tree;
  } cases[] = {
      {"a = 1;\nb = 2\n", 2, "a=1\n"},
      {"a = 1;\nb = 2", 1, "a=1\n"},
      {"v = two words;", 0, ""},
      {"a = 1;\r\nb = 2;\r\n", 0, "a=1\n"},
      {"s {\n  a = 1;\n", 2, "s.a=1\n"},
      {"}\n", 0, ""},
      {"a = 1; }", 0, "a=1\n"},
      {"x :xres;", 0, ""},
      {"x = :unix;", 0, ""},
      {"x.y = 1;", 0, ""},
      {"/* 1\n2\n3 */ = 1;", 2, ""},
      {"s { = }", 0, ""},
      {"s { :include :ini \"f.ini\"; ", 0, ""},
      {"s { :include :ini \"f.ini\" }", 0, ""},
      {"p :include \"x\";", 0, ""},
      {"a = \"unclosed;\n", 0, ""},
      {"a = 1;\n\n\"b\" \"c\";", 2, "a=1\n"},
  };
  for (const Case& c : cases) {
    auto res = Load(c.text);
    EXPECT_EQ(res->Errnum(), 1019) << c.text;
    EXPECT_EQ(err_, ParseError(c.line)) << c.text;
    EXPECT_EQ(Dump(*res), c.tree) << c.text;
  }
}

// The first file stops inside two open sections, and Clear resets only the error. The second
// file's b still lands at the root, so the parse error also returned the current section, which
// Find(nullptr) reports, to the root.
TEST_F(Registry, LoadAfterASyntaxErrorStartsAtTheRoot) {
  auto res = Load("outer { inner { a = 1;\n");
  ASSERT_EQ(res->Errnum(), 1019);
  res->Clear();
  LoadMore(*res, "b = 2;\n", "second.reg");
  EXPECT_EQ(res->Errnum(), 0);
  EXPECT_EQ(Dump(*res), "b=2\nouter.inner.a=1\n");
  EXPECT_EQ(res->Find(nullptr), res->GetRoot());
}

// DownSection creates base and enters it. The loaded keys go under base, and base stays current
// after Load, as Find(nullptr) shows.
TEST_F(Registry, LoadStartsAtTheCurrentSectionAndLeavesItThere) {
  auto res = Load("");
  ASSERT_TRUE(res->DownSection("base"));
  LoadMore(*res, "k = v; sub { j = w; }", "more.reg");
  EXPECT_EQ(Dump(*res), "base.k=v\nbase.sub.j=w\n");
  EXPECT_EQ(res->Find(nullptr), res->Find("base"));
  res->UpSection();
}

// The first file ends inside a comment without a newline; the second must still be read from its
// own first character.
TEST_F(Registry, SecondLoadReadsFromItsFirstCharacter) {
  auto res = Load("a = 1;\n# comment without newline");
  ASSERT_EQ(res->Errnum(), 0);
  LoadMore(*res, "b = 2;", "second.reg");
  EXPECT_EQ(res->Errnum(), 0);
  EXPECT_EQ(Dump(*res), "a=1\nb=2\n");
}

// Loading into an existing section merges: a is kept, b is replaced and c is added.
TEST_F(Registry, LaterFilesReplaceEarlierValues) {
  auto res = Load("s { a = 1; b = 2; }");
  LoadMore(*res, "s { b = 3; c = 4; }", "second.reg");
  EXPECT_EQ(Dump(*res), "s.a=1\ns.b=3\ns.c=4\n");
}

// A missing file or a directory gives 1013 and keeps the tree. Clear between the two makes sure
// the second 1013 comes from the directory.
TEST_F(Registry, UnreadableFileIs1013AndLeavesTheTree) {
  auto res = Load("a = 1;");
  res->Load(dir_.File("missing.reg").c_str());
  EXPECT_EQ(res->Errnum(), 1013);
  EXPECT_EQ(Dump(*res), "a=1\n");
  res->Clear();
  res->Load(dir_.Path().c_str());  // a directory
  EXPECT_EQ(res->Errnum(), 1013);

  YRes fresh(dir_.File("missing.reg").c_str());
  EXPECT_EQ(fresh.Errnum(), 1013);
  EXPECT_EQ(Dump(fresh), "");
}

// Opening a section under a name that already holds a string gives 1018 with nothing on stderr.
// The whole block, inner section included, is skipped and parsing resumes with d.
TEST_F(Registry, SectionThroughAStringIsSkippedAndParsingGoesOn) {
  auto res = Load("a = 1;\na { b = 2; inner { c = 3; } }\nd = 4;\n");
  EXPECT_EQ(res->Errnum(), 1018);
  EXPECT_EQ(err_, "");
  EXPECT_EQ(Dump(*res), "a=1\nd=4\n");
}

// 1025 nested openings overflow the section path, and the current section is back at the root
// afterwards. 1024 levels still fit, and Get reaches a through 1024 s components.
TEST_F(Registry, NestingBeyondTheSectionPathIsAStackOverflow) {
  std::string deep;
  for (int i = 0; i < 1025; ++i) deep += "s {\n";
  deep += "a = 1;\n";
  auto res = Load(deep);
  EXPECT_EQ(res->Errnum(), 1019);
  EXPECT_EQ(err_, ParseError(1025, "test.reg", "parser stack overflow"));
  EXPECT_EQ(res->Find(nullptr), res->GetRoot());

  std::string fits;
  for (int i = 0; i < 1024; ++i) fits += "s {";
  fits += "a = 1;" + std::string(1024, '}');
  res = Load(fits);
  EXPECT_EQ(res->Errnum(), 0);
  std::string path;
  for (int i = 0; i < 1024; ++i) path += "s.";
  EXPECT_STREQ(res->Get(path.c_str(), "a"), "1");
}

// The include name is resolved beside the registry file in sub, not in the working directory. The
// included file is one TypeConfig entry, and Get reaches its [A4] section through either a dot or
// a backslash.
TEST_F(Registry, IncludedIniFileIsFoundBesideTheRegistryFile) {
  std::filesystem::create_directory(dir_.File("sub"));
  WriteFile(dir_.File("sub/paper.ini"), "[A4]\nwidth = 210\n");
  auto res = Load("Paper { :include :ini \"paper.ini\"; }\n", "sub/test.reg");
  EXPECT_EQ(res->Errnum(), 0);
  EXPECT_EQ(Dump(*res), "Paper:ini(paper.ini)\n");
  EXPECT_STREQ(res->Get("Paper.A4", "width"), "210");
  EXPECT_STREQ(res->Get("Paper\\A4", "width"), "210");
}

// Find creates each missing section on the path and returns the last. Dots and backslashes both
// separate, and empty components from repeated, leading or trailing separators are dropped. The
// component form stops at the first null, and an empty or dot-only path gives the root.
TEST_F(Registry, FindCreatesMissingSections) {
  auto res = Load("");
  YHash* tiff = res->Find("PrinterModel.x.tiff");
  ASSERT_NE(tiff, nullptr);
  EXPECT_EQ(tiff->Count(), 0u);
  EXPECT_EQ(res->Find("PrinterModel\\x\\tiff"), tiff);
  EXPECT_EQ(res->Find("..PrinterModel.\\x..tiff."), tiff);
  EXPECT_EQ(res->Find("PrinterModel", "x", "tiff"), tiff);
  EXPECT_EQ(res->Find("PrinterModel", "x", nullptr, "ignored"), res->Find("PrinterModel.x"));
  EXPECT_EQ(Dump(*res), "PrinterModel.x.tiff{}\n");
  EXPECT_EQ(res->Find("."), res->GetRoot());
  EXPECT_EQ(res->Find(""), res->GetRoot());
  EXPECT_EQ(res->Errnum(), 0);
}

// Separately passed components are not split, so de.x is one section; the dotted path string
// splits at the dot and finds no Font.
TEST_F(Registry, FindWithWholeComponentsKeepsDots) {
  auto res = Load("Fonts { \"de.x\" { Font = Helvetica; } }");
  EXPECT_STREQ(res->Find("Fonts", "de.x")->Get("Font"), "Helvetica");
  EXPECT_STREQ(res->Get("Fonts.de", "Font"), nullptr);
}

// A path through a string value makes Find, Get and Set yield null or do nothing with 1018, and
// the tree stays unchanged.
TEST_F(Registry, PathThroughAStringIsNullAnd1018) {
  auto res = Load("a = 1;");
  EXPECT_EQ(res->Find("a.b"), nullptr);
  EXPECT_EQ(res->Errnum(), 1018);
  res->Clear();
  EXPECT_EQ(res->Get("a.b", "x"), nullptr);
  EXPECT_EQ(res->Errnum(), 1018);
  res->Clear();
  res->Set("a.b", "x", "y");
  EXPECT_EQ(res->Errnum(), 1018);
  EXPECT_EQ(Dump(*res), "a=1\n");
}

// One-key Get and Set work in the current section, and a null key to Set gives 1006.
TEST_F(Registry, CurrentSectionForGetAndSet) {
  auto res = Load("s { k = v; }");
  ASSERT_TRUE(res->DownSection("s"));
  EXPECT_STREQ(res->Get("k"), "v");
  res->Set("n", "w");
  res->UpSection();
  EXPECT_STREQ(res->Get("s", "n"), "w");
  res->Set(nullptr, "x");
  EXPECT_EQ(res->Errnum(), 1006);
}

// Each level indents four spaces beyond the start indent: with a start of 2 the lines sit at 2, 6
// and 10. An empty value is written as "".
TEST_F(Registry, WriterForm) {
  auto res = Load("\"CALS raster\" { \"solaris_CommandLine\" = \"raster %PARFILE% -s\"; }\n");
  std::ostringstream os;
  EXPECT_TRUE(res->Traverse(os, res->GetRoot(), 0));
  EXPECT_EQ(os.str(),
            "\"CALS raster\" {\n    \"solaris_CommandLine\" = \"raster %PARFILE% -s\";\n}\n");

  res = Load("stage_1 { Message = YDNPrinting; }\n");
  os.str("");
  EXPECT_TRUE(res->Traverse(os, res->GetRoot(), 0));
  EXPECT_EQ(os.str(), "stage_1 {\n    Message = YDNPrinting;\n}\n");

  res = Load("a { b { c = \"\"; } }\n");
  os.str("");
  EXPECT_TRUE(res->Traverse(os, res->GetRoot(), 2));
  EXPECT_EQ(os.str(), "  a {\n      b {\n          c = \"\";\n      }\n  }\n");
}

// data/roundtrip.reg is read relative to the working directory. Saving the reloaded copy must give
// the same bytes as the first save.
TEST_F(Registry, RoundTripLoadSaveLoad) {
  const std::string text = ReadFile("data/roundtrip.reg");
  ASSERT_FALSE(text.empty());
  auto first = Load(text);
  ASSERT_EQ(first->Errnum(), 0) << err_;
  const std::string tree = Dump(*first);
  first->Save(dir_.File("saved.reg").c_str());
  ASSERT_EQ(first->Errnum(), 0);

  auto second = Load(ReadFile(dir_.File("saved.reg")), "copy.reg");
  EXPECT_EQ(second->Errnum(), 0) << err_;
  EXPECT_EQ(Dump(*second), tree);
  // The writer's form is stable: saving what was read back gives the same bytes.
  second->Save(dir_.File("again.reg").c_str());
  EXPECT_EQ(ReadFile(dir_.File("again.reg")), ReadFile(dir_.File("saved.reg")));
}

// An empty last component makes a section with an empty name, and c gets an empty key with a null
// value. Save(nullptr) writes to the loaded file, and the null value reads back as an empty
// string.
TEST_F(Registry, NamesOutsideTheBareWordsAreQuotedSoTheyReadBack) {
  auto res = Load("");
  res->Find("a-b", "x.y", "")->Set("k", "v");
  res->Find("c")->Set("", static_cast<const char*>(nullptr));
  res->Save(nullptr);
  ASSERT_EQ(res->Errnum(), 0);
  auto back = Load(ReadFile(dir_.File("test.reg")), "back.reg");
  EXPECT_EQ(back->Errnum(), 0) << err_;
  EXPECT_EQ(Dump(*back), "a-b.x.y..k=v\nc.=\n");
}

// Traverse writes the include name as the file gave it, not the resolved path. So the save into
// copy loads copy/paper/sizes.ini beside the new file and reads 297.
TEST_F(Registry, SaveWritesIncludedFileNamesAsTheFileGaveThem) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_.File("site/paper"));
  WriteFile(dir_.File("site/paper/sizes.ini"), "[A4]\nwidth = 210\n");
  auto res = Load("Paper { :include :ini \"paper/sizes.ini\"; }\n", "site/test.reg");
  ASSERT_STREQ(res->Get("Paper.A4", "width"), "210");
  std::ostringstream os;
  EXPECT_TRUE(res->Traverse(os, res->GetRoot(), 0));
  EXPECT_EQ(os.str(), "Paper {\n    :include:ini\"paper/sizes.ini\";\n}\n");
  // A site copied elsewhere with its files reads the copy of the included file.
  fs::create_directories(dir_.File("copy/paper"));
  WriteFile(dir_.File("copy/paper/sizes.ini"), "[A4]\nwidth = 297\n");
  res->Save(dir_.File("copy/test.reg").c_str());
  YRes copy(dir_.File("copy/test.reg").c_str());
  EXPECT_STREQ(copy.Get("Paper.A4", "width"), "297");
}

// A double quote in a value, key or section name makes Save set 1003, and the file keeps its old
// text.
TEST_F(Registry, SaveRefusesWhatTheSyntaxCannotCarry) {
  const char* before = "a = 1;\n";
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"s", "k", "say \"hi\""},
      {"s", "k\"", "v"},
      {"s\"t", "k", "v"},
  };
  for (const auto& c : cases) {
    auto res = Load(before);
    res->Set(c.section, c.key, c.value);
    res->Save(nullptr);
    EXPECT_EQ(res->Errnum(), 1003) << c.value;
    EXPECT_EQ(ReadFile(dir_.File("test.reg")), before);
  }
}

// After a parse error Save keeps 1019 and leaves the source file as it was, so a partial tree
// never replaces it.
TEST_F(Registry, SaveAfterASyntaxErrorWritesNothing) {
  auto res = Load("a = 1;\nb = ");
  ASSERT_EQ(res->Errnum(), 1019);
  res->Save(nullptr);
  EXPECT_EQ(res->Errnum(), 1019);
  EXPECT_EQ(ReadFile(dir_.File("test.reg")), "a = 1;\nb = ");
}

// Saving over the loaded file keeps its 0600 mode, while a new file gets 0666 less the umask.
// Afterwards the directory holds exactly test.reg and new.reg.
TEST_F(Registry, SaveReplacesTheFileKeepingItsMode) {
  auto res = Load("a = 1;\n");
  const std::string file = dir_.File("test.reg");
  chmod(file.c_str(), 0600);
  res->Set("b", "b", "2");
  res->Save(nullptr);
  EXPECT_EQ(res->Errnum(), 0);
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_NE(ReadFile(file).find("b = 2;"), std::string::npos);

  foundation_test::Umask mask(077);
  res->Save(dir_.File("new.reg").c_str());
  EXPECT_EQ(Mode(dir_.File("new.reg")), 0666u & ~077u);
  // No temporary is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

// The link stays a link, and the new text goes into the file it points to.
TEST_F(Registry, SaveThroughASymbolicLinkReplacesTheFileItNames) {
  auto res = Load("a = 1;\n", "real.reg");
  std::filesystem::create_symlink(dir_.File("real.reg"), dir_.File("link.reg"));
  res->Set("b", "b", "2");
  res->Save(dir_.File("link.reg").c_str());
  EXPECT_EQ(res->Errnum(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("link.reg")));
  EXPECT_NE(ReadFile(dir_.File("real.reg")).find("b = 2;"), std::string::npos);
}

// A target in a directory that does not exist gives 1013.
TEST_F(Registry, SaveToAPlaceThatCannotBeWrittenIs1013) {
  auto res = Load("a = 1;\n");
  res->Save(dir_.File("no/such/dir.reg").c_str());
  EXPECT_EQ(res->Errnum(), 1013);
}

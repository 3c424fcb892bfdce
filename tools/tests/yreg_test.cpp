// yreg run as a user would, on registry files in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_tool.h"

namespace tools::test {
namespace {

// yreg prints this text with status 254 for every malformed command line.
const char kUsage[] =
    "usage:\tyreg set <file> <section> <name> <value>\n"
    "\tyreg get <file> <section> <name>\n"
    "\tyreg delete <file> <section> [<name>]\n"
    "\tyreg list <file> [-k|-v] <section>\n";

// Two plotters; keys in slot order are Proof (6) before Plotter1 (27), and within a
// section Queue (5) before Model (49). Queue of Plotter1 is set twice.
const char kSite[] =
    "Printers {\n"
    "    Plotter1 { Model = DJ1055; Queue = lp0; Queue = lp1; }\n"
    "    Proof { Model = DJ750; Queue = proof; }\n"
    "}\n"
    "Tag = \"1\";\n";

// Every command that rewrites the file, on one section and name: set, delete of the
// name, delete of the section.
std::vector<std::vector<std::string>> Changes(const std::string& file, const std::string& section,
                                              const std::string& name) {
  return {{"set", file, section, name, "297"}, {"delete", file, section, name}, {"delete", file, section}};
}

// Each test gets a fresh scratch directory, and Run starts yreg inside it, so bare names such as
// "f.reg" are created there.
class Yreg : public testing::Test {
protected:
  ToolRun Run(const std::vector<std::string>& args) { return RunTool("yreg", args, dir_.path()); }
  ScratchDir dir_;
};

// Setting into a file that does not exist creates it, along with each level of the dotted section
// path, indented four spaces per level. The final check shows that no temporary or backup file is
// left beside it.
TEST_F(Yreg, SetCreatesTheSectionsAndGetReadsTheValueBack) {
  const ToolRun set = Run({"set", "f.reg", "Printers.P1", "Queue", "lp1"});
  EXPECT_EQ(set.status, 0);
  EXPECT_EQ(set.err, "");
  EXPECT_EQ(dir_.Read("f.reg"), "Printers {\n    P1 {\n        Queue = lp1;\n    }\n}\n");
  const ToolRun get = Run({"get", "f.reg", "Printers.P1", "Queue"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "lp1\n");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"f.reg"});
}

// Each value is set into and read back from the same file; ASSERT stops at the first failed set,
// so the following get is never misread.
TEST_F(Yreg, ValuesTheSyntaxCanCarryComeBackUnchanged) {
  for (const char* value : {"two words", "", "a;b", "x # y", "first\nsecond", "/* c */", "{ }",
                            "back\\slash", "\xc3\xa9t\xc3\xa9", "%PARFILE%.rtl"}) {
    ASSERT_EQ(Run({"set", "f.reg", "Viewer", "solaris_CommandLine", value}).status, 0) << value;
    const ToolRun get = Run({"get", "f.reg", "Viewer", "solaris_CommandLine"});
    EXPECT_EQ(get.status, 0) << value;
    EXPECT_EQ(get.out, std::string(value) + "\n");
  }
}

// A double quote in a value, name or section is refused with status 1. The file is compared after
// every case, so no case may alter it.
TEST_F(Yreg, ADoubleQuoteIsRefusedAndTheFileStaysAsItWas) {
  dir_.Write("f.reg", kSite);
  const std::vector<std::vector<std::string>> cases = {
      {"set", "f.reg", "Viewer", "Command", "say \"hi\""},
      {"set", "f.reg", "Viewer", "a\"b", "x"},
      {"set", "f.reg", "Vie\"wer", "a", "x"},
      {"delete", "f.reg", "Vie\"wer", "a"},
  };
  for (const auto& args : cases) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 1) << args[3];
    EXPECT_NE(r.err.find("in a registry file"), std::string::npos) << r.err;
    EXPECT_EQ(dir_.Read("f.reg"), kSite);
  }
}

// Unknown commands and wrong counts for each command all give the usage text. The empty directory
// at the end shows that nothing was read or created first.
TEST_F(Yreg, WrongArgumentCountsShowTheUsageBeforeTheFileIsRead) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"get", "f.reg"},
      {"get", "f.reg", "Printers"},
      {"get", "f.reg", "Printers", "a", "b"},
      {"set", "f.reg", "Printers", "Queue"},
      {"delete", "f.reg"},
      {"delete", "f.reg", "a", "b", "c"},
      {"list", "f.reg"},
      {"list", "f.reg", "Printers", "extra"},
      {"list", "f.reg", "-k", "Printers", "extra"},
      {"rename", "f.reg", "a", "b"},
  };
  for (const auto& args : cases) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 254) << args.size();
    EXPECT_EQ(r.err, kUsage);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_TRUE(dir_.Names().empty());
}

// Tag is a value, so "Tag.b" cannot name a section. Like an absent name or an absent file, it
// gives status 1 with nothing printed at all.
TEST_F(Yreg, GetFailsQuietlyForAbsentNamesAndPathsThroughAValue) {
  dir_.Write("f.reg", kSite);
  const std::vector<std::vector<std::string>> cases = {
      {"get", "f.reg", "Printers.Proof", "Speed"},
      {"get", "f.reg", "Tag.b", "x"},
      {"get", "missing.reg", "Printers", "Queue"},
      {"set", "f.reg", "Tag.b", "x", "1"},
      {"delete", "f.reg", "Tag.b", "x"},
  };
  for (const auto& args : cases) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 1) << args[2];
    EXPECT_EQ(r.out + r.err, "");
  }
  EXPECT_EQ(dir_.Read("f.reg"), kSite);
}

// Queue is assigned twice in Plotter1 and is listed once with its last value, lp1. Printers holds
// only sections, so a plain list of it shows nothing, while -k shows their names. A section that
// does not exist lists nothing with status 0, but a path through the value Tag fails.
TEST_F(Yreg, ListShowsEntriesInSlotOrderEachKeyOnce) {
  dir_.Write("f.reg", kSite);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{"list", "f.reg", "Printers.Plotter1"}, "Queue=lp1\nModel=DJ1055\n"},
      {{"list", "f.reg", "-k", "Printers.Plotter1"}, "Queue\nModel\n"},
      {{"list", "f.reg", "-v", "Printers.Plotter1"}, "lp1\nDJ1055\n"},
      // sections are keys without a text value
      {{"list", "f.reg", "-k", "Printers"}, "Proof\nPlotter1\n"},
      {{"list", "f.reg", "Printers"}, ""},
      {{"list", "f.reg", "-k"}, "Printers\nTag\n"},
      {{"list", "f.reg", "-v"}, "1\n"},
      {{"list", "f.reg", "Empty"}, ""},
  };
  for (const Case& c : cases) {
    const ToolRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
  }
  const ToolRun through = Run({"list", "f.reg", "Tag.x"});
  EXPECT_EQ(through.status, 1);
  EXPECT_EQ(through.err, "Section not found\n");
}

// Rewriting the file drops the quotes around Tag's value. A top-level section cannot be deleted
// (status 4), and the file stays as the earlier deletes left it.
TEST_F(Yreg, DeleteRemovesANameOrASectionButNotATopSection) {
  dir_.Write("f.reg", kSite);
  ASSERT_EQ(Run({"delete", "f.reg", "Printers.Plotter1", "Model"}).status, 0);
  ASSERT_EQ(Run({"delete", "f.reg", "Printers.Proof"}).status, 0);
  const std::string expected =
      "Printers {\n"
      "    Plotter1 {\n"
      "        Queue = lp1;\n"
      "    }\n"
      "}\n"
      "Tag = 1;\n";
  EXPECT_EQ(dir_.Read("f.reg"), expected);

  const ToolRun top = Run({"delete", "f.reg", "Printers"});
  EXPECT_EQ(top.status, 4);
  EXPECT_EQ(top.err, "Can't delete section\n");
  EXPECT_EQ(dir_.Read("f.reg"), expected);
}

TEST_F(Yreg, AFileWithASyntaxErrorIsNeitherReadNorOverwritten) {
  const std::string broken = "Printers {\n    P1 { Queue = lp1; }\n    Queue = lp2\n}\n";
  dir_.Write("f.reg", broken);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", "f.reg", "Printers", "Speed", "2"},
        std::vector<std::string>{"get", "f.reg", "Printers.P1", "Queue"}}) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "f.reg:3: parse error\nCan't read registry file f.reg\n");
  }
  EXPECT_EQ(dir_.Read("f.reg"), broken);
}

// Because the statements of the Tag section are not read, "Lost" is not found. Writing the file
// back would lose them, so even a change to the unrelated Printers.Proof is refused with status 3;
// "." addresses the top level for reading.
TEST_F(Yreg, AFileWithASectionNamedLikeAValueIsReadButNotRewritten) {
  const std::string site =
      "Tag = \"1\";\n"
      "Tag { Lost = x; Inner { Deeper = y; } }\n"
      "Printers { Proof { Queue = proof; } }\n";
  dir_.Write("f.reg", site);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> reads = {
      {{"get", "f.reg", "Printers.Proof", "Queue"}, "proof\n"},
      {{"get", "f.reg", ".", "Tag"}, "1\n"},
      {{"list", "f.reg", "-k"}, "Printers\nTag\n"},
  };
  for (const Case& c : reads) {
    const ToolRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(Run({"get", "f.reg", "Tag", "Lost"}).status, 1);
  for (const std::vector<std::string>& args : Changes("f.reg", "Printers.Proof", "Queue")) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_EQ(r.err,
              "Registry file f.reg not changed: a section has the name of a value, "
              "and its statements were not read\n");
  }
  EXPECT_EQ(dir_.Read("f.reg"), site);
}

// The rewritten kSite is longer than 64 bytes, while the short error message fits within the limit
// that also applies to captured standard error. The name list shows that no partial file is left
// behind.
TEST_F(Yreg, AFailedSaveIsReportedAndKeepsTheOldFile) {
  const ToolRun nodir = Run({"set", "nodir/f.reg", "Printers", "Queue", "lp1"});
  EXPECT_EQ(nodir.status, 3);
  EXPECT_EQ(nodir.err, "Can't write registry file nodir/f.reg\n");

  // A full disk: the new text cannot be written past the first 64 bytes.
  dir_.Write("f.reg", kSite);
  const ToolRun full =
      RunTool("yreg", {"set", "f.reg", "Printers.Proof", "Queue", "lp7"}, dir_.path(), 64);
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.err, "Can't write registry file f.reg\n");
  EXPECT_EQ(dir_.Read("f.reg"), kSite);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"f.reg"});
}

// The include is resolved beside site/f.reg, not in the working directory. Changes inside its
// section fail with status 1, and neither file is touched.
TEST_F(Yreg, SectionsOfAnIncludedFileAreReadButNeverChanged) {
  // Run from the directory above the site: the included name is looked up beside the
  // registry file.
  std::filesystem::create_directories(dir_.path() / "site/paper");
  dir_.Write("site/paper/sizes.ini", "[A4]\nWidth = 210\n");
  const std::string reg = "Paper {\n    :include :ini \"paper/sizes.ini\";\n}\n";
  dir_.Write("site/f.reg", reg);
  const ToolRun get = Run({"get", "site/f.reg", "Paper.A4", "Width"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "210\n");
  for (const std::vector<std::string>& args : Changes("site/f.reg", "Paper.A4", "Width")) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("is in an included file"), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir_.Read("site/f.reg"), reg);
  EXPECT_EQ(dir_.Read("site/paper/sizes.ini"), "[A4]\nWidth = 210\n");

  // A change elsewhere writes the included name back as the file gave it.
  ASSERT_EQ(Run({"set", "site/f.reg", "Printers", "Queue", "lp1"}).status, 0);
  // The rewritten file keeps the include statement, with its blanks removed, and the included
  // value is still read through it.
  EXPECT_NE(dir_.Read("site/f.reg").find("Paper {\n    :include:ini\"paper/sizes.ini\";\n}\n"),
            std::string::npos)
      << dir_.Read("site/f.reg");
  EXPECT_EQ(Run({"get", "site/f.reg", "Paper.A4", "Width"}).out, "210\n");
}

}  // namespace
}  // namespace tools::test

// yregcat and yprts run as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_tool.h"

namespace tools::test {
namespace {

// Printed with status 2 when no input file follows the options.
const char kCatUsage[] = "Usage: yregcat [-o <outfile>] file1 [file2 [... [fileN]]]\n";

// Runs yregcat inside a fresh scratch directory.
class Yregcat : public testing::Test {
protected:
  ToolRun Run(const std::vector<std::string>& args) {
    return RunTool("yregcat", args, dir_.path());
  }
  ScratchDir dir_;
};

// With -a, all.reg is read first and is also the output. new.reg then replaces Queue with lp9,
// keeps Model and adds Proof.
TEST_F(Yregcat, AppendReadsTheOutputFirstAndLaterFilesWin) {
  dir_.Write("all.reg", "Printers { Plotter1 { Queue = lp1; Model = DJ1055; } }\n");
  dir_.Write("new.reg", "Printers { Plotter1 { Queue = lp9; } Proof { Queue = proof; } }\n");
  const ToolRun r = Run({"-a", "all.reg", "new.reg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Keys in slot order: Proof (6) before Plotter1 (27), Queue (5) before Model (49).
  EXPECT_EQ(dir_.Read("all.reg"),
            "Printers {\n"
            "    Proof {\n"
            "        Queue = proof;\n"
            "    }\n"
            "    Plotter1 {\n"
            "        Queue = lp9;\n"
            "        Model = DJ1055;\n"
            "    }\n"
            "}\n");
}

TEST_F(Yregcat, OutputMergesTheSiteRegistryWithAnUpdate) {
  // The path is made absolute because the tool runs inside the scratch directory, not where data/
  // lives.
  const std::string site = std::filesystem::absolute("data/ydesk.reg").string();
  dir_.Write("update.reg", "Printers { DefaultPrinter = Proof; }\n");
  ASSERT_EQ(Run({"-o", "out.reg", site, "update.reg"}).status, 0);
  // The merged output is checked with yreg, so both the update and a deep value from the site file
  // must be readable.
  EXPECT_EQ(RunTool("yreg", {"get", "out.reg", "Printers", "DefaultPrinter"}, dir_.path()).out,
            "Proof\n");
  EXPECT_EQ(RunTool("yreg", {"get", "out.reg", "PrinterModel.DJ750.stage_1", "CommandLine"},
                    dir_.path()).out,
            "raster %PARFILE% > %REQUEST%.rtl\n");
}

TEST_F(Yregcat, AFileAfterABrokenOneStartsAtTheRoot) {
  dir_.Write("one.reg", "A { x = 1; }\n");
  dir_.Write("broken.reg", "A {\n    B { y = 2;\n    z\n");
  dir_.Write("three.reg", "top = 3;\n");
  const ToolRun r = Run({"-o", "out.reg", "one.reg", "broken.reg", "three.reg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "broken.reg:3: parse error\n");
  // What the broken file held before its error stays; top is not nested in A.B.
  EXPECT_EQ(dir_.Read("out.reg"),
            "A {\n"
            "    B {\n"
            "        y = 2;\n"
            "    }\n"
            "    x = 1;\n"
            "}\n"
            "top = 3;\n");
}

// Neither a missing input nor a broken first input leaves an out.reg, as the name list at the end
// shows.
TEST_F(Yregcat, InputsThatCannotBeReadEndTheMergeWithoutOutput) {
  dir_.Write("good.reg", "a = 1;\n");
  dir_.Write("broken.reg", "a = 1\n");

  const ToolRun missing = Run({"-o", "out.reg", "good.reg", "missing.reg"});
  EXPECT_EQ(missing.status, 2);  // errno of the failed open (ENOENT)
  EXPECT_EQ(missing.err, "Error while reading files...(missing.reg:1013)\n");

  // Only a non-zero status is required here; the exact messages are compared instead.
  const ToolRun first = Run({"-o", "out.reg", "broken.reg", "good.reg"});
  EXPECT_NE(first.status, 0);
  EXPECT_EQ(first.err,
            "broken.reg:1: parse error\nError while reading files...(broken.reg:1019)\n");

  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"broken.reg", "good.reg"}));
}

TEST_F(Yregcat, AnOutputThatCannotBeWrittenIsAFailure) {
  dir_.Write("good.reg", "a = \"one two\";\n");
  // A missing output directory gives status 254.
  const ToolRun nodir = Run({"-o", "nodir/out.reg", "good.reg"});
  EXPECT_EQ(nodir.status, 254);
  EXPECT_EQ(nodir.err, "Error while writing file...(nodir/out.reg:1013)\n");

  // A full disk: nothing past the first 100 bytes of any file is written (the limit
  // holds for the captured standard error too).
  dir_.Write("long.reg", "a = \"" + std::string(200, 'x') + "\";\n");
  const std::string old = "b = 2;\n";
  dir_.Write("out.reg", old);
  const ToolRun full = RunTool("yregcat", {"-o", "out.reg", "long.reg"}, dir_.path(), 100);
  EXPECT_EQ(full.status, 254);
  EXPECT_EQ(full.err, "Error while writing file...(out.reg:1003)\n");
  EXPECT_EQ(dir_.Read("out.reg"), old);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"good.reg", "long.reg", "out.reg"}));
}

// Neither "-o a.reg" nor "-a a.reg" gives an input file, so both get the usage text, and a.reg is
// not overwritten.
TEST_F(Yregcat, Usage) {
  dir_.Write("a.reg", "a = 1;\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"-o", "a.reg"},
        std::vector<std::string>{"-a", "a.reg"}}) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, kCatUsage);
  }
  EXPECT_EQ(dir_.Read("a.reg"), "a = 1;\n");
}

TEST(Yprts, ListsPrintersOrModelsInSlotOrder) {
  // yprts runs where the test binary starts, so the relative data/ydesk.reg path resolves there.
  const std::filesystem::path here = std::filesystem::current_path();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Proof (6), Plotter1 (27), Plotter2 (28); DefaultPrinter is never listed.
  const std::vector<Case> cases = {
      {{"data/ydesk.reg"}, "Proof\nPlotter1\nPlotter2\n"},
      {{"data/ydesk.reg", "-P"}, "Proof\nPlotter1\nPlotter2\n"},
      {{"data/ydesk.reg", "-M"}, "DJ1055\nDJ750\n"},
  };
  for (const Case& c : cases) {
    const ToolRun r = RunTool("yprts", c.args, here);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out) << c.args.size();
    EXPECT_EQ(r.err, "");
  }
}

// A missing file, an unclosed Printers section and a Printers that is a value all give status 3
// with the same message. An empty or over-long command line gives usage with status 2.
TEST(Yprts, RegistryErrorsAndUsage) {
  ScratchDir dir;
  dir.Write("broken.reg", "Printers { P1 { Queue = lp1; }\n");
  dir.Write("value.reg", "Printers = none;\n");
  for (const char* file : {"missing.reg", "broken.reg", "value.reg"}) {
    const ToolRun r = RunTool("yprts", {file}, dir.path());
    EXPECT_EQ(r.status, 3) << file;
    EXPECT_NE(r.err.find("Can't open registry file\n"), std::string::npos) << file;
    EXPECT_EQ(r.out, "");
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"a.reg", "-M", "x"}}) {
    const ToolRun r = RunTool("yprts", args, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "usage: yprts <registry file> [-M]\n");
  }
}

}  // namespace
}  // namespace tools::test

// propquery run as a user would, on a properties file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_tool.h"

namespace tools::test {
namespace {

const char kFile[] = "data/messages.properties";

// Runs propquery in the test's own working directory, so the relative path in kFile is resolved
// from where the test binary is started.
ToolRun Query(const std::vector<std::string>& args) {
  return RunTool("propquery", args, std::filesystem::current_path());
}

TEST(Propquery, ValuesWithContinuationsEscapesAndPlaceholders) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The values follow the parser: a line ending in three backslashes (an odd count) is cut at the
  // last one and joined to the next line, while two backslashes end the value. With the arguments
  // "{1}" and "x", the first pass turns "Hello {0}, you have {1} jobs" into "Hello {1}, you have
  // {1} jobs", and the second pass replaces both {1}.
  const std::vector<Case> cases = {
      {{"title", kFile, "7"}, "Print  job 7\n"},
      {{"title", kFile}, "Print  job {0}\n"},
      {{"greeting", kFile, "Ann", "3"}, "Hello Ann, you have 3 jobs\n"},
      {{"greeting", kFile, "Ann"}, "Hello Ann, you have {1} jobs\n"},
      // an argument is inserted as it is, never searched again
      {{"greeting", kFile, "{0}", "{0}"}, "Hello {0}, you have {0} jobs\n"},
      // ... but a later placeholder that an argument brought in is replaced
      {{"greeting", kFile, "{1}", "x"}, "Hello x, you have x jobs\n"},
      {{"two", kFile}, "ends in two \\\\\n"},
      {{"three", kFile}, "ends in three \\\\more\n"},
      {{"ab", kFile}, "longer key\n"},
      {{"indented", kFile}, "value with blanks inside and after   \n"},
      {{"lines", kFile}, "first\nsecond\n"},
      {{"escaped", kFile}, "a\\tb\n"},
  };
  // Every case must exit 0 with an empty standard error; the key is streamed into each failure so
  // the cases can be told apart.
  for (const Case& c : cases) {
    const ToolRun r = Query(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "") << c.args[0];
  }
}

TEST(Propquery, LookupFailuresAreMessagesWithStatusZero) {
  const std::string in = std::string(" in file: ") + kFile + "\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // For key "a", a line beginning "ab" is skipped because 'b' continues the word, but "a.b"
  // matches because '.' is not a name character, and what is left, ".b", does not begin with '='.
  const std::vector<Case> cases = {
      {{"nokey", kFile}, "Key: nokey not found" + in},
      {{"a", kFile}, "Missing required '=' for key: a" + in},  // a.b, not ab
      {{"empty", kFile}, "Missing right hand side for key: empty" + in},
      {{"open", kFile, "x"}, "Key: open not terminated" + in},
      {{"title", "data/absent.properties"}, "Unable to open file: data/absent.properties\n"},
  };
  for (const Case& c : cases) {
    const ToolRun r = Query(c.args);
    // A failed lookup still exits 0; its message goes only to standard error.
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
}

TEST(Propquery, LongLinesKeysAndResultsAreWhole) {
  ScratchDir dir;
  const std::string key(5000, 'k');
  const std::string head(6000, 'v');
  const std::string tail(3000, 't');
  // The long line ends in one backslash, so the value is head plus "{0} " followed by the next
  // line with its leading blanks trimmed. Substitution then gives head, the argument, a blank and
  // tail.
  dir.Write("long.properties", "short = x\n" + key + " = " + head + "{0} \\\n  " + tail + "\n");
  const std::string argument(4000, 'a');
  const ToolRun r = RunTool("propquery", {key, "long.properties", argument}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, head + argument + " " + tail + "\n");
  const ToolRun missing = RunTool("propquery", {key + "z", "long.properties"}, dir.path());
  EXPECT_EQ(missing.err, "Key: " + key + "z not found in file: long.properties\n");
}

TEST(Propquery, UsageWithoutAFile) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"title"}}) {
    const ToolRun r = Query(args);
    // The tool returns -1, which is seen as status 255, and it prints argv[0], the full tool path.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "Usage: " + ToolPath("propquery") + " key fileName {arguments}\n");
  }
}

}  // namespace
}  // namespace tools::test

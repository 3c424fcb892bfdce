/*
 * Tests of the system object: variable expansion with Eval in plain, buffer and shell modes,
 * command-line splitting with ArgList, and the variable table's link to the process environment.
 * They also cover finding the program from argv[0], the running executable or PATH. A copied probe
 * program is run in a scratch directory to check the program, registry and work directories an
 * installed program reports. Every test reaches the object through YSys::getInstance(), so tests
 * clear the error number before checking it.
 */
#include "foundation/ysys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/yunixsys.h"
#include "test_files.h"

using namespace foundation;
using foundation_test::TempDir;
using foundation_test::WriteFile;

namespace {

// Values a file name or a job variable may hold that a shell or a word split would
// otherwise take apart or act on.
const char* const kHostile[] = {
    "a b",         "two  blanks\tand tab",
    "it's",        "'",
    "\"quoted\"",  "$(echo run)",
    "`echo run`",  "a;echo run",
    "a|b&c",       "50%",
    "%FILENAME%",  "line1\nline2",
    "back\\slash", "*",
    "-n",          "$HOME",
    "a'b'\\''c",   "",
    "$(touch PWNED)", "`touch PWNED`",
    "x;touch PWNED;'\"",
};

// Output and status of a shell command line.
std::string Shell(const std::string& line) {
  std::string out;
  // popen runs the line with /bin/sh and all output is collected. A nonzero exit status fails the
  // running test, but the output is still returned.
  if (FILE* pipe = popen(line.c_str(), "r")) {
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << line;
  }
  return out;
}

// Copies a null-terminated argument vector into strings; a null vector gives an empty list.
std::vector<std::string> Args(char** argv) {
  std::vector<std::string> out;
  for (; argv && *argv; ++argv) out.emplace_back(*argv);
  return out;
}

class Sys : public ::testing::Test {
protected:
  YSys& sys_ = *YSys::getInstance();
};

}  // namespace

TEST_F(Sys, EvalReplacesNamesAndSeparators) {
  sys_.SetEnv("FILENAME", "/data/a.tif");
  sys_.SetEnv("EMPTY", "");
  sys_.SetEnv("NESTED", "%FILENAME%\\x");
  sys_.SetEnv("A/B", "slashed");
  // The table shows the expansion rules. %NAME% becomes the value, and names are case-sensitive.
  // An unset or empty name gives nothing, and a '%' left without a partner is dropped. A backslash
  // becomes '/', even inside a name, so %A\B% finds "A/B". A value is not expanded again, so
  // NESTED keeps its own %FILENAME% and backslash.
  struct Case {
    const char* src;
    const char* out;
  } cases[] = {
      {"%FILENAME%.par", "/data/a.tif.par"},
      {"50%", "50"},
      {"%UNSET%x", "x"},
      {"a\\b", "a/b"},
      {"%%", ""},
      {"x%EMPTY%y", "xy"},
      {"%NESTED%", "%FILENAME%\\x"},
      {"%A\\B%", "slashed"},
      {"%filename%", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Starting from "stale" shows that Eval replaces the output instead of appending to it.
    std::string out = "stale";
    sys_.Eval(c.src, out);
    EXPECT_EQ(out, c.out) << c.src;
  }
  std::string out = "stale";
  sys_.Eval(nullptr, out);
  EXPECT_EQ(out, "");
  EXPECT_EQ(sys_.Errnum(), 0);
}

TEST_F(Sys, EvalHandlesResultsOfAnyLength) {
  // Each reference yields 5000 characters, so the result is 10001 characters long.
  const std::string big(5000, 'x');
  sys_.SetEnv("BIG", big.c_str());
  std::string out;
  sys_.Eval("%BIG%/%BIG%", out);
  EXPECT_EQ(out, big + "/" + big);
}

TEST_F(Sys, EvalIntoABufferRefusesWhatDoesNotFit) {
  sys_.SetEnv("NAME", "abc");
  std::array<char, 5> buf{'s', 't', 'a', 'l', 'e'};
  sys_.Clear();
  // "abcde" needs 6 bytes with its terminator and the buffer holds 5. Eval therefore stores 1003
  // and leaves an empty string.
  sys_.Eval("%NAME%de", std::span<char>(buf));
  EXPECT_EQ(sys_.Errnum(), 1003);
  EXPECT_STREQ(buf.data(), "");

  sys_.Clear();
  // "abcd" plus its terminator fills the 5 bytes exactly.
  sys_.Eval("%NAME%d", std::span<char>(buf));
  EXPECT_EQ(sys_.Errnum(), 0);
  EXPECT_STREQ(buf.data(), "abcd");

  // A zero-length buffer is refused even for a one-character result.
  sys_.Eval("x", std::span<char>(static_cast<char*>(nullptr), 0));
  EXPECT_EQ(sys_.Errnum(), 1003);
  // Clearing here keeps the 1003 from showing up in later tests.
  sys_.Clear();
}

TEST_F(Sys, ShellModeKeepsEveryValueExactlyItselfWhereverTheTemplateQuotes) {
  // Each template, and the words the shell must make of it with the value v.
  struct Case {
    const char* tmpl;
    // Builds the expected output for one value: each shell word as one bracketed pair.
    std::string (*words)(const std::string& v);
  } cases[] = {
      {"@%V%@/x%V%y", [](const std::string& v) { return "[@" + v + "@/x" + v + "y]"; }},
      {"'%V%'", [](const std::string& v) { return "[" + v + "]"; }},
      // A bare reference to an empty value is no word at all.
      {"'pre %V% post' %V%",
       [](const std::string& v) { return "[pre " + v + " post]" + (v.empty() ? "" : "[" + v + "]"); }},
      {"a'%V%'b'%V%'", [](const std::string& v) { return "[a" + v + "b" + v + "]"; }},
      {"\"%V%\" \"x %V% y\"", [](const std::string& v) { return "[" + v + "][x " + v + " y]"; }},
      {"'\"'%V%\"'\"", [](const std::string& v) { return "[\"" + v + "']"; }},
  };
  // One shell runs every line: each prints its arguments in brackets, one pair per shell
  // word, and then a separator byte that no value holds.
  TempDir dir;
  // The script first enters the scratch directory, so any file a value manages to create lands
  // where the final check looks.
  std::string script = "cd " + dir.Path();
  std::vector<std::string> lines, expected;
  for (const Case& c : cases) {
    for (const char* value : kHostile) {
      sys_.SetEnv("V", value);
      std::string line;
      sys_.Eval(c.tmpl, line, YSys::EvalMode::Shell);
      // printf repeats its '[%s]' format once for each argument, so the output shows how many
      // words the shell made. The \001 byte ends each line's output.
      script += "\nprintf '[%s]' " + line + "; printf '\\001'";
      lines.push_back(line);
      expected.push_back(c.words(value));
    }
  }
  const std::string out = Shell(script);
  std::vector<std::string> words;
  // Splits the combined output at the \001 bytes, one piece per generated line.
  for (std::size_t pos = 0, end; (end = out.find('\001', pos)) != std::string::npos; pos = end + 1)
    words.push_back(out.substr(pos, end - pos));
  // ASSERT stops the test if the counts differ, so the loop below indexes only existing words.
  ASSERT_EQ(words.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(words[i], expected[i]) << lines[i];
  // No value may have run as a command.
  EXPECT_FALSE(std::filesystem::exists(dir.File("PWNED")));
}

TEST_F(Sys, ArgListSplitsAtBlanksAndTabs) {
  // Without expansion, only blanks and tabs split, and backslashes and %X% stay as written. Blank
  // or null input gives a vector holding only its terminating null.
  EXPECT_EQ(Args(sys_.ArgList("  raster   a.par\t-s ", false)),
            (std::vector<std::string>{"raster", "a.par", "-s"}));
  EXPECT_EQ(Args(sys_.ArgList("raster test", false)), (std::vector<std::string>{"raster", "test"}));
  EXPECT_EQ(Args(sys_.ArgList("a\\b %X%", false)), (std::vector<std::string>{"a\\b", "%X%"}));
  char** empty = sys_.ArgList(" \t ", false);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], nullptr);
  EXPECT_EQ(sys_.ArgList(nullptr, false)[0], nullptr);
}

TEST_F(Sys, ArgListExpandsEachWordIntoExactlyOneArgument) {
  for (const char* value : kHostile) {
    sys_.SetEnv("FILE", value);
    const std::string v = value;
    // A word that expands to nothing is no argument at all.
    std::vector<std::string> expected{"bin/viewer", v, "--in=" + v + ".par", "-s"};
    // A value that expands to nothing removes its whole word, so that argument disappears.
    if (v.empty()) expected.erase(expected.begin() + 1);
    // The unset prefix vanishes and the backslash in "bin\viewer" becomes '/'. Each %FILE% stays
    // inside a single argument, whatever blanks or quotes it holds.
    EXPECT_EQ(Args(sys_.ArgList("%YDN_T_UNSET%bin\\viewer  %FILE% --in=%FILE%.par -s", true)),
              expected)
        << value;
  }
  sys_.SetEnv("FILENAME", "/data/a.tif");
  sys_.SetEnv("EMPTY", "");
  // Words that expand to nothing are dropped, including "%EMPTY%%%", because %% also expands to
  // nothing.
  EXPECT_EQ(Args(sys_.ArgList("viewer %FILENAME% %EMPTY% %YDN_T_UNSET% %EMPTY%%% -x", true)),
            (std::vector<std::string>{"viewer", "/data/a.tif", "-x"}));
  EXPECT_EQ(Args(sys_.ArgList("%EMPTY%", true)), std::vector<std::string>{});
}

TEST_F(Sys, ArgListRefusesMoreThan255Words) {
  std::string line;
  // 255 words, each followed by a blank, which ArgList skips.
  for (int i = 0; i < 255; ++i) line += "w" + std::to_string(i) + " ";
  char** argv = sys_.ArgList(line.c_str(), false);
  ASSERT_NE(argv, nullptr);
  EXPECT_STREQ(argv[254], "w254");
  EXPECT_EQ(argv[255], nullptr);
  // Words are counted after expansion: one that expands to nothing does not count.
  sys_.SetEnv("EMPTY", "");
  // The extra %EMPTY% word expands to nothing and is not counted, so the list still fits.
  argv = sys_.ArgList((line + "%EMPTY%").c_str(), true);
  ASSERT_NE(argv, nullptr);
  EXPECT_EQ(argv[255], nullptr);

  // A 256th real word makes ArgList return null, write the line to stderr and store 1003.
  line += "w255";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(sys_.ArgList(line.c_str(), true), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "arglist overflow, arglist=" + line + "\n");
  EXPECT_EQ(sys_.Errnum(), 1003);
  sys_.Clear();
}

TEST_F(Sys, VariablesAndTheEnvironment) {
  std::string out = "stale";
  // An unknown name yields an empty value and no error.
  sys_.GetEnv("YDN_T_NEVER", out);
  EXPECT_EQ(out, "");
  EXPECT_EQ(sys_.Errnum(), 0);

  unsetenv("YDN_T_EXPORTED");
  sys_.SetEnv("YDN_T_EXPORTED", "a b=c");
  // SetEnv changes only the object's table; the process environment sees the value only after
  // Export.
  EXPECT_EQ(std::getenv("YDN_T_EXPORTED"), nullptr);
  sys_.Export("YDN_T_EXPORTED");
  EXPECT_STREQ(std::getenv("YDN_T_EXPORTED"), "a b=c");

  setenv("YDN_T_IMPORTED", "from outside", 1);
  sys_.Import("YDN_T_IMPORTED");
  sys_.GetEnv("YDN_T_IMPORTED", out);
  EXPECT_EQ(out, "from outside");
  unsetenv("YDN_T_ABSENT");
  sys_.SetEnv("YDN_T_ABSENT", "old");
  // Importing a name missing from the environment empties the table's value "old".
  sys_.Import("YDN_T_ABSENT");
  sys_.GetEnv("YDN_T_ABSENT", out);
  EXPECT_EQ(out, "");
}

// The table shows the search order. An argv[0] containing '/' gives its own directory, relative or
// absolute, ahead of the running executable. A bare name uses the executable's directory, and
// failing that the first PATH entry that holds the file. Empty PATH entries and null or empty
// names find nothing. Every result found ends in '/'.
TEST(Location, FoundFromArgvTheExecutableOrPath) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("bin"));
  WriteFile(dir.File("bin/ydn-t-prog"), "");
  const std::string bin = dir.File("bin/");
  const std::string path = "/nonexistent::" + dir.File("bin");
  struct Case {
    const char* argv0;
    std::string self;
    std::string path;
    std::string location;
  } cases[] = {
      {"/opt/suite/bin/ydesk", "/elsewhere/ydesk", path, "/opt/suite/bin/"},
      {"bin/ydesk", "", path, "bin/"},
      {"ydesk", "/opt/suite/bin/ydesk", path, "/opt/suite/bin/"},
      {"ydn-t-prog", "", path, bin},
      {"ydn-t-prog", "", "/usr/bin:" + bin, bin},
      {"ydn-t-prog", "", "/nonexistent:" + dir.Path(), ""},
      {"ydn-t-prog", "", ":", ""},
      {nullptr, "", path, ""},
      {"", "", path, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindLocation(c.argv0, c.self, c.path.c_str()), c.location) << c.argv0;
  // A null PATH finds nothing.
  EXPECT_EQ(FindLocation("ydn-t-prog", "", nullptr), "");
}

TEST(Location, MadeAbsoluteUnlessKeptAsFound) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("bin"));
  std::filesystem::create_directory_symlink(dir.File("bin"), dir.File("link"));
  const std::string real = std::filesystem::canonical(dir.File("bin")).string();
  const std::string prog = dir.File("link/ydesk");
  // With resolving, the symlink is followed and the canonical directory comes back without a
  // trailing '/'. Without it, the directory is kept as found, with its '/'.
  EXPECT_EQ(ProgramLocation(prog.c_str(), "", nullptr, true), real);
  EXPECT_EQ(ProgramLocation(prog.c_str(), "", nullptr, false), dir.File("link/"));
  // A directory that does not exist cannot be resolved and comes back as found.
  EXPECT_EQ(ProgramLocation("/nonexistent/dir/ydesk", "", nullptr, true), "/nonexistent/dir/");
}

// The program directory, registry file and work directory of a program installed in a
// fresh directory and started as a user would.
class Installed : public ::testing::Test {
protected:
  // The probe of one build of the library, installed as bin/<program>.
  explicit Installed(const char* probe = "ysys_probe", const char* program = "ydesk")
      : probe_(probe), program_(program) {}

  // Needs YDN_BUILD_DIR to locate the built probe, which is copied to bin/<program> and made
  // owner-executable. real_ is the canonical scratch path, since the probe reports resolved
  // directories.
  void SetUp() override {
    const char* build = std::getenv("YDN_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::filesystem::create_directory(dir_.File("bin"));
    std::filesystem::copy_file(std::string(build) + "/foundation/tests/" + probe_,
                               dir_.File("bin/" + program_));
    std::filesystem::permissions(dir_.File("bin/" + program_), std::filesystem::perms::owner_all);
    real_ = std::filesystem::canonical(dir_.Path()).string();
  }

  // Runs from the scratch directory with bin first on PATH; stderr is merged so registry errors
  // appear in the compared text.
  std::string Run(const std::string& how) {
    return Shell("cd " + dir_.Path() + " && PATH=" + dir_.File("bin") + ":/usr/bin:/bin " + how +
                 " 2>&1");
  }

  // Line order matches the probe's output. SysDir and YDNPRG both hold the program directory, and
  // TmpDir and YDNWRK both hold the work directory.
  static std::string Expected(const std::string& prg, const std::string& file,
                              const std::string& work) {
    return "SysDir=" + prg + "\nSysFile=" + file + "\nTmpDir=" + work + "\nYDNPRG=" + prg +
           "\nYDNWRK=" + work + "\n";
  }

  std::string Expected(const std::string& work) const {
    // The registry file is ydesk.reg beside the resolved program directory.
    return Expected(real_ + "/bin/", real_ + "/bin/ydesk.reg", work);
  }

  TempDir dir_;
  std::string real_;

private:
  std::string probe_;
  std::string program_;
};

TEST_F(Installed, WorkDirectoryFromTheRegistry) {
  // Starting the program by PATH, by relative path or by absolute path gives the same resolved
  // directories. The registry's work directory gets a trailing '/'.
  WriteFile(dir_.File("bin/ydesk.reg"), "WorkingDir { Name = \"/var/tmp/spool\"; }\n");
  const std::string expected = Expected("/var/tmp/spool/");
  EXPECT_EQ(Run("ydesk"), expected);
  EXPECT_EQ(Run("bin/ydesk"), expected);
  EXPECT_EQ(Run(dir_.File("bin/ydesk")), expected);
}

// An empty name would make the root directory the work directory.
TEST_F(Installed, DefaultWorkDirectoryBesideTheProgramDirectory) {
  // Without a registry the work directory is ../temp/ next to the program directory.
  EXPECT_EQ(Run("ydesk"), Expected(real_ + "/bin/../temp/"));
  WriteFile(dir_.File("bin/ydesk.reg"), "WorkingDir { Name = \"\"; }\n");
  EXPECT_EQ(Run("ydesk"), Expected(real_ + "/bin/../temp/"));
}

TEST_F(Installed, RegistryWithASyntaxErrorFallsBackToTheDefault) {
  // The unquoted value is a syntax error. The parse message comes first, then the default
  // directories.
  WriteFile(dir_.File("bin/ydesk.reg"), "WorkingDir { Name = /var/tmp; }\n");
  EXPECT_EQ(Run("ydesk"),
            real_ + "/bin/ydesk.reg:0: parse error\n" + Expected(real_ + "/bin/../temp/"));
}

// The viewer's build keeps the location as found, with its '/', and adds another.
class InstalledViewer : public Installed {
protected:
  InstalledViewer() : Installed("ysys_probe_viewer", "yviewer") {}
};

TEST_F(InstalledViewer, DirectoriesKeepTheLocationAsFound) {
  const std::string abs = dir_.File("bin/");
  const std::string real = real_ + "/bin/";
  struct Case {
    std::string how;
    std::string prg;
  } cases[] = {
      {"bin/yviewer", "bin/"},
      {abs + "yviewer", abs},
      {"yviewer", real},  // found as the running executable
  };
  for (const Case& c : cases) {
    // The registry is removed each round so that the first run sees the default work directory.
    std::filesystem::remove(dir_.File("bin/ydesk.reg"));
    // prg already ends in '/', so the registry path holds a double slash.
    EXPECT_EQ(Run(c.how), Expected(c.prg, c.prg + "/ydesk.reg", c.prg + "/../temp/")) << c.how;
    WriteFile(dir_.File("bin/ydesk.reg"), "WorkingDir { Name = \"/var/tmp/spool\"; }\n");
    EXPECT_EQ(Run(c.how), Expected(c.prg, c.prg + "/ydesk.reg", "/var/tmp/spool/")) << c.how;
  }
}

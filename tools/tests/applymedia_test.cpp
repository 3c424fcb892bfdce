// applymedia run as a user would, on print jobs from the raster program, Ghostscript and
// GNU plotutils and on small hand-made jobs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tests/temp_name_cases.h"
#include "run_tool.h"

namespace tools::test {
namespace {

namespace fs = std::filesystem;

const std::string kReset = "\x1b" "E";
const std::string kUel = "\x1b%-12345X";

std::string Media(const std::string& code) {
  return "\x1b&l" + code + "A" + "\x1b&l72Z" + "\x1b&l0E";
}

class Applymedia : public testing::Test {
protected:
  // Copies a fixture into the scratch directory as job.pcl.
  std::string Job(const std::string& fixture) {
    const std::string bytes = ReadFile("data/" + fixture);
    EXPECT_FALSE(bytes.empty()) << fixture;
    dir_.Write("job.pcl", bytes);
    return bytes;
  }
  ToolRun Run(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) {
    return RunTool("applymedia", args, dir_.path(), fileSizeLimit);
  }
  std::string Message(const std::string& text) {
    return ToolPath("applymedia") + ": " + text + "\n";
  }
  ScratchDir dir_;
};

TEST_F(Applymedia, InsertsAfterTheResetThatFollowsThePjlHeader) {
  struct Case {
    std::string fixture;
    std::string headerEnd;  // the last PJL line and the reset
  };
  const std::vector<Case> cases = {
      {"line-ljet4pjl.pcl", "@PJL ENTER LANGUAGE = PCL\r\n" + kReset},  // Ghostscript
      {"engine.rtl", "@PJL ENTER LANGUAGE=HPGL2\r\n" + kReset},        // the raster program
  };
  for (const Case& c : cases) {
    const std::string original = Job(c.fixture);
    ASSERT_EQ(original.rfind(kUel + "@PJL", 0), 0u) << c.fixture;
    const std::size_t at = original.find(c.headerEnd);
    ASSERT_NE(at, std::string::npos) << c.fixture;
    const std::string header = original.substr(0, at + c.headerEnd.size());
    ASSERT_EQ(header.find(kReset), header.size() - 2) << c.fixture;
    fs::permissions(dir_.path() / "job.pcl", fs::perms(0640));

    const ToolRun r = Run({"job.pcl", "2"});
    EXPECT_EQ(r.status, 0) << c.fixture;
    EXPECT_EQ(r.err, "") << c.fixture;
    EXPECT_EQ(dir_.Read("job.pcl"), header + Media("2") + original.substr(header.size()));
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"job.pcl"});
    struct stat st {};
    ASSERT_EQ(stat((dir_.path() / "job.pcl").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << c.fixture;
  }
}

TEST_F(Applymedia, OnlyTheFirstResetGetsTheCommandsAndTheCodeIsTakenAsGiven) {
  for (const std::string code : {"26", "A0", "%s%n%x"}) {
    const std::string original = Job("line-ljet4.pcl");
    ASSERT_EQ(original.substr(0, 2), kReset);
    ASSERT_EQ(original.substr(original.size() - 2), kReset);  // the end-of-job reset
    const ToolRun r = Run({"job.pcl", code});
    EXPECT_EQ(r.status, 0) << code;
    EXPECT_EQ(dir_.Read("job.pcl"), kReset + Media(code) + original.substr(2)) << code;
  }
}

TEST_F(Applymedia, PlotutilsJobs) {
  // graph -T pcl writes HP-GL/2 without a reset: nothing to patch.
  const std::string bare = Job("graph.pcl");
  const ToolRun none = Run({"job.pcl", "2"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, Message("reset sequence not found - job.pcl unchanged"));
  EXPECT_EQ(dir_.Read("job.pcl"), bare);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"job.pcl"});

  // The same plot wrapped by a print filter: the reset before the plot is the one.
  const std::string wrapped = Job("graph-pjl.pcl");
  const std::size_t at = wrapped.find(kReset) + 2;
  ASSERT_EQ(wrapped.substr(at, bare.size()), bare);
  EXPECT_EQ(Run({"job.pcl", "3"}).status, 0);
  EXPECT_EQ(dir_.Read("job.pcl"), wrapped.substr(0, at) + Media("3") + wrapped.substr(at));
}

TEST_F(Applymedia, ResetMatchingOfHandMadeJobs) {
  const std::string filler(64 * 1024 - 1, 'x');
  struct Case {
    std::string job;
    std::string patched;  // empty: not found
  };
  const std::vector<Case> cases = {
      {"\x1b\x1b" "E..", ""},  // the second ESC is not compared again
      {"\x1b\x1b" "E\x1b" "E..", "\x1b\x1b" "E\x1b" "E" + Media("2") + ".."},
      {"E\x1b" "E", "E\x1b" "E" + Media("2")},
      {"", ""},
      {filler + kReset + "tail", filler + kReset + Media("2") + "tail"},  // across reads
  };
  for (const Case& c : cases) {
    dir_.Write("job.pcl", c.job);
    const ToolRun r = Run({"job.pcl", "2"});
    EXPECT_EQ(r.status, c.patched.empty() ? 1 : 0) << c.job.size();
    EXPECT_EQ(dir_.Read("job.pcl"), c.patched.empty() ? c.job : c.patched) << c.job.size();
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"job.pcl"});
  }
}

// The names of a directory's entries.
std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  return names;
}

// Jobs of every name length, up to the name limit and at paths a few bytes short of
// PATH_MAX: each is patched through a temporary beside it, which is gone afterwards.
TEST_F(Applymedia, JobsOfEveryNameAndPathLength) {
  const std::string original = Job("engine.rtl");
  const std::size_t at = original.find(kReset) + kReset.size();
  for (const common::test::TempNameCase& c : common::test::TempNameCases(dir_.path())) {
    SCOPED_TRACE(c.Path().size());
    dir_.Write(c.Path(), original);
    const ToolRun r = Run({c.Path(), "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir_.Read(c.Path()), original.substr(0, at) + Media("2") + original.substr(at));
    EXPECT_EQ(NamesIn(c.dir), std::vector<std::string>{c.name});
    fs::remove(c.Path());
  }
}

// A full disk (no write past 16 KB succeeds) leaves the job as it was. The message names the
// temporary, named after the job.
TEST_F(Applymedia, AFailedWriteLeavesTheJobAsItWas) {
  const std::string original = Job("line-ljet4pjl.pcl") + std::string(64 * 1024, '\0');
  fs::remove(dir_.path() / "job.pcl");
  for (const common::test::TempNameCase& c : common::test::TempNameCases(dir_.path())) {
    SCOPED_TRACE(c.Path().size());
    dir_.Write(c.Path(), original);
    const ToolRun r = Run({c.Path(), "2"}, 16 * 1024);
    EXPECT_EQ(r.status, 1);
    const std::string start = ToolPath("applymedia") + ": error writing " + c.dir + "/";
    const std::string end = " - File too large\n";
    ASSERT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    ASSERT_GE(r.err.size(), start.size() + end.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - end.size()), end) << r.err;
    EXPECT_TRUE(common::test::IsTempOf(
        r.err.substr(start.size(), r.err.size() - start.size() - end.size()), c));
    EXPECT_EQ(dir_.Read(c.Path()), original);
    EXPECT_EQ(NamesIn(c.dir), std::vector<std::string>{c.name});
    fs::remove(c.Path());
  }
}

TEST_F(Applymedia, JobsThatCannotBeReadAreLeftAlone) {
  const ToolRun missing = Run({"absent.pcl", "2"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, Message("error opening absent.pcl for read - No such file or directory"));

  fs::create_directory(dir_.path() / "job.pcl");
  const ToolRun directory = Run({"job.pcl", "2"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.err, Message("error reading job.pcl - Is a directory"));
  EXPECT_TRUE(fs::is_directory(dir_.path() / "job.pcl"));

  const ToolRun nodir = Run({"nodir/job.pcl", "2"});
  EXPECT_EQ(nodir.status, 1);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"job.pcl"});
}

TEST_F(Applymedia, Usage) {
  dir_.Write("job.pcl", kReset);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"job.pcl"},
        std::vector<std::string>{"job.pcl", "2", "3"}}) {
    const ToolRun r = Run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "usage: " + ToolPath("applymedia") + ": <rtl file> <paper size code>\n");
  }
  EXPECT_EQ(dir_.Read("job.pcl"), kReset);
}

}  // namespace
}  // namespace tools::test

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/tests/temp_name_cases.h"
#include "foundation/yfile.h"
#include "test_files.h"

using namespace foundation;
using namespace foundation_test;

namespace {

std::size_t FilesIn(const std::string& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// A file holding "old\n" with the given mode.
std::string OldFile(const TempDir& dir, const std::string& name, mode_t mode) {
  const std::string file = dir.File(name);
  WriteFile(file, "old\n");
  ::chmod(file.c_str(), mode);
  return file;
}

}  // namespace

TEST(YLineReader, LinesLimitsAndTheUnterminatedEnd) {
  TempDir dir;
  const std::string file = dir.File("lines");
  WriteFile(file, "abc\n\n12345\n1234\ntail");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "r"), &std::fclose);
  ASSERT_TRUE(in);
  YLineReader reader(in.get(), 4);
  std::string line;
  std::vector<std::pair<YLineReader::Result, std::string>> got;
  for (YLineReader::Result r; (r = reader.Next(line)) != YLineReader::End;) got.emplace_back(r, line);
  const std::vector<std::pair<YLineReader::Result, std::string>> want = {
      {YLineReader::Line, "abc"}, {YLineReader::Line, ""}, {YLineReader::TooLong, "1234"},
      {YLineReader::Line, "1234"}};
  EXPECT_EQ(got, want);
}

// An existing file keeps its mode, a new one takes 0666 less the umask; the text appears
// only at the commit and no temporary stays behind.
TEST(YFileReplace, ExistingFileKeepsItsModeAndNewFileTakesTheUmask) {
  TempDir dir;
  Umask mask(002);
  const std::string file = OldFile(dir, "target", 0600);
  YFileReplace out(file.c_str());
  ASSERT_TRUE(out.Ok());
  out.Put("new ");
  out.Put("text\n");
  EXPECT_EQ(ReadFile(file), "old\n");  // untouched until the commit
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(ReadFile(file), "new text\n");
  EXPECT_EQ(Mode(file), 0600u);

  const std::string fresh = dir.File("fresh");
  YFileReplace created(fresh.c_str());
  created.Put("x");
  ASSERT_TRUE(created.Commit());
  EXPECT_EQ(ReadFile(fresh), "x");
  EXPECT_EQ(Mode(fresh), 0664u);
  EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

// The link stays; the file it names is replaced in its own directory and keeps its mode.
TEST(YFileReplace, SymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  TempDir dir;
  Umask mask(002);
  const std::string real = OldFile(dir, "real", 0640);
  std::filesystem::create_directory(dir.File("sub"));
  const std::string link = dir.File("sub/link");
  std::filesystem::create_symlink("../real", link);
  YFileReplace out(link.c_str());
  out.Put("new\n");
  ASSERT_TRUE(out.Commit());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "../real");
  EXPECT_EQ(ReadFile(real), "new\n");
  EXPECT_EQ(Mode(real), 0640u);
  EXPECT_EQ(FilesIn(dir.Path()), 2u);
  EXPECT_EQ(FilesIn(dir.File("sub")), 1u);
}

// A pipe, like a terminal, is written where it is: renaming over it would lose the reader.
TEST(YFileReplace, PipeIsWrittenInPlace) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    YFileReplace out(fifo.c_str());
    ASSERT_TRUE(out.Ok());
    out.Put("through the pipe\n");
    EXPECT_TRUE(out.Commit());
  }
  char buffer[64] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe\n");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

// Replacing the path itself: whatever was planted there is swapped out, never written
// through, and the new file takes 0666 less the umask whatever the old one had.
TEST(YFileReplace, ReplacingThePathSwapsOutWhatWasPlanted) {
  TempDir dir;
  Umask mask(022);
  const std::string victim = OldFile(dir, "victim", 0600);
  const std::string link = dir.File("link");
  std::filesystem::create_symlink(victim, link);
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string old = OldFile(dir, "old", 0600);
  for (const std::string& path : {link, fifo, old}) {
    SCOPED_TRACE(path);
    YFileReplace out(path.c_str(), YFileReplace::Links::Replace);
    ASSERT_TRUE(out.Ok());
    out.Put("mine\n");
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(ReadFile(path), "mine\n");
    EXPECT_EQ(Mode(path), 0644u);
  }
  EXPECT_EQ(ReadFile(victim), "old\n");
  EXPECT_EQ(Mode(victim), 0600u);
  EXPECT_EQ(FilesIn(dir.Path()), 4u);
}

TEST(YFileReplace, UncommittedLeavesTheOriginal) {
  TempDir dir;
  const std::string file = dir.File("target");
  WriteFile(file, "old\n");
  {
    YFileReplace out(file.c_str());
    out.Put("half");
  }
  EXPECT_EQ(ReadFile(file), "old\n");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);

  YFileReplace nowhere(dir.File("no/dir/file").c_str());
  EXPECT_FALSE(nowhere.Ok());
  EXPECT_FALSE(nowhere.Commit());
}

// Every name is replaced through a temporary named after it, and no temporary stays: names up
// to the limit, and paths a few bytes short of PATH_MAX.
TEST(YFileReplace, NamesOfEveryLength) {
  TempDir dir;
  for (const common::test::TempNameCase& c : common::test::TempNameCases(dir.Path())) {
    SCOPED_TRACE(c.Path().size());
    const std::string file = c.Path();
    WriteFile(file, "old\n");
    YFileReplace out(file.c_str());
    ASSERT_TRUE(out.Ok());
    std::vector<std::string> temps;
    for (const auto& entry : std::filesystem::directory_iterator(c.dir))
      if (entry.path().filename() != c.name) temps.push_back(entry.path().filename());
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_TRUE(common::test::IsTempOf(temps[0], c));
    out.Put("new\n");
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(file), "new\n");
    EXPECT_EQ(FilesIn(c.dir), 1u);
    std::filesystem::remove(file);
  }
}

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

TEST(YFileReplace, ReplacesWithModeFromUmask) {
  TempDir dir;
  Umask mask(002);
  const std::string file = dir.File("target");
  WriteFile(file, "old\n");
  ::chmod(file.c_str(), 0600);
  YFileReplace out(file.c_str());
  ASSERT_TRUE(out.Ok());
  out.Put("new ");
  out.Put("text\n");
  EXPECT_EQ(ReadFile(file), "old\n");  // untouched until the commit
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(ReadFile(file), "new text\n");
  EXPECT_EQ(Mode(file), 0664u);
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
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

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_name.h"
#include "common/tests/temp_name_cases.h"

namespace {

// n copies of "é" (two bytes each).
std::string Accents(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "\xc3\xa9";
  return s;
}

// The patterns CreateTemp tries when the first `refused` tries fail with the error.
std::vector<std::string> Tried(const std::string& path, std::size_t nameMax, int refused,
                               int error = ENAMETOOLONG) {
  std::vector<std::string> tried;
  std::string name;
  const int made = common::CreateTemp(path, name, nameMax, [&](std::string& pattern) {
    tried.push_back(pattern);
    if (static_cast<int>(tried.size()) <= refused) {
      errno = error;
      return -1;
    }
    return 7;
  });
  EXPECT_EQ(made, static_cast<int>(tried.size()) > refused ? 7 : -1);
  EXPECT_EQ(name, tried.back());
  return tried;
}

TEST(CreateTemp, WholeNameCutToTheLimitThenSevenBytesShorter) {
  struct Case {
    std::string path;
    std::size_t nameMax;
    int refused;  // tries that fail with ENAMETOOLONG
    std::vector<std::string> want;
  };
  const std::string n248(248, 'n');
  const std::vector<Case> cases = {
      {"ydesk.reg", 255, 0, {"ydesk.reg.XXXXXX"}},
      {"/d/a", 255, 0, {"/d/a.XXXXXX"}},
      {"/d/" + n248, 255, 0, {"/d/" + n248 + ".XXXXXX"}},  // fits exactly
      {"/d/" + std::string(255, 'n'), 255, 0, {"/d/" + n248 + ".XXXXXX"}},
      // The cut would fall after the first byte of the 124th character: it goes whole.
      {"/d\xc3\xa9/x" + Accents(127), 255, 0, {"/d\xc3\xa9/x" + Accents(123) + ".XXXXXX"}},
      // The cut falls between two characters: nothing more goes.
      {"x" + Accents(127), 256, 0, {"x" + Accents(124) + ".XXXXXX"}},
      // Three- and four-byte characters.
      {"\xe2\x82\xac\xe2\x82\xac", 11, 0, {"\xe2\x82\xac.XXXXXX"}},
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 14, 0, {"\xf0\x9f\x98\x80.XXXXXX"}},
      // Too long all the same (the path passes PATH_MAX, or the file system takes shorter
      // names than it says): a temporary no longer than the name.
      {"/d/ydesk.reg", 255, 1, {"/d/ydesk.reg.XXXXXX", "/d/yd.XXXXXX"}},
      {"/d/" + std::string(250, 'n'), 1530, 1,
       {"/d/" + std::string(250, 'n') + ".XXXXXX", "/d/" + std::string(243, 'n') + ".XXXXXX"}},
      {"/d/job.rtl", 255, 1, {"/d/job.rtl.XXXXXX", "/d/.XXXXXX"}},
      {"/d/a", 255, 1, {"/d/a.XXXXXX", "/d/.XXXXXX"}},
      {"x" + Accents(10), 255, 1, {"x" + Accents(10) + ".XXXXXX", "x" + Accents(6) + ".XXXXXX"}},
      // Already cut as short: nothing else to try.
      {std::string(255, 'n'), 255, 1, {std::string(248, 'n') + ".XXXXXX"}},
      // No shorter one either.
      {"/d/ydesk.reg", 255, 2, {"/d/ydesk.reg.XXXXXX", "/d/yd.XXXXXX"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Tried(c.path, c.nameMax, c.refused), c.want);
  }
  // Any other error is the answer.
  EXPECT_EQ(Tried("/d/ydesk.reg", 255, 1, ENOENT), std::vector<std::string>{"/d/ydesk.reg.XXXXXX"});
}

// A private directory for the cases of one test.
class Scratch {
public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "temp-name.XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  return names;
}

// On the file system itself: names at its limit (as it reports it) and paths just short of
// PATH_MAX each get a temporary, named as the shared cases say.
TEST(MakeTemp, EveryCaseInTheDirectory) {
  Scratch scratch;
  for (const common::test::TempNameCase& c : common::test::TempNameCases(scratch.Path())) {
    SCOPED_TRACE(c.Path().size());
    std::string name;
    const int fd = common::MakeTemp(c.Path(), name, O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_EQ(fcntl(fd, F_GETFD), FD_CLOEXEC);
    close(fd);
    EXPECT_EQ(name.rfind(c.dir + "/", 0), 0u);
    EXPECT_TRUE(common::test::IsTempOf(name.substr(c.dir.size() + 1), c));
    ASSERT_EQ(unlink(name.c_str()), 0);
  }
}

// A file system that takes shorter names than it reports (vfat and exfat report 1,530 bytes
// and take 255 UTF-16 units): the name that it refuses gives way to a shorter one.
TEST(MakeTemp, ShorterNamesThanReported) {
  Scratch scratch;
  const long reported = pathconf(scratch.Path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(reported, 7);
  const std::string path = scratch.Path() + "/" + std::string(static_cast<std::size_t>(reported) - 2, 'n');
  std::string name;
  const int fd = common::CreateTemp(path, name, 1530, [](std::string& pattern) {
    return mkostemp(pattern.data(), O_CLOEXEC);
  });
  ASSERT_GE(fd, 0) << std::strerror(errno);
  close(fd);
  EXPECT_EQ(name.size(), path.size());
  EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{name.substr(scratch.Path().size() + 1)});
}

}  // namespace

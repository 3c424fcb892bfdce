#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_name.h"

namespace {

// n copies of "é" (two bytes each).
std::string Accents(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "\xc3\xa9";
  return s;
}

TEST(TempPattern, KeepsTheWholeNameAndCutsOnlyWhatTheLimitNeeds) {
  struct Case {
    std::string path;
    std::size_t nameMax;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"ydesk.reg", 255, "ydesk.reg.XXXXXX"},
      {"/d/a", 255, "/d/a.XXXXXX"},
      {"/d/" + std::string(248, 'n'), 255, "/d/" + std::string(248, 'n') + ".XXXXXX"},  // fits exactly
      {"/d/" + std::string(255, 'n'), 255, "/d/" + std::string(248, 'n') + ".XXXXXX"},
      // The cut would fall after the first byte of the 124th character: it goes whole.
      {"/d\xc3\xa9/x" + Accents(127), 255, "/d\xc3\xa9/x" + Accents(123) + ".XXXXXX"},
      // The cut falls between two characters: nothing more goes.
      {"x" + Accents(127), 256, "x" + Accents(124) + ".XXXXXX"},
      // Three- and four-byte characters.
      {"\xe2\x82\xac\xe2\x82\xac", 11, "\xe2\x82\xac.XXXXXX"},
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 14, "\xf0\x9f\x98\x80.XXXXXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(common::TempPattern(c.path, c.nameMax), c.want);
  }
}

}  // namespace

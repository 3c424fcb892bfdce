/*
 * Unit tests for the path and string helpers. A table checks how YDirname, YBasename and
 * YRootBasename split paths, including the null, empty, root and trailing-slash cases. The other
 * tests fix the null handling of the compare, length, copy, concatenate and duplicate helpers, the
 * order rule of the set search, and zeroed allocation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/ystring.h"

using namespace foundation;

TEST(PathHelpers, TableOfPaths) {
  struct Case {
    const char* path;
    const char* dir;
    const char* base;
    const char* root;
  };
  // The rows show that the base part keeps its leading '/' and that a bare name has "." as its
  // directory. The root form cuts the base at its first '.', so "/c.tar.gz" gives "/c" and
  // "/.profile" leaves "/".
  const Case cases[] = {
      {"file", ".", "file", "file"},
      {"c.tif", ".", "c.tif", "c"},
      {"/usr", "", "/usr", "/usr"},
      {"/", "", "/", "/"},
      {"a/b/c", "a/b", "/c", "/c"},
      {"a/b/c.tar.gz", "a/b", "/c.tar.gz", "/c"},
      {"/usr/x.tif", "/usr", "/x.tif", "/x"},
      {"a/b/", "a/b", "/", "/"},
      {"a//b", "a/", "/b", "/b"},
      {"/.profile", "", "/.profile", "/"},
      {"", ".", "", ""},
      {nullptr, ".", "", ""},
  };
  for (const Case& c : cases) {
    // The null row is labelled "(null)" because a null pointer cannot be streamed as text.
    SCOPED_TRACE(c.path ? c.path : "(null)");
    EXPECT_EQ(YDirname(c.path), c.dir);
    EXPECT_EQ(YBasename(c.path), c.base);
    EXPECT_EQ(YRootBasename(c.path), c.root);
  }
}

TEST(PathHelpers, LongPathsAreWhole) {
  // A 3000-character directory checks that long paths come back whole rather than cut to some
  // fixed length.
  const std::string dir(3000, 'd');
  const std::string path = dir + "/name.ext";
  EXPECT_EQ(YDirname(path.c_str()), dir);
  EXPECT_EQ(YBasename(path.c_str()), "/name.ext");
  EXPECT_EQ(YRootBasename(path.c_str()), "/name");
}

TEST(StringHelpers, Quote) {
  EXPECT_FALSE(YStrQuote("abc123"));
  EXPECT_FALSE(YStrQuote("Z"));
  // Only the plain letter-and-digit strings pass unquoted. Each listed string, even one with an
  // underscore and even the empty string, needs quoting, and so does null.
  for (const char* s : {"stage_1", "a b", "", "x.y", "caf\xc3\xa9", "tab\t"}) EXPECT_TRUE(YStrQuote(s)) << s;
  EXPECT_TRUE(YStrQuote(nullptr));
}

TEST(StringHelpers, NullSafeCompareAndLength) {
  EXPECT_EQ(YStrcmp(nullptr, nullptr), 0);
  EXPECT_EQ(YStrcmp(nullptr, ""), -1);
  EXPECT_EQ(YStrcmp("", nullptr), 1);
  EXPECT_LT(YStrcmp("a", "b"), 0);
  EXPECT_EQ(YStrcmp("same", "same"), 0);
  EXPECT_EQ(YStrlen(nullptr), 0u);
  EXPECT_EQ(YStrlen("abc"), 3u);
}

TEST(StringHelpers, CopyConcatDup) {
  char buf[16] = "xyz";
  // Null handling: a null target returns null, and copying null empties the target. Concatenating
  // null leaves the target as it was and returns it.
  EXPECT_EQ(YStrcpy(nullptr, "a"), nullptr);
  EXPECT_EQ(YStrcpy(buf, nullptr), buf);
  EXPECT_STREQ(buf, "");
  YStrcpy(buf, "ab");
  EXPECT_EQ(YStrcat(buf, nullptr), buf);
  EXPECT_EQ(YStrcat(nullptr, "c"), nullptr);
  EXPECT_STREQ(YStrcat(buf, "cd"), "abcd");

  EXPECT_EQ(YStrdup(nullptr), nullptr);
  // unique_ptr<char[]> releases the copy with delete[]. The copy must also live at a different
  // address from buf.
  const std::unique_ptr<char[]> copy(YStrdup(buf));
  EXPECT_STREQ(copy.get(), "abcd");
  EXPECT_NE(copy.get(), buf);
}

// The set's characters are tried in the set's order, and the first one found anywhere in s wins.
// YStrrchr does the same from the end, so "cb" yields the last 'c', at index 5.
TEST(StringHelpers, SetSearchFollowsTheSetsOrder) {
  const char* s = "abcabc";
  EXPECT_EQ(YStrchr(s, "cb"), s + 2);   // 'c' decides although 'b' comes first in s
  EXPECT_EQ(YStrrchr(s, "cb"), s + 5);
  EXPECT_EQ(YStrchr(s, "xa"), s);
  EXPECT_EQ(YStrchr(s, "xyz"), nullptr);
  EXPECT_EQ(YStrchr(nullptr, "a"), nullptr);
  EXPECT_EQ(YStrrchr(s, nullptr), nullptr);
}

TEST(StringHelpers, ZeroedMemory) {
  // YAlloc's block is released with delete[] here and must arrive zeroed.
  const std::unique_ptr<char[]> p(YAlloc(8));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], 0);
  std::memset(p.get(), 'x', 8);
  // Exactly bytes 2 to 5 are cleared; the two 'x's at each end stay.
  ZeroMem(p.get() + 2, 4);
  EXPECT_EQ(std::string(p.get(), 8), std::string("xx\0\0\0\0xx", 8));
}

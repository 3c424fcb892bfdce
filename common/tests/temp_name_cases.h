#pragma once
// Names of files replaced through a temporary, for the tests of each program that does so,
// and the check that a temporary is named after its file.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace common::test {

struct TempNameCase {
  std::string name;
  std::size_t kept;  // bytes of the name that start the temporary's where names take 255 bytes
};

inline std::vector<TempNameCase> TempNameCases() {
  std::string accented;  // 127 two-byte characters
  while (accented.size() < 254) accented += "\xc3\xa9";
  return {
      {"ydesk.reg", 9},
      {"a", 1},
      {std::string(255, 'n'), 248},
      {accented + "x", 248},
      {"x" + accented, 247},  // 248 bytes would end inside a character
  };
}

// The temporary's name is the kept start of the file's, a dot and six characters.
inline testing::AssertionResult IsTempOf(const std::string& temp, const TempNameCase& file) {
  const std::string start = file.name.substr(0, file.kept) + ".";
  if (temp.size() == start.size() + 6 && temp.compare(0, start.size(), start) == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "a temporary of " << temp.size() << " bytes, \"" << temp
                                     << "\", for \"" << file.name << "\"";
}

}  // namespace common::test

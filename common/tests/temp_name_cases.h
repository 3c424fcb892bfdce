#pragma once
// Files replaced through a temporary, for the tests of each program that does so, and the
// check that a temporary is named after its file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace common::test {

struct TempNameCase {
  std::string dir;   // where the file lies: made by TempNameCases
  std::string name;
  std::size_t kept;  // bytes of the name that start the temporary's
  std::string Path() const { return dir + "/" + name; }
};

// The first n bytes of a name, less a character's start that byte n would split.
inline std::size_t WholeCharacters(const std::string& name, std::size_t n) {
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return n;
}

// A new directory under base, tag, and names of at most 200 bytes below it until its path is
// length bytes long.
inline std::string DirectoryOfLength(const std::string& base, const std::string& tag,
                                     std::size_t length) {
  std::string dir = base + "/" + tag;
  while (dir.size() < length) {
    std::size_t part = std::min<std::size_t>(length - dir.size() - 1, 200);
    if (length - dir.size() - 1 - part == 1) --part;  // no room left for a name of one byte
    dir += "/" + std::string(part, 'd');
  }
  std::filesystem::create_directories(dir);
  return dir;
}

// Names at the limit of base's file system (as it reports it) and short ones, in a new
// directory of base; and names in directories so deep that each path is six bytes short of
// PATH_MAX, where a temporary of the whole name would pass it: the name loses seven bytes
// instead. Each directory holds nothing else.
inline std::vector<TempNameCase> TempNameCases(const std::string& base) {
  const std::string here = DirectoryOfLength(base, "names", 0);
  const long reported = pathconf(here.c_str(), _PC_NAME_MAX);
  const std::size_t nameMax = reported > 0 ? static_cast<std::size_t>(reported) : NAME_MAX;
  std::string accented;  // two-byte characters up to the limit
  while (accented.size() + 2 < nameMax) accented += "\xc3\xa9";
  std::vector<TempNameCase> cases;
  const auto add = [&](const std::string& dir, const std::string& name, std::size_t keep) {
    cases.push_back({dir, name, WholeCharacters(name, keep)});
  };
  add(here, "ydesk.reg", 9);
  add(here, "a", 1);
  add(here, std::string(nameMax, 'n'), nameMax - 7);
  add(here, accented + std::string(nameMax - accented.size(), 'x'), nameMax - 7);
  add(here, std::string(nameMax - accented.size(), 'x') + accented, nameMax - 7);

  const std::vector<std::string> deep = {
      std::string(200, 'j') + ".rtl",
      "x" + accented.substr(0, 100) + ".rtl",  // seven bytes less would end inside a character
      accented.substr(0, 100) + "x.rtl",       // ... and here between two
      "job.rtl",  // nothing of it is left: a hidden temporary
  };
  for (std::size_t i = 0; i < deep.size(); ++i) {
    const std::string& name = deep[i];
    add(DirectoryOfLength(base, "deep" + std::to_string(i), PATH_MAX - 6 - 1 - name.size()), name,
        name.size() - 7);
  }
  return cases;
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

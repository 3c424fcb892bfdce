/*
 * Builds the name of a temporary beside a file: the file's path with its last component cut to fit
 * the directory's name limit, plus ".XXXXXX" for make to fill. CreateTemp tries that pattern first
 * and, only when make fails with ENAMETOOLONG, a second pattern whose last component is seven
 * bytes shorter than the file's. MakeTemp supplies mkostemp as make.
 */
#include "common/temp_name.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace common {
namespace {

constexpr std::string_view kTail = ".XXXXXX";

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // A slash at 0 is the root, kept as "/" rather than an empty directory.
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::size_t NameMax(std::string_view path) {
  const long max = pathconf(DirectoryOf(path).c_str(), _PC_NAME_MAX);
  // A failed or unlimited pathconf (a value of 0 or less) falls back to NAME_MAX.
  return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

// The path with its last component cut to at most keep bytes, and the tail added.
std::string Pattern(std::string_view path, std::size_t keep) {
  // Without a '/', rfind gives npos and adding 1 wraps to 0.
  const std::size_t start = path.rfind('/') + 1;  // 0 without a '/'
  const std::size_t length = path.size() - start;
  if (keep < length) {
    // path[start + keep] is the first byte cut off: a continuation byte there would split a
    // character.
    while (keep > 0 && (static_cast<unsigned char>(path[start + keep]) & 0xC0) == 0x80) --keep;
  } else {
    keep = length;
  }
  return std::string(path.substr(0, start + keep)).append(kTail);
}

}  // namespace

int CreateTemp(std::string_view path, std::string& name, const TempMaker& make) {
  return CreateTemp(path, name, NameMax(path), make);
}

int CreateTemp(std::string_view path, std::string& name, std::size_t nameMax, const TempMaker& make) {
  const std::size_t length = path.size() - (path.rfind('/') + 1);
  // With nameMax 255, fits is 248 bytes of the name.
  const std::size_t fits = nameMax > kTail.size() ? nameMax - kTail.size() : 0;
  // For "ydesk.reg" (9 bytes), shorter is 2, giving "yd.XXXXXX".
  const std::size_t shorter = length > kTail.size() ? length - kTail.size() : 0;
  name = Pattern(path, fits);
  int made = make(name);
  if (made < 0 && errno == ENAMETOOLONG) {
    std::string fallback = Pattern(path, shorter);
    // When the second pattern equals the first, for example a name already cut as short, make is
    // not called again.
    if (fallback != name) {
      name = std::move(fallback);
      made = make(name);
    }
  }
  return made;
}

int MakeTemp(std::string_view path, std::string& name, int flags) {
  return CreateTemp(path, name, [flags](std::string& pattern) { return mkostemp(pattern.data(), flags); });
}

}  // namespace common

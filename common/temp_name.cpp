#include "common/temp_name.h"

#include <unistd.h>

#include <climits>

namespace common {
namespace {

constexpr std::string_view kTail = ".XXXXXX";

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::size_t NameMax(std::string_view path) {
  const long max = pathconf(DirectoryOf(path).c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

}  // namespace

std::string TempPattern(std::string_view path) { return TempPattern(path, NameMax(path)); }

std::string TempPattern(std::string_view path, std::size_t nameMax) {
  const std::size_t start = path.rfind('/') + 1;  // 0 without a '/'
  const std::size_t length = path.size() - start;
  std::size_t keep = length;
  if (length + kTail.size() > nameMax) {
    keep = nameMax > kTail.size() ? nameMax - kTail.size() : 0;
    // path[start + keep] is the first byte cut off: a continuation byte there would split a
    // character.
    while (keep > 0 && (static_cast<unsigned char>(path[start + keep]) & 0xC0) == 0x80) --keep;
  }
  return std::string(path.substr(0, start + keep)).append(kTail);
}

}  // namespace common

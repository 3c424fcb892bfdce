/*
 * Wraps the C string functions so that null pointers give fixed results instead of being passed
 * on. Adds searches for any character of a set, a test for whether a value needs quoting, and path
 * splitting at the separator the process-wide system object reports.
 */
#include "foundation/ystring.h"

#include <cstring>

#include "foundation/ysys.h"

namespace foundation {

std::size_t YStrlen(const char* s) { return s ? std::strlen(s) : 0; }

char* YStrdup(const char* s) {
  if (!s) return nullptr;
  const std::size_t n = std::strlen(s) + 1;
  char* copy = new char[n];
  std::memcpy(copy, s, n);
  return copy;
}

char* YStrcpy(char* dst, const char* src) {
  if (!dst) return nullptr;
  return std::strcpy(dst, src ? src : "");
}

char* YStrcat(char* dst, const char* src) {
  if (!dst) return nullptr;
  return src ? std::strcat(dst, src) : dst;
}

int YStrcmp(const char* a, const char* b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return std::strcmp(a, b);
}

// The first character of set that occurs in s, found with the given search.
static const char* FindFirstOfSet(const char* s, const char* set,
                                  const char* (*find)(const char*, int)) {
  if (!s || !set) return nullptr;
  for (; *set; ++set)
    if (const char* hit = find(s, static_cast<unsigned char>(*set))) return hit;
  return nullptr;
}

const char* YStrchr(const char* s, const char* set) {
  return FindFirstOfSet(s, set, [](const char* p, int c) -> const char* { return std::strchr(p, c); });
}

const char* YStrrchr(const char* s, const char* set) {
  return FindFirstOfSet(s, set, [](const char* p, int c) -> const char* { return std::strrchr(p, c); });
}

void ZeroMem(void* p, unsigned long n) { std::memset(p, 0, n); }

char* YAlloc(unsigned long n) { return new char[n](); }

bool YStrQuote(const char* s) {
  if (!s || !*s) return true;
  for (; *s; ++s) {
    const char c = *s;
    // The ASCII ranges are tested directly rather than with isalnum, so the current locale cannot
    // widen the accepted set.
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return true;
  }
  return false;
}

// The last separator of the path, or npos.
static std::size_t LastSeparator(const std::string& path) {
  return path.rfind(YSys::getInstance()->Separator());
}

std::string YDirname(const char* path) {
  const std::string p = path ? path : "";
  const auto cut = LastSeparator(p);
  return cut == std::string::npos ? std::string(".") : p.substr(0, cut);
}

std::string YBasename(const char* path) {
  const std::string p = path ? path : "";
  const auto cut = LastSeparator(p);
  return cut == std::string::npos ? p : p.substr(cut);
}

std::string YRootBasename(const char* path) {
  std::string base = YBasename(path);
  // The first dot is taken, so "/a.b.c" yields "/a"; a dot in a directory name cannot interfere
  // because YBasename has already cut the directory away.
  const auto dot = base.find('.');
  if (dot != std::string::npos) base.erase(dot);
  return base;
}

}  // namespace foundation

#pragma once
// Null-safe string functions, path helpers and the registry writer's quoting test.
#include <cstddef>
#include <string>

namespace foundation {

std::size_t YStrlen(const char* s);  // 0 for null
char* YStrdup(const char* s);        // new[] copy (free with delete[]); null for null
// strcpy; null when dst is null (nothing copied); a null src copies "".
char* YStrcpy(char* dst, const char* src);
// strcat; null when dst is null; a null src appends nothing.
char* YStrcat(char* dst, const char* src);
// 0 when both are null, -1 when only a is null, 1 when only b is null, else strcmp.
int YStrcmp(const char* a, const char* b);
// The first character of set (in set's order) that occurs in s decides: its first
// (YStrchr) or last (YStrrchr) occurrence in s. Null when none occurs.
const char* YStrchr(const char* s, const char* set);
const char* YStrrchr(const char* s, const char* set);
void ZeroMem(void* p, unsigned long n);
char* YAlloc(unsigned long n);  // new[] of n zero bytes
// True when s is null, empty, or holds anything other than ASCII letters and digits.
bool YStrQuote(const char* s);

// Path helpers with the platform separator; a null path acts as "".
// The directory part: path cut at its last separator (the separator removed); "." without one.
std::string YDirname(const char* path);
// The tail beginning at the last separator, separator included (/usr/x.tif -> /x.tif);
// the whole path without one.
std::string YBasename(const char* path);
// YBasename cut at its first '.'.
std::string YRootBasename(const char* path);

}  // namespace foundation

#pragma once
// The PostScript scan routines: blocks of a file and keywords at line starts. A file that
// cannot be opened or read is reported with a message line (severity F) on standard output
// and answered as a failure; the calling program goes on.
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

namespace fileid {

inline constexpr int kKeywordBlock = 16384;    // bytes of the keyword block
inline constexpr int kBoundingBoxHalf = 16384;  // head and tail of a long file's bounding-box block

// Offset of the first (last) occurrence of keyword in block[0, length), only at line starts
// when asked; -1 when there is none.
int findFirst(const char* keyword, const char* block, int length, int atLineStart);
int findLast(const char* keyword, const char* block, int length, int atLineStart);
// Offset 0, or the byte before it ends a line.
int isStartOfLine(int offset, const char* block);

// The first kKeywordBlock bytes of the file; the whole of a file shorter than 32768 bytes, else
// its first and last kBoundingBoxHalf bytes one after the other. The number of bytes, or -1.
int getBlock(const char* path, std::string& block);
int getBoundingBoxBlock(const char* path, std::string& block);

int getKeyword(const char* path, const char* keyword);
// 1 with the first token after the keyword, lower-cased, in out; else 0.
int getValue(const char* path, const char* keyword, std::string& out, int atLineStart);
int isEPS(const char* path);
int hasOrientation(const char* path, std::string& out);

// Reads exactly size bytes; false after printing the READ message line.
bool eread(void* buffer, std::size_t size, std::FILE* stream, const char* path);

// Reads the first head.size() bytes; null, or the OPEN or READ message line (not printed).
const char* readHead(const char* path, std::span<unsigned char> head);

}  // namespace fileid

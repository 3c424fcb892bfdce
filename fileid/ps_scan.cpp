/*
 * Reads bounded blocks of a file and searches them for keywords; the block readers print a message
 * line on standard output when a file cannot be opened or read, and that line also stays where
 * lastMessage finds it. getBlock keeps the head for keyword searches, while getBoundingBoxBlock
 * joins head and tail so trailing comments are seen. findFirst and findLast locate a keyword,
 * optionally only at line starts, and getValue returns the token after it.
 */
#include "ps_scan.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "input.h"
#include "ps_message.h"

namespace fileid {
namespace {

const char* open_failure(const char* path) { return fmtVMessage(kFatal, "OPEN", "unable to open: [%s]", path); }

const char* read_failure(std::size_t size, const char* path, long offset)
{
    return fmtVMessage(kFatal, "READ", "unable to read: [%d] bytes from: [%s], offset: [%d]", int(size), path,
                       int(offset));
}

// Appends size bytes read at the stream's position to the block.
bool append(std::string& block, std::size_t size, std::FILE* stream, const char* path)
{
    const std::size_t at = block.size();
    block.resize(at + size);
    return eread(block.data() + at, size, stream, path);
}

// Opens the file, or prints the OPEN message line.
bool open_block_file(const Input& in, const char* path)
{
    if (!in.is_open()) std::printf("%s\n", open_failure(path));
    return in.is_open();
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)); }

}  // namespace

int isStartOfLine(int offset, const char* block)
{
    return offset == 0 || block[offset - 1] == '\n' || block[offset - 1] == '\r';
}

int findFirst(const char* keyword, const char* block, int length, int atLineStart)
{
    const std::string_view text(block, std::size_t(length));
    // The search restarts one byte past each hit, so a keyword preceded by text on its line is
    // passed over and a later occurrence at a line start can still be found.
    for (std::size_t at = text.find(keyword); at != text.npos; at = text.find(keyword, at + 1))
        if (!atLineStart || isStartOfLine(int(at), block)) return int(at);
    return -1;
}

int findLast(const char* keyword, const char* block, int length, int atLineStart)
{
    const std::string_view text(block, std::size_t(length));
    // The at test stops the backward search at offset 0 instead of wrapping the unsigned offset
    // around.
    for (std::size_t at = text.rfind(keyword); at != text.npos; at = at ? text.rfind(keyword, at - 1) : text.npos)
        if (!atLineStart || isStartOfLine(int(at), block)) return int(at);
    return -1;
}

bool eread(void* buffer, std::size_t size, std::FILE* stream, const char* path)
{
    // The offset is taken before the read so the message names where the read began.
    const long offset = std::ftell(stream);
    if (std::fread(buffer, 1, size, stream) == size) return true;
    std::printf("%s\n", read_failure(size, path, offset));
    return false;
}

const char* readHead(const char* path, std::span<unsigned char> head)
{
    Input in(path);
    if (!in.is_open()) return open_failure(path);
    if (!in.read(head)) return read_failure(head.size(), path, 0);
    return nullptr;
}

int getBlock(const char* path, std::string& block)
{
    block.clear();
    Input in(path);
    if (!open_block_file(in, path)) return -1;
    const auto size = std::size_t(std::min<std::uint64_t>(in.size(), kKeywordBlock));
    return append(block, size, in.stream(), path) ? int(size) : -1;
}

int getBoundingBoxBlock(const char* path, std::string& block)
{
    block.clear();
    Input in(path);
    if (!open_block_file(in, path)) return -1;
    // A 40000-byte file gives bytes 0 to 16383 followed by 23616 to 39999, 32768 bytes in all; a
    // 30000-byte file is read whole.
    if (in.size() < 2 * kBoundingBoxHalf)
        return append(block, std::size_t(in.size()), in.stream(), path) ? int(in.size()) : -1;
    if (!append(block, kBoundingBoxHalf, in.stream(), path) || !in.seek(in.size() - kBoundingBoxHalf) ||
        !append(block, kBoundingBoxHalf, in.stream(), path))
        return -1;
    return 2 * kBoundingBoxHalf;
}

int getKeyword(const char* path, const char* keyword)
{
    std::string block;
    const int n = getBlock(path, block);
    // Unlike getValue, the keyword may sit anywhere on a line.
    return n >= 0 && findFirst(keyword, block.c_str(), n, 0) >= 0;
}

int getValue(const char* path, const char* keyword, std::string& out, int atLineStart)
{
    std::string block;
    const int n = getBlock(path, block);
    const int at = n < 0 ? -1 : findFirst(keyword, block.c_str(), n, atLineStart);
    if (at < 0) return 0;
    // Only blanks and tabs are skipped, so a keyword ending its line yields an empty token and 0;
    // "%%Orientation: Landscape" gives "landscape".
    std::size_t i = std::size_t(at) + std::char_traits<char>::length(keyword);
    while (i < block.size() && (block[i] == ' ' || block[i] == '\t')) ++i;
    std::string token;
    for (; i < block.size() && !is_space(block[i]); ++i)
        token += char(std::tolower(static_cast<unsigned char>(block[i])));
    if (token.empty()) return 0;
    out = token;
    return 1;
}

// The leading blank lets a line such as "%!PS-Adobe-3.0 EPSF-3.0" match, anywhere in the first
// kKeywordBlock bytes.
int isEPS(const char* path) { return getKeyword(path, " EPSF-"); }

int hasOrientation(const char* path, std::string& out) { return getValue(path, "%%Orientation:", out, 1); }

}  // namespace fileid

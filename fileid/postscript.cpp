/*
 * Recognises PostScript by a comment line near the start and sizes it from its %%BoundingBox
 * comment. is_ps rules out any file that isWindowsMetafile does not answer with 0, then scans up
 * to kHeadBytes for a line opening with "%!" or "%%". hasBoundingBox searches the block from
 * getBoundingBoxBlock and follows an "(atend)" value to the last keyword line; size_ps turns the
 * box into an extent at 72 points per inch.
 */
#include "postscript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "input.h"
#include "ps_message.h"
#include "ps_scan.h"
#include "size_record.h"

namespace fileid {
namespace {

constexpr char kBoundingBox[] = "%%BoundingBox:";
constexpr int kKeyLength = sizeof kBoundingBox - 1;
constexpr std::size_t kHeadBytes = 4096;

// Four numbers at the text's start into box; false (box untouched) otherwise.
bool four_numbers(const char* text, double box[4])
{
    double v[4];
    if (std::sscanf(text, "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
    std::copy(v, v + 4, box);
    return true;
}

int box_warning(const char* format, const char* path)
{
    std::printf("%s\n", fmtVMessage(kWarning, "BOUNDING_BOX", format, path));
    return 0;
}

bool line_end(unsigned char c) { return c == 4 || c == '\n' || c == '\r'; }

// Accepts when a line begins with "%!" or "%%".
bool has_comment_line(std::span<const unsigned char> head)
{
    enum { kLineStart, kInLine, kAfterPercent } state = kLineStart;
    for (const unsigned char c : head) {
        switch (state) {
        case kInLine:
            if (line_end(c)) state = kLineStart;
            break;
        case kLineStart:
            // Bytes 4, '\n' and '\r' all end a line, so "\r%!PS" is accepted while "x%!" is not,
            // as that percent sign does not open its line.
            if (!line_end(c)) state = c == '%' ? kAfterPercent : kInLine;
            break;
        case kAfterPercent:
            if (c == '!' || c == '%') return true;
            state = line_end(c) ? kLineStart : kInLine;
            break;
        }
    }
    return false;
}

}  // namespace

int isWindowsMetafile(const char* path)
{
    unsigned char head[4];
    if (const char* failure = readHead(path, head)) {
        std::printf("%s\n", failure);
        return -1;
    }
    return std::memcmp(head, "\xc5\xd0\xd3\xc6", 4) == 0;
}

int is_ps(const char* path)
{
    // This also rejects a file that isWindowsMetafile cannot read, including one of fewer than 4
    // bytes.
    if (isWindowsMetafile(path) != 0) return 0;
    Input in(path);
    if (!in.is_open()) {
        std::printf("%%FILEID-E-FOPEN, unable to open file: [%s]\n", path);
        return 0;
    }
    unsigned char head[kHeadBytes];
    const std::span<unsigned char> bytes(head, std::size_t(std::min<std::uint64_t>(in.size(), kHeadBytes)));
    if (!in.read(bytes)) {
        std::printf("%%FILEID-E-FOPEN, couldn't read [%d] bytes from: [%s]\n", int(bytes.size()), path);
        return 0;
    }
    return has_comment_line(bytes);
}

int hasBoundingBox(const char* path, double box[4])
{
    std::fill(box, box + 4, 0.0);
    std::string block;
    const int n = getBoundingBoxBlock(path, block);
    if (n < 0) return -1;
    const char* text = block.c_str();
    const int first = findFirst(kBoundingBox, text, n, 1);
    if (first < 0) return 0;
    // The four numbers must follow the keyword directly, blanks aside; "%%BoundingBox: 0 0 595
    // 842" answers 1 at once.
    if (four_numbers(text + first + kKeyLength, box)) return 1;
    int at = first + kKeyLength;
    while (at < n && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at == n) return box_warning("invalid bounding box in: [%s]", path);
    int end = at;
    while (end < n && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    // Only a value holding "atend", such as "(atend)", sends the search to the last keyword line;
    // any other unreadable value answers 0 with the box left zeroed.
    if (std::string_view(text + at, std::size_t(end - at)).find("atend") == std::string_view::npos) return 0;
    const int last = findLast(kBoundingBox, text, n, 1);
    // When the first keyword line is also the last, the box promised for later is absent.
    if (last == first) return box_warning("ending bounding box not found in: [%s]", path);
    if (four_numbers(text + last + kKeyLength, box)) return 1;
    return box_warning("ending bounding box invalid in: [%s]", path);
}

// Extent in PostScript points, 72 to the inch; without a bounding box a US letter page.
int size_ps(const char* path, double, int, int* count, double** records, char* units, char* message)
{
    const SizeOut out{count, records, units, message};
    units[0] = message[0] = '\0';
    double box[4];
    const int found = hasBoundingBox(path, box);
    if (found < 0) return size_failure(out, lastMessage());
    if (found == 0) {
        box[2] = 612;
        // 612 by 792 points is 8.5 by 11 inches at the 72 points per inch set below; a box
        // warning, which answers 0, falls back to this page too.
        box[3] = 792;
    }
    Extent extent;
    // The larger of each pair is taken, so a box 0 0 595 842 gives 595 by 842 points.
    extent.width = std::max(box[2], box[0]);
    extent.height = std::max(box[3], box[1]);
    extent.xres = extent.yres = 72;
    char allocFailure[kTextSize];
    std::snprintf(allocFailure, sizeof allocFailure, "Could not allocate [%d] bytes in [%s / %d]",
                  int(kRecordValues * sizeof(double)), "postscript.cpp", __LINE__);
    return size_record(out, extent, 0, allocFailure);
}

}  // namespace fileid

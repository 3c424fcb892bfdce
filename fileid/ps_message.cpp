/*
 * Builds message lines in one static buffer shared by fmtMessage, fmtVMessage and lastMessage, so
 * each returned pointer holds its text only until the next message is formatted.
 */
#include "ps_message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace fileid {
namespace {

char line[512];

constexpr char kVersion[] = "Version 2.3.3";

}  // namespace

const char* fmtMessage(int severity, const char* ident, const char* text)
{
    static const char* const letters[] = {"F", "W", "I"};
    // A severity outside kFatal to kInfo prints as "I" rather than indexing past the table.
    const char* letter = severity >= kFatal && severity <= kInfo ? letters[severity] : "I";
    std::snprintf(line, sizeof line, "%%%s-%s-%s, %s", getName(), letter, ident, text);
    return line;
}

const char* fmtVMessage(int severity, const char* ident, const char* format, ...)
{
    char text[255];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return fmtMessage(severity, ident, text);
}

const char* lastMessage() { return line; }

const char* getVersionNumber() { return std::strchr(kVersion, ' ') + 1; }

const char* getName() { return "YDN-POST"; }

}  // namespace fileid

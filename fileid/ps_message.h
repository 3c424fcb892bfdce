#pragma once
// Message lines of the PostScript scan routines: "%YDN-POST-<severity>-<identifier>, <text>".

namespace fileid {

inline constexpr int kFatal = 0;    // "F"
inline constexpr int kWarning = 1;  // "W"
inline constexpr int kInfo = 2;     // "I"

// The line in a static buffer that the next message overwrites (cut when too long).
const char* fmtMessage(int severity, const char* ident, const char* text);
// Formats the text (at most 254 characters) first.
const char* fmtVMessage(int severity, const char* ident, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The line formatted last; empty before the first.
const char* lastMessage();

const char* getVersionNumber();  // "2.3.3"
const char* getName();           // "YDN-POST"

}  // namespace fileid

#pragma once
// Message lines of the interpreter: "%YQB-<severity>-<identifier>, <text>". Failures that stop a
// scan go into the caller's buffer; warnings and information go to standard output.
#include <cstddef>

namespace cgm {

// Characters of the caller's message buffer.
inline constexpr std::size_t kMessageSize = 512;

// Formats a failure into the caller's message buffer (cut to fit, always NUL-terminated).
void SetMessage(char* message, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace cgm

/*
 * Formats printf-style text into the caller's buffer of kMessageSize characters, cut to fit.
 */
#include "cgm/stream/messages.h"

#include <cstdarg>
#include <cstdio>

namespace cgm {

void SetMessage(char* message, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(message, kMessageSize, format, args);
    va_end(args);
}

}  // namespace cgm

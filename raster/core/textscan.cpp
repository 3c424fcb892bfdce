/*
 * Small scanners over C strings: number readers that wrap strtol and strtod, and a search for the
 * first non-blank character, which IsBlankLine reuses.
 */
#include "textscan.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace raster {

const char* parseInteger(const char* text, long* value)
{
    if (!text) {
        std::fprintf(stderr, "Error: NULL buffer passed to parseInteger()\n");
        return nullptr;
    }
    char* end;
    *value = std::strtol(text, &end, 10);
    return end;
}

const char* parseDouble(const char* text, double* value)
{
    if (!text) {
        std::fprintf(stderr, "Error: NULL buffer passed to parseDouble()\n");
        return nullptr;
    }
    char* end;
    *value = std::strtod(text, &end);
    // A parsed zero and text with no number both give null, so a caller cannot tell them apart.
    return *value == 0.0 ? nullptr : end;
}

char firstchar(const char* text, const char** after)
{
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (!*text) return 0;
    // For a blank text, after is left unchanged.
    if (after) *after = text + 1;
    return *text;
}

bool IsBlankLine(const char* text)
{
    return firstchar(text, nullptr) == 0;
}

}  // namespace raster

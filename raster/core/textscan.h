#pragma once
// Number and blank scanning of the line-oriented configuration files.
namespace raster {

// strtol base 10; the position after the number (null for a null text).
const char* parseInteger(const char* text, long* value);
// strtod; the position after the number, or null when the value is 0.0 or missing.
const char* parseDouble(const char* text, double* value);
// The first character that is not white space (0 for a blank text); after it the position
// following that character.
char firstchar(const char* text, const char** after);
bool IsBlankLine(const char* text);

}  // namespace raster

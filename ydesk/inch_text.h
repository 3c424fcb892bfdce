#pragma once
// Sizes as ydesk writes them: inches (or centimetres) with three decimals.
#include <cstdio>
#include <string>

namespace ydesk {

// "%*.3f": right-aligned in width characters; 0 for no padding. Whole, however large.
inline std::string InchText(double value, int width = 0) {
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%*.3f", width, value)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%*.3f", width, value);
  return text;
}

// A size as a size field shows it: "%10.3f", or where that is longer than the field's limit,
// "%.10g" (at most 17 characters), so that the field never cuts a text of the program's own.
inline std::string FieldText(double value, int limit) {
  std::string text = InchText(value, 10);
  if (text.size() <= static_cast<std::size_t>(limit)) return text;
  char shorter[32];
  std::snprintf(shorter, sizeof shorter, "%.10g", value);
  return shorter;
}

}  // namespace ydesk

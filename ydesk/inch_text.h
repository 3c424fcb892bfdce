#pragma once
// Sizes as ydesk writes them: inches (or centimetres) with three decimals.
#include <cstdio>
#include <string>

namespace ydesk {

// "%*.3f": right-aligned in width characters; 0 for no padding.
inline std::string InchText(double value, int width = 0) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.3f", width, value);
  return text;
}

}  // namespace ydesk

/*
 * Splits a text at delimiter characters, keeping only non-empty fields.
 */
#include "foundation/ysplit.h"

#include <algorithm>

namespace foundation {

std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while ((pos = text.find_first_not_of(delimiters, pos)) != std::string_view::npos) {
    // For the last field find_first_of gives npos; min makes end the text's size.
    const std::size_t end = std::min(text.find_first_of(delimiters, pos), text.size());
    fields.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

}  // namespace foundation

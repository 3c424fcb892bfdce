#pragma once
// Tokens of the registry file format.
#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

enum class RegToken {
  End,
  Word,
  Equals,
  Open,
  Close,
  Semicolon,
  Include,
  Ini,
  Properties,
  Xres,
  Unix,
  Other,
};

// Splits registry text into tokens. At each position the longest match wins; keywords
// are recognised only with their leading colon. The line count is the number of
// newlines seen outside quoted words, so the first line is line 0.
class RegScanner {
public:
  explicit RegScanner(std::string_view text) : text_(text) {}

  RegToken yylex();
  // The text of the last Word token (quotes removed).
  const std::string& Text() const { return word_; }
  int Line() const { return line_; }

private:
  bool At(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
  void SkipBlockComment();
  void SkipLineComment();
  RegToken Keyword();
  RegToken QuotedWord();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 0;
  std::string word_;
};

}  // namespace foundation

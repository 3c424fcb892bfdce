/*
 * Turns registry text into tokens one at a time. yylex skips blanks, newlines and both comment
 * forms, then hands off to a helper for a keyword, a quoted word, a bare word or one punctuation
 * character. Every helper moves the shared position and line count forward, so each call resumes
 * where the last one stopped. Text keeps the word of the latest Word token until the next Word
 * replaces it.
 */
#include "foundation/regscan.h"

#include <array>
#include <utility>

namespace foundation {

namespace {

// A token of one character: '=', braces, ';', or anything the syntax has no use for.
RegToken Punctuation(char c) {
  switch (c) {
    case '=':
      return RegToken::Equals;
    case '{':
      return RegToken::Open;
    case '}':
      return RegToken::Close;
    case ';':
      return RegToken::Semicolon;
    default:
      return RegToken::Other;
  }
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void RegScanner::SkipBlockComment() {
  pos_ += 2;
  while (pos_ < text_.size()) {
    if (At("*/")) {
      pos_ += 2;
      return;
    }
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
  // An open block comment ends the file quietly.
}

// Consumes and counts the newline that ends the comment. Without one, the rest of the text is
// skipped.
void RegScanner::SkipLineComment() {
  const std::size_t nl = text_.find('\n', pos_);
  if (nl == std::string_view::npos) {
    pos_ = text_.size();
    return;
  }
  pos_ = nl + 1;
  ++line_;
}

// A keyword needs no boundary after it: ":inifile" scans as Ini and then the word "file".
RegToken RegScanner::Keyword() {
  static constexpr std::array<std::pair<std::string_view, RegToken>, 5> keywords{{
      {":include", RegToken::Include},
      {":ini", RegToken::Ini},
      {":properties", RegToken::Properties},
      {":xres", RegToken::Xres},
      {":unix", RegToken::Unix},
  }};
  // No keyword is a prefix of another, so the first that matches is the longest.
  for (const auto& [text, token] : keywords) {
    if (At(text)) {
      pos_ += text.size();
      return token;
    }
  }
  // A colon that starts no keyword is one Other token, so ":foo" gives Other and then the word
  // "foo".
  ++pos_;
  return RegToken::Other;
}

RegToken RegScanner::QuotedWord() {
  // The word runs to the next double quote, newlines included, and may be empty. No escape is
  // recognised.
  const std::size_t close = text_.find('"', pos_ + 1);
  if (close == std::string_view::npos) {
    ++pos_;  // a lone double quote
    return RegToken::Other;
  }
  word_.assign(text_.substr(pos_ + 1, close - pos_ - 1));
  pos_ = close + 1;
  return RegToken::Word;
}

RegToken RegScanner::yylex() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
    } else if (c == '\n') {
      ++line_;
      ++pos_;
    } else if (c == '#' || At("//")) {
      SkipLineComment();
    } else if (At("/*")) {
      SkipBlockComment();
    } else if (c == ':') {
      return Keyword();
    } else if (c == '"') {
      return QuotedWord();
    } else if (IsWordChar(c)) {
      // A bare word is the longest run of letters, digits and underscores.
      const std::size_t start = pos_;
      while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
      word_.assign(text_.substr(start, pos_ - start));
      return RegToken::Word;
    } else {
      ++pos_;
      return Punctuation(c);
    }
  }
  return RegToken::End;
}

}  // namespace foundation

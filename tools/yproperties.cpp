#include "tools/yproperties.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string_view>

namespace tools {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string_view trimLeadingWhiteSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

// One line without its newline. A backslash before 'n' becomes a newline; a backslash
// before the newline (or the end of the file) stays, as the mark of a continued line;
// before any other character both stay. Nothing at the end of the file.
std::optional<std::string> getLine(std::FILE* f) {
  int c = std::getc(f);
  if (c == EOF) return std::nullopt;
  std::string line;
  for (; c != EOF && c != '\n'; c = std::getc(f)) {
    if (c != '\\') {
      line += static_cast<char>(c);
      continue;
    }
    const int next = std::getc(f);
    if (next == 'n') {
      line += '\n';
      continue;
    }
    line += '\\';
    if (next == '\n' || next == EOF) break;
    line += static_cast<char>(next);
  }
  return line;
}

// Continued: an odd number of backslashes at the end, trailing white space ignored.
bool lineIsContinued(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  std::size_t backslashes = 0;
  for (; !text.empty() && text.back() == '\\'; text.remove_suffix(1)) ++backslashes;
  return backslashes % 2 == 1;
}

// Cuts a continued text at its last backslash.
void removeContinuation(std::string& text) { text.erase(text.rfind('\\')); }

// Removes the continuation mark when there is one; true when the text was continued.
bool cutContinuation(std::string& text) {
  const bool continued = lineIsContinued(text);
  if (continued) removeContinuation(text);
  return continued;
}

// The text after the key when the line (its leading white space skipped) begins with the
// key as a whole word.
std::optional<std::string_view> AfterKey(std::string_view line, std::string_view key) {
  line = trimLeadingWhiteSpace(line);
  if (!line.starts_with(key)) return std::nullopt;
  line.remove_prefix(key.size());
  if (!line.empty() && IsNameChar(line.front())) return std::nullopt;
  return line;
}

std::optional<std::string> fetch(const char* file, const char* key, std::string& message) {
  const std::string about = std::string(key) + " in file: " + file;
  const File f(std::fopen(file, "r"), &std::fclose);
  if (!f) {
    message = std::string("Unable to open file: ") + file;
    return std::nullopt;
  }
  std::optional<std::string> line;
  std::optional<std::string_view> rest;
  while (!rest) {
    line = getLine(f.get());
    if (!line) {
      message = std::string("Key: ") + key + " not found in file: " + file;
      return std::nullopt;
    }
    rest = AfterKey(*line, key);
  }
  std::string_view text = trimLeadingWhiteSpace(*rest);
  if (!text.starts_with('=')) {
    message = "Missing required '=' for key: " + about;
    return std::nullopt;
  }
  text = trimLeadingWhiteSpace(text.substr(1));
  if (text.empty()) {
    message = "Missing right hand side for key: " + about;
    return std::nullopt;
  }
  std::string value(text);
  for (bool continued = cutContinuation(value); continued;) {
    line = getLine(f.get());
    if (!line) {
      message = std::string("Key: ") + key + " not terminated in file: " + file;
      return std::nullopt;
    }
    std::string part(trimLeadingWhiteSpace(*line));
    continued = cutContinuation(part);
    value += part;
  }
  return value;
}

// Placeholder i ("{i}") becomes argument i; the search goes on after each inserted
// argument, so an argument is never searched itself.
std::string substitute(std::string value, int count, char** arguments) {
  for (int i = 0; i < count; ++i) {
    std::string mark = "{";  // appended piecewise: GCC 12 warns falsely on "{" + ... at -O3
    mark += std::to_string(i);
    mark += '}';
    const std::string_view argument = arguments[i] ? arguments[i] : "";
    for (std::size_t at = value.find(mark); at != std::string::npos;
         at = value.find(mark, at + argument.size())) {
      value.replace(at, mark.size(), argument);
    }
  }
  return value;
}

void WriteLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

}  // namespace

YProperties& YProperties::getInstance() {
  static YProperties instance;
  return instance;
}

std::optional<std::string> YProperties::get(const char* file, const char* key,
                                            std::string& message) {
  return fetch(file, key, message);
}

std::optional<std::string> YProperties::get(const char* file, const char* key, int count,
                                            char** arguments, std::string& message) {
  std::optional<std::string> value = fetch(file, key, message);
  if (value) value = substitute(std::move(*value), count, arguments);
  return value;
}

int YProperties::main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: %s key fileName {arguments}\n",
                 argc > 0 && argv[0] ? argv[0] : "propquery");
    return -1;
  }
  YProperties& properties = getInstance();
  std::string message;
  const std::optional<std::string> value =
      argc > 3 ? properties.get(argv[2], argv[1], argc - 3, argv + 3, message)
               : properties.get(argv[2], argv[1], message);
  if (value)
    WriteLine(stdout, *value);
  else
    WriteLine(stderr, message);
  return 0;
}

}  // namespace tools

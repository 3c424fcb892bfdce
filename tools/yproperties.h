#pragma once
// Lookup of one key in a properties file (key = value lines with backslash continuation
// lines), with numbered placeholders {0}, {1}, ... of the value replaced by arguments.
#include <optional>
#include <string>

namespace tools {

class YProperties {
public:
  static YProperties& getInstance();
  // The propquery command line: key fileName {arguments}. Returns the exit status.
  static int main(int argc, char** argv);

  // The value of key in file; nullopt with the reason in message.
  std::optional<std::string> get(const char* file, const char* key, std::string& message);
  // The same with placeholder i replaced by arguments[i], for i below count.
  std::optional<std::string> get(const char* file, const char* key, int count,
                                 char** arguments, std::string& message);

  YProperties(const YProperties&) = delete;
  YProperties& operator=(const YProperties&) = delete;

private:
  YProperties() = default;
};

}  // namespace tools

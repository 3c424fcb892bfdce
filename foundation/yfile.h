#pragma once
// Text file helpers of the foundation library: a line reader with a length limit, and the
// replacement of a file through a temporary in the same directory.
#include <cstdio>
#include <string>
#include <string_view>

namespace foundation {

// Reads newline-ended lines of at most a given length from an open stream.
class YLineReader {
public:
  enum Result { Line, TooLong, End };
  YLineReader(std::FILE* file, std::size_t maxLength) : file_(file), max_(maxLength) {}
  // Line: line holds the next line without its newline. TooLong: the next line was longer
  // than the limit and has been skipped. End: end of file; a last line without a newline
  // is not a line.
  Result Next(std::string& line);

private:
  std::FILE* file_;
  std::size_t max_;
};

// Writes a new version of a file: the text goes to a fresh temporary (mkstemp) next to the
// file, which replaces the file by rename() only when every write and the close succeeded.
// The new file has mode 0666 less the umask. Otherwise the original stays untouched.
class YFileReplace {
public:
  explicit YFileReplace(const char* path);
  ~YFileReplace();  // removes the temporary unless committed
  YFileReplace(const YFileReplace&) = delete;
  YFileReplace& operator=(const YFileReplace&) = delete;

  bool Ok() const { return file_ != nullptr; }  // the temporary is open
  void Put(std::string_view text);              // failures are remembered for Commit
  bool Commit();                                // close and rename; false on any failure

private:
  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace foundation

#pragma once
// Text file helpers of the foundation library: a line reader with a length limit, and the
// replacement of a file through a temporary in the same directory.
#include <sys/types.h>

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

// Writes a new version of a file, the one way the library replaces files. A regular file
// (or a new one) gets its text in a fresh temporary (mkstemp) beside it, named after it,
// which replaces it by rename() only when every write and the close succeeded; otherwise
// the original stays untouched. An existing file keeps its mode; a new one gets 0666 less
// the umask. A symbolic link stays and the file it names is replaced. A device or pipe (a
// terminal, /dev/stdout) has nothing to replace and is written in place.
//
// With Links::Replace the path itself is replaced, whatever it names now: a file planted
// there (a symbolic link, a pipe) is swapped out, never written through, and the new file
// always gets 0666 less the umask. This is the form for a file of a fixed name in a
// directory that others can write.
class YFileReplace {
public:
  enum class Links { Follow, Replace };
  explicit YFileReplace(const char* path, Links links = Links::Follow);
  ~YFileReplace();  // removes the temporary unless committed
  YFileReplace(const YFileReplace&) = delete;
  YFileReplace& operator=(const YFileReplace&) = delete;

  bool Ok() const { return file_ != nullptr; }  // the file is open for writing
  void Put(std::string_view text);              // failures are remembered for Commit
  bool Commit();                                // close and rename; false on any failure

private:
  std::string target_;
  std::string temp_;  // empty when writing in place
  std::FILE* file_ = nullptr;
  mode_t mode_ = 0;
  bool failed_ = false;
};

}  // namespace foundation

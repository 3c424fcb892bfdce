#include "foundation/yfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace foundation {

YLineReader::Result YLineReader::Next(std::string& line) {
  line.clear();
  bool tooLong = false;
  for (int c; (c = std::getc(file_)) != EOF;) {
    if (c == '\n') return tooLong ? TooLong : Line;
    if (line.size() < max_)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  return End;
}

YFileReplace::YFileReplace(const char* path) : path_(path ? path : "") {
  if (path_.empty()) return;
  std::string name = path_ + ".XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return;
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(fd, 0666 & ~mask) != 0 || (file_ = fdopen(fd, "w")) == nullptr) {
    close(fd);
    unlink(name.c_str());
    return;
  }
  temp_ = std::move(name);
}

YFileReplace::~YFileReplace() {
  if (file_) std::fclose(file_);
  if (!temp_.empty()) unlink(temp_.c_str());
}

void YFileReplace::Put(std::string_view text) {
  if (!file_ || std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool YFileReplace::Commit() {
  if (!file_) return false;
  bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  ok = ok && std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (ok) temp_.clear();  // nothing left to remove
  return ok;
}

}  // namespace foundation

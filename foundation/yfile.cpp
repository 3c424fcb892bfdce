/*
 * Line reading and whole-file replacement. YLineReader::Next returns one line at a time without
 * its newline and flags lines longer than its limit. YFileReplace resolves the target and writes
 * into a temporary made by common::MakeTemp. On Commit it gives the temporary the old file's mode,
 * or the umask default, and renames it over the target. A temporary left without a successful
 * Commit is removed by the destructor. A target that exists but is not a regular file is written
 * in place.
 */
#include "foundation/yfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "common/temp_name.h"

namespace foundation {

YLineReader::Result YLineReader::Next(std::string& line) {
  line.clear();
  bool tooLong = false;
  for (int c; (c = std::getc(file_)) != EOF;) {
    if (c == '\n') return tooLong ? TooLong : Line;
    // Past max_ the rest of the line is read and dropped, so the next call starts at the next
    // line.
    if (line.size() < max_)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  return End;
}

namespace {

// The file a path names: symbolic links are followed; a path that names nothing yet stays.
std::string Resolve(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string target = real;
  std::free(real);
  return target;
}

mode_t NewFileMode() {
  // The umask can only be read by setting it; the second call restores it. With 022, new files get
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

YFileReplace::YFileReplace(const char* path, Links links) {
  if (!path || !*path) return;
  const bool follow = links == Links::Follow;
  target_ = follow ? Resolve(path) : path;
  struct stat st {};
  // The existing mode is taken only when links are followed; otherwise the umask default is used.
  const bool exists = follow && stat(target_.c_str(), &st) == 0;
  // Devices, FIFOs and other non-regular files are opened and written directly, since a rename
  // would replace them.
  if (exists && !S_ISREG(st.st_mode)) {
    const int fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0 && (file_ = fdopen(fd, "w")) == nullptr) close(fd);
    return;
  }
  // 07777 keeps the setuid, setgid and sticky bits along with the permissions.
  mode_ = exists ? (st.st_mode & 07777) : NewFileMode();
  std::string name;
  const int fd = common::MakeTemp(target_, name);
  if (fd < 0) return;
  if ((file_ = fdopen(fd, "w")) == nullptr) {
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
  // The temporary is private (0600) while written and gets its final mode only now.
  ok = ok && (temp_.empty() || fchmod(fileno(file_), mode_) == 0);
  // fclose runs even when writing already failed, so the stream is always released.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (temp_.empty()) return ok;
  // rename replaces the target in one step, so readers see either the old or the new file.
  ok = ok && std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (ok) temp_.clear();  // nothing left to remove
  return ok;
}

}  // namespace foundation

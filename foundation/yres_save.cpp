// Writing the registry tree in the registry file syntax.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string_view>

#include "foundation/ycfg.h"
#include "foundation/yres.h"
#include "foundation/ystring.h"

namespace foundation {

namespace {

// A bare word of the syntax: letters, digits and '_'.
bool IsBareName(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (!std::isalnum(c) && c != '_') return false;
  }
  return true;
}

// The syntax has no escape: a double quote cannot be written inside a word.
bool Writable(const char* s) { return !s || !std::strchr(s, '"'); }

void PutWord(std::ostream& os, const char* s, bool quote) {
  if (quote)
    os << '"' << (s ? s : "") << '"';
  else
    os << s;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes a device or pipe (a terminal, for one) in place: there is nothing to replace.
long WriteInPlace(const char* path, std::string_view text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return YErrOpen;
  const bool ok = WriteAll(fd, text);
  return close(fd) == 0 && ok ? 0L : long{YErrInvalid};
}

// Replaces the file through a fresh temporary in its directory, so that a failure
// leaves the old file whole. The file keeps its mode; a new one gets 0644. A symbolic
// link stays and the file it names is replaced. Returns 0 or an error number.
long ReplaceFile(const char* path, std::string_view text) {
  if (!*path) return YErrOpen;
  std::string target = path;
  if (char* real = realpath(path, nullptr)) {
    target = real;
    std::free(real);
  }
  mode_t mode = 0644;
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return WriteInPlace(target.c_str(), text);
    mode = st.st_mode & 07777;
  }
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return YErrOpen;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text);
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return YErrInvalid;
  }
  return 0;
}

}  // namespace

YRes& YRes::Save(const char* file) {
  if (Errnum() == YErrSyntax) return *this;
  std::ostringstream text;
  if (!Traverse(text, root_.get(), 0)) return *this;
  if (const long error = ReplaceFile(file ? file : file_.c_str(), text.str())) Errnum(error);
  return *this;
}

void YRes::FillSp(std::ostream& os, unsigned long n) {
  for (; n > 0; --n) os << ' ';
}

bool YRes::Traverse(std::ostream& os, YHash* table, unsigned long indent) {
  if (!table || table->Count() == 0) return true;
  const char** keys = nullptr;
  table->KeyList(&keys);
  for (unsigned long i = 0; i <= table->Count(); ++i) {
    if (keys[i] && !WriteEntry(os, table, keys[i], indent)) return false;
  }
  return true;
}

bool YRes::WriteEntry(std::ostream& os, YHash* table, const char* key, unsigned long indent) {
  const auto refuse = [this] {
    Errnum(YErrInvalid);
    return false;
  };
  // A section's name is quoted unless the scanner reads it back as one word.
  const auto open = [&] {
    FillSp(os, indent);
    PutWord(os, key, !IsBareName(key));
    os << " {\n";
  };
  const auto close = [&] {
    FillSp(os, indent);
    os << "}\n";
  };
  void* value = nullptr;
  table->Get(key, value);
  switch (table->GetType(key)) {
    case YHash::TypeString: {
      const char* text = static_cast<const char*>(value);
      if (!Writable(key) || !Writable(text)) return refuse();
      FillSp(os, indent);
      PutWord(os, key, YStrQuote(key));
      os << " = ";
      PutWord(os, text, YStrQuote(text));
      os << ";\n";
      return true;
    }
    case YHash::TypeSection:
      if (!Writable(key)) return refuse();
      open();
      if (!Traverse(os, static_cast<YHash*>(value), indent + 4)) return false;
      close();
      return true;
    case YHash::TypeConfig: {
      const char* file = static_cast<YCfg*>(value)->FileName();
      if (!Writable(key) || !Writable(file)) return refuse();
      open();
      FillSp(os, indent + 4);
      os << ":include:ini\"" << file << "\";\n";
      close();
      return true;
    }
    case YHash::TypeObject:  // would be ":res", which no statement reads back
      return refuse();
    default:  // other kinds are not part of the file
      return true;
  }
}

}  // namespace foundation

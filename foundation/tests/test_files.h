/*
 * Helpers for the foundation tests. TempDir makes a private directory under the system temporary
 * path and removes it, contents and all, when destroyed. WriteFile and ReadFile move whole files
 * as raw bytes. Mode reads permission bits, and Umask sets the process umask for one scope.
 */
#pragma once
// Test helpers: a fresh temporary directory, and reading or writing a whole file.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace foundation_test {

class TempDir {
public:
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "ydn-foundation-XXXXXX").string();
    // When mkdtemp fails the path stays empty: File then gives "/" plus the name, and nothing is
    // removed.
    if (mkdtemp(name.data())) path_ = name;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline unsigned Mode(const std::string& path) {
  struct stat st {};
  // Permission, setuid, setgid and sticky bits only; 0 when stat fails.
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Sets the umask for one scope.
class Umask {
public:
  // umask returns the previous mask, which the destructor puts back.
  explicit Umask(mode_t mask) : old_(umask(mask)) {}
  ~Umask() { umask(old_); }

private:
  mode_t old_;
};

}  // namespace foundation_test

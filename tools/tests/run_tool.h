#pragma once
// Runs the built tools as a user would: an argument vector (no shell), a working
// directory, standard output and error captured, and the exit status.
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tools::test {

struct ToolRun {
  int status = -1;  // exit status; -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// The path of a built tool.
std::string ToolPath(const std::string& tool);

// Runs the tool in dir. A file size limit above 0 makes every write past that many
// bytes fail (as on a full disk), also for root.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                const std::filesystem::path& dir, rlim_t fileSizeLimit = 0);

// A fresh directory, removed with everything in it at the end.
class ScratchDir {
public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // The names of the directory's entries, sorted.
  std::vector<std::string> Names() const;

private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace tools::test

/*
 * Starts a built tool in its own process and gives back its exit status and everything it wrote.
 * RunTool builds the argument vector with the tool path first and forks. The child takes its input
 * from /dev/null, writes into two unnamed temporary files, changes into the requested directory,
 * optionally caps file sizes, and execs the tool. The parent waits and then reads both files back.
 * Any failure in the child before exec exits with 127, so it appears as that status. ScratchDir
 * creates a unique directory under the system temp path and removes it recursively when it is
 * destroyed.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace tools::test {
namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File TempFile() {
  // Files from tmpfile disappear when closed, and fclose as the deleter closes them when the
  // handle goes out of scope.
  File f(std::tmpfile(), &std::fclose);
  if (!f) throw std::runtime_error("tmpfile failed");
  return f;
}

std::string Contents(std::FILE* f) {
  // The child wrote through a descriptor that shares this file's offset, so the offset sits at the
  // end until it is rewound.
  std::rewind(f);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  return text;
}

}  // namespace

std::string ToolPath(const std::string& tool) {
  // Without the variable, the build directory is taken as two levels above the working directory.
  const char* build = std::getenv("YDN_BUILD_DIR");
  return std::string(build ? build : "../../build") + "/tools/" + tool;
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, const fs::path& dir,
                rlim_t fileSizeLimit) {
  const std::string program = ToolPath(tool);
  // execv takes non-const pointers; the strings stay alive in the child until the exec replaces
  // it.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const File out = TempFile();
  const File err = TempFile();
  // Pending stdio buffers are flushed before fork, so neither process writes them a second time.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(fileno(out.get()), 1) < 0 ||
        dup2(fileno(err.get()), 2) < 0 || chdir(dir.c_str()) != 0) {
      // _exit skips atexit handlers and the buffers the child copied from the parent.
      _exit(127);
    }
    if (fileSizeLimit > 0) {
      // Setting both the soft and the hard limit keeps the tool from raising its own limit again.
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int raw = 0;
  // Waiting is retried when a signal interrupts it.
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Contents(out.get()), Contents(err.get())};
}

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "tools-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing if removal fails.
  fs::remove_all(path_, ignored);
}

fs::path ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  const fs::path file = path_ / name;
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the path is returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string ScratchDir::Read(const std::string& name) const { return ReadFile(path_ / name); }

std::vector<std::string> ScratchDir::Names() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration order is unspecified, and sorting lets tests compare against fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tools::test

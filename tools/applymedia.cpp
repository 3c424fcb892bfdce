// applymedia: inserts the page-size commands for a paper code into an RTL/PCL job right
// after its first printer reset. The job is rewritten into a fresh temporary beside it,
// which replaces it only when everything was read and written; on any failure the job
// stays as it was and the exit status is 1.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/temp_name.h"

namespace tools {
namespace {

constexpr char kEsc = '\x1b';

// Finds the two-byte reset ESC 'E' across the blocks of a job. A byte that breaks a
// partial match starts the search again from ESC without being compared itself.
class ResetFinder {
public:
  // The end of the reset within the block, or npos when it is not complete there.
  std::size_t Feed(std::string_view block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      if (block[i] != kReset[matched_]) {
        matched_ = 0;
      } else if (++matched_ == kReset.size()) {
        return i + 1;
      }
    }
    return std::string_view::npos;
  }

private:
  static constexpr std::string_view kReset{"\x1b" "E"};
  std::size_t matched_ = 0;
};

// The commands that select the paper, the code inserted as given.
std::string MediaCommands(const char* code) {
  std::string s;
  s += kEsc;
  s += "&l";
  s += code;
  s += 'A';
  s += kEsc;
  s += "&l72Z";
  s += kEsc;
  s += "&l0E";
  return s;
}

// One job rewrite: the input job and the temporary that takes its place.
class Patcher {
public:
  Patcher(const char* program, const char* job) : program_(program), job_(job) {}
  ~Patcher() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (made_) unlink(temp_.c_str());
  }
  Patcher(const Patcher&) = delete;
  Patcher& operator=(const Patcher&) = delete;

  int Run(const char* code) {
    in_ = std::fopen(job_, "rb");
    if (!in_) return Fail("error opening %s for read", job_);
    if (!OpenTemp()) return Fail("error opening %s for write", temp_.c_str());
    bool found = false;
    if (!Copy(MediaCommands(code), found)) return 1;
    if (std::fclose(std::exchange(out_, nullptr)) != 0) {
      return Fail("error writing %s", temp_.c_str());
    }
    if (std::fclose(std::exchange(in_, nullptr)) != 0) return Fail("error reading %s", job_);
    if (!found) {
      std::fprintf(stderr, "%s: reset sequence not found - %s unchanged\n", program_, job_);
      return 1;
    }
    if (std::rename(temp_.c_str(), job_) != 0) {
      return Fail("error replacing %s with %s", job_, temp_.c_str());
    }
    made_ = false;  // it is the job now
    return 0;
  }

private:
  // A fresh file next to the job, with the job's permissions, so that the rename keeps them.
  bool OpenTemp() {
    const int fd = common::MakeTemp(job_, temp_);
    if (fd < 0) return false;
    made_ = true;
    struct stat st {};
    if (fstat(fileno(in_), &st) != 0 || fchmod(fd, st.st_mode & 07777) != 0 ||
        !(out_ = fdopen(fd, "wb"))) {
      const int error = errno;
      close(fd);
      errno = error;
      return false;
    }
    return true;
  }

  bool Copy(const std::string& commands, bool& found) {
    ResetFinder finder;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
      const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in_);
      if (n == 0) break;
      std::string_view block(buffer.data(), n);
      if (!found) {
        const std::size_t end = finder.Feed(block);
        if (end != std::string_view::npos) {
          found = true;
          if (!Write(block.substr(0, end)) || !Write(commands)) return false;
          block.remove_prefix(end);
        }
      }
      if (!Write(block)) return false;
    }
    if (std::ferror(in_)) {
      Fail("error reading %s", job_);
      return false;
    }
    return true;
  }

  bool Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) == bytes.size()) return true;
    Fail("error writing %s", temp_.c_str());
    return false;
  }

  // One message line with the system error text; the exit status of every failure.
  int Fail(const char* what, const char* a, const char* b = nullptr) {
    const std::string reason = std::strerror(errno);
    std::fprintf(stderr, "%s: ", program_);
    std::fprintf(stderr, what, a, b);
    std::fprintf(stderr, " - %s\n", reason.c_str());
    return 1;
  }

  const char* program_;
  const char* job_;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::string temp_;
  bool made_ = false;  // temp_ exists and is removed at the end
};

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "applymedia";
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s: <rtl file> <paper size code>\n", program);
    return 1;
  }
  return tools::Patcher(program, argv[1]).Run(argv[2]);
}

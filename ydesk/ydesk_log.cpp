#include "ydesk/ydesk_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace ydesk {

namespace {

// The log opened for appending, or -1. Its name is fixed and the work directory may be
// shared: a link or someone else's file planted there is not written.
int OpenLog(const std::string& name) {
  const int fd = open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void RedirectOutput(const std::string& workDir, bool debug) {
  std::string name = debug ? workDir + "ydesk.log" : "/dev/null";
  int fd = debug ? OpenLog(name) : -1;
  if (fd < 0) {
    // Never left closed: the next file opened would become descriptor 1 or 2.
    name = "/dev/null";
    fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  // Each flushed at once, so that a shared log holds them in this order.
  std::printf("stdout redirected to %s\n", name.c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "stderr redirected to %s\n", name.c_str());
  std::fflush(stderr);
}

}  // namespace ydesk

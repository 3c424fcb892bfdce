#include "ydesk/ychildlaunch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <string_view>

namespace ydesk {

namespace {

constexpr int kFailed = 127;

// What the child uses after the fork, made ready in the parent.
struct Prepared {
  std::vector<char*> argv;  // points into the plan's args, ends with null
  std::string chdirFailure; // the start of the line telling why the work directory failed
  int maxFd = 0;            // the descriptors to close when close_range is missing
};

void WriteAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The error number in decimal, without the C library's formatting.
void WriteNumber(int fd, int value) {
  char digits[16];
  std::size_t n = sizeof digits;
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits[--n] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && n > 0);
  WriteAll(fd, digits + n, sizeof digits - n);
}

void CloseAbove2(int maxFd) {
  if (close_range(3, ~0U, 0) == 0) return;
  for (int fd = 3; fd < maxFd; ++fd) close(fd);
}

// The child's side, from the fork to the exec: only async-signal-safe calls, no writes to
// memory it shares with the parent.
[[noreturn]] void RunChild(const ChildPlan& plan, const Prepared& prepared) {
  // What ydesk catches or ignores is not the program's business, nor is its signal mask.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : {SIGCHLD, SIGPWR, SIGQUIT, SIGPIPE}) sigaction(sig, &dfl, nullptr);
  // The ending signals ydesk catches are the program's again; one ydesk was started ignoring
  // stays ignored, as for a program started without ydesk.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaction(sig, &dfl, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  if (plan.ownGroup) {
    if (setpgid(0, 0) != 0) _exit(kFailed);
    // Outside the terminal's foreground group a read from it would stop the stage for good.
    const int in = open("/dev/null", O_RDONLY);
    if (in < 0 || (in != 0 && dup2(in, 0) != 0)) _exit(kFailed);
    if (in != 0) close(in);
  }
  if (!plan.workDir.empty() && chdir(plan.workDir.c_str()) != 0) {
    const int error = errno;
    WriteAll(2, prepared.chdirFailure.data(), prepared.chdirFailure.size());
    WriteNumber(2, error);
    WriteAll(2, ")\n", 2);
    _exit(kFailed);
  }
  WriteAll(2, plan.execLine.data(), plan.execLine.size());
  CloseAbove2(prepared.maxFd);
  if (plan.path.empty()) _exit(0);
  execve(plan.path.c_str(), prepared.argv.data(), environ);
  _exit(kFailed);
}

}  // namespace

ChildPlan ChildPlan::ForShell(const std::string& line) {
  ChildPlan plan;
  plan.ownGroup = true;
  plan.path = "/bin/sh";
  // "--": a line that begins with '-' is still the command, not an option of the shell.
  plan.args = {"sh", "-c", "--", line};
  return plan;
}

ChildPlan ChildPlan::ForProgram(const char* path, const char* const* argv) {
  ChildPlan plan;
  plan.path = path ? path : "";
  for (; argv && *argv; ++argv) plan.args.emplace_back(*argv);
  return plan;
}

pid_t LaunchChild(const ChildPlan& plan) {
  Prepared prepared;
  for (const std::string& arg : plan.args) prepared.argv.push_back(const_cast<char*>(arg.c_str()));
  prepared.argv.push_back(nullptr);
  prepared.chdirFailure = "cannot run in the work directory " + plan.workDir + " (error ";
  struct rlimit files {};
  const bool limited = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY;
  prepared.maxFd = limited ? static_cast<int>(std::min<rlim_t>(files.rlim_cur, INT_MAX)) : 65536;

  // vfork: no copy of the parent's page tables (costly for a Qt program, more so under the
  // sanitizers), and the parent goes on only once the child has exec'd or ended. The child
  // shares the parent's memory until then, so it writes none (errno aside, which the
  // parent reads only when no child was made): it reads the plan, keeps its values on its
  // own stack and makes system calls only. Every signal waits until the child has put back
  // the default handlers: a handler of ydesk's run in the child would act for ydesk.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = vfork();
  if (pid == 0) RunChild(plan, prepared);
  const int error = errno;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  // The child made its group before its exec; set here too, so that it stands whatever
  // the order.
  if (pid > 0 && plan.ownGroup) setpgid(pid, pid);
  return pid;
}

}  // namespace ydesk

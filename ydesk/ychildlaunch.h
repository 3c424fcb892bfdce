#pragma once
// Starting one child process. Everything the child needs is made in the parent before the
// fork: in a program with threads (Qt runs some) the child may call only functions that
// are safe after fork until it execs, and it shares the parent's memory until then.
#include <sys/types.h>

#include <string>
#include <vector>

namespace ydesk {

struct ChildPlan {
  // A stage: a process group of its own, standard input on "/dev/null".
  bool ownGroup = false;
  // The directory the child runs in; empty: where the parent is.
  std::string workDir;
  // The text written to standard error before the exec.
  std::string execLine;
  // The program and its arguments; an empty path ends the child at once with status 0.
  std::string path;
  std::vector<std::string> args;

  // The shell's command line "sh -c line", as system() runs it.
  static ChildPlan ForShell(const std::string& line);
  static ChildPlan ForProgram(const char* path, const char* const* argv);
};

// Forks and starts the plan in the child; the parent gets the child's id, or -1 with
// errno when no process could be made. Any failure in the child ends it with status 127.
pid_t LaunchChild(const ChildPlan& plan);

}  // namespace ydesk

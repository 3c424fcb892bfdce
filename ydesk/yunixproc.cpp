#include "ydesk/yunixproc.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <string>

#include "ydesk/ychildlaunch.h"
#include "ydesk/ychildren.h"

namespace ydesk {

using foundation::YErrMissingArg;
using foundation::YErrNoProgram;

YProc* MakeProc() { return new YUnixProc; }

YUnixProc::~YUnixProc() {
  if (live_ && GetMode() == Shell) Stop();
  if (live_) children::Disown(pid_);
}

YProc& YUnixProc::Start(const char* path, const char** argv, const char* line) {
  SetWhere(Starting);
  if (!path || !*path) {
    Errnum(YErrNoProgram);
    return SetWhere(Failed);
  }
  if (!argv || !argv[0] || !*argv[0]) {
    Errnum(YErrMissingArg);
    return SetWhere(Failed);
  }
  // An earlier child that still runs no longer reports here.
  if (live_) children::Disown(pid_);
  live_ = false;

  ChildPlan plan;
  if (GetMode() == Shell)
    plan = ChildPlan::ForShell(line ? line : "");
  else if (GetMode() == Direct)
    plan = ChildPlan::ForProgram(path, argv);
  const char* work = std::getenv("YDNWRK");
  plan.workDir = work ? work : "";
  plan.execLine = std::string("exec: ") + (line ? line : "") + "\n";

  children::Watch();
  const pid_t pid = LaunchChild(plan);
  if (pid < 0) {
    Errnum(errno);
    return SetWhere(Failed);
  }
  pid_ = pid;
  live_ = true;
  children::Add(pid, this);
  return SetWhere(Running);
}

YProc& YUnixProc::Stop() {
  if (pid_ == 0) return *this;  // never started a child
  // A child that has ended counts as gone even before the reaper ran.
  children::ReapAll();
  if (!live_ || GetMode() != Shell) {
    // Its number, and its group's, may already name someone else's processes.
    Errnum(ESRCH);
    return *this;
  }
  if (kill(-pid_, SIGKILL) != 0) {
    Errnum(errno);
    return *this;
  }
  return SetWhere(Killed);
}

YProc& YUnixProc::Wait() {
  if (live_) children::WaitFor(pid_);
  return *this;
}

void YUnixProc::Ended(int waitStatus, bool known) {
  live_ = false;
  long status = -1;
  if (known && WIFEXITED(waitStatus))
    status = WEXITSTATUS(waitStatus);
  else if (known && WIFSIGNALED(waitStatus))
    status = 128 + WTERMSIG(waitStatus);  // as the shell reports a killed command
  SetStatus(status);
  if (RunState() != Killed) SetWhere(status == 0 ? Finished : Failed);
}

void YUnixProc::Reap() { children::ReapAll(); }

void YUnixProc::tellStatus(int) { children::Notify(); }

void YUnixProc::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace ydesk

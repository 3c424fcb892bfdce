#pragma once
// The process runner of Unix: fork and exec, a child's end learnt by reaping it.
#include <sys/types.h>

#include "ydesk/yproc.h"

namespace ydesk {

class YUnixProc : public YProc {
public:
  YUnixProc() = default;
  // A stage still running is killed with its whole group; a direct child (the viewer)
  // goes on. Either is still reaped when it ends.
  ~YUnixProc() override;
  YUnixProc(const YUnixProc&) = delete;
  YUnixProc& operator=(const YUnixProc&) = delete;

  using YProc::Start;
  // 1024 and Failed without a path, 1002 and Failed without arguments; a fork that
  // fails stores errno and Failed. Otherwise Running once the child is made.
  YProc& Start(const char* path, const char** argv, const char* line) override;
  // Kills the stage's process group while its leader has not been reaped, and sets
  // Killed. Once it has been reaped (or for a direct child, which has no group of its
  // own) nothing is sent: ESRCH, and the state stays.
  YProc& Stop() override;
  // Waits for this runner's child and takes its status and state.
  YProc& Wait() override;
  long ProcId() const override { return pid_; }
  std::FILE* InputStream() const override { return input_; }
  std::FILE* OutputStream() const override { return output_; }

  const char* Name() const override { return "YUnixProc"; }
  void Print(std::ostream& os) const override;

  // The SIGCHLD handler: wakes the main thread's reaper and touches nothing else.
  static void tellStatus(int signal);
  // The child's end as waitpid gave it, or unknown when someone else reaped it: status 0
  // gives Finished, anything else Failed (a runner Killed stays Killed). Main thread.
  void Ended(int waitStatus, bool known);

protected:
  void Reap() override;

private:
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  pid_t pid_ = 0;
  bool live_ = false;  // the child has not been reaped
};

}  // namespace ydesk

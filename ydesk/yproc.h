#pragma once
// The process runner: the one way ydesk starts a child (a stage command line through the
// shell in a process group of its own, or the viewer and the help browser directly), with
// a start mode, a run state and the exit status of its child.
#include <cstdio>

#include "foundation/ybase.h"

namespace ydesk {

class YProc : public foundation::YBase {
public:
  // How the child runs. Any other value starts a child that ends at once.
  enum ProcMode : int {
    Direct = 0,  // the first word is the program's path (execv), the others its arguments
    Shell = 2,   // the command line through the shell, in a process group of its own
  };
  enum Where : int {
    Idle = -2,       // never started
    Failed = -1,     // no program or arguments, or the child ended with a non-zero status
    Finished = 0,    // the child ended with status 0
    Starting = 1,
    Running = 2,
    NoCommand = 3,   // the stage has no command line
    Killed = 4,
  };

  ~YProc() override = 0;

  // Starts a command line: mode Shell runs it expanded for the shell (each value one
  // shell word of itself); mode Direct runs the vector of ArgList(line, eval), each
  // word expanded once. More than 255 words: 1002 and Failed, nothing runs.
  YProc& Start(const char* line, bool eval);
  // Starts path with argv; line is the text of the "exec:" line and, in mode Shell,
  // the shell's command line.
  virtual YProc& Start(const char* path, const char** argv, const char* line) = 0;
  virtual YProc& Stop() = 0;
  virtual YProc& Wait() = 0;
  virtual long ProcId() const = 0;
  virtual std::FILE* InputStream() const = 0;
  virtual std::FILE* OutputStream() const = 0;

  ProcMode GetMode() const { return mode_; }
  YProc& SetMode(ProcMode mode);
  long GetStatus() const { return status_; }
  YProc& SetStatus(long status);
  // The run state. While the child may still run (Starting, Running), the children that
  // have ended are reaped first, so that polling alone sees every end.
  Where GetWhere();
  // The run state as it stands, without reaping: what the last GetWhere (or the runner's
  // own steps since) left, so that several readers of one poll see one state.
  Where RunState() const { return where_; }
  YProc& SetWhere(Where where);

protected:
  YProc() = default;
  // Learns the ends of the children; called by GetWhere while a child may run.
  virtual void Reap() = 0;

private:
  ProcMode mode_ = Direct;
  long status_ = 0;
  Where where_ = Idle;
};

// A new runner of this platform; the caller owns it.
YProc* MakeProc();

}  // namespace ydesk

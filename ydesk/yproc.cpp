/*
 * Base of the process runner: its Start(line, eval) expands a command line, splits it into words
 * and hands both to the platform's Start. It also holds the mode, exit status and run state, and
 * reads the run state after reaping while a child may run.
 */
#include "ydesk/yproc.h"

#include <string>

#include "foundation/ysys.h"

namespace ydesk {

using foundation::YSys;

YProc::~YProc() = default;

YProc& YProc::Start(const char* line, bool eval) {
  YSys* sys = YSys::getInstance();
  std::string expanded;
  // The expanded line is handed to the platform Start; the mode chooses shell or plain expansion.
  sys->Eval(line, expanded, mode_ == Shell ? YSys::EvalMode::Shell : YSys::EvalMode::Plain);
  char** argv = sys->ArgList(line, eval);
  // A line that cannot be split leaves the runner Failed; nothing is started.
  if (!argv) {
    Errnum(foundation::YErrMissingArg);
    return SetWhere(Failed);
  }
  return Start(argv[0], const_cast<const char**>(argv), expanded.c_str());
}

YProc& YProc::SetMode(ProcMode mode) {
  mode_ = mode;
  return *this;
}

YProc& YProc::SetStatus(long status) {
  status_ = status;
  return *this;
}

YProc::Where YProc::GetWhere() {
  // Idle, Failed, Finished, NoCommand and Killed are returned without reaping.
  if (where_ == Starting || where_ == Running) Reap();
  return where_;
}

YProc& YProc::SetWhere(Where where) {
  where_ = where;
  return *this;
}

}  // namespace ydesk

#pragma once
// Driving a print request as the job timer does, without an event loop: the request is set,
// started and its first stage run; then each poll of the runner that finds a stage finished
// starts the next one, until none is left or a stage fails, has no command or is killed.
#include <chrono>
#include <thread>

#include "ydesk/ystage.h"

namespace ydesk_test {

// Polls until the request has ended, or the time is up; returns the last state, which is
// Finished when every stage ran (the timer sets it so once Restart finds no stage left).
inline ydesk::YProc::Where DriveRequest(ydesk::YStage& request,
                                        std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  using ydesk::YProc;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    YProc* proc = request.GetProc();
    if (!proc) return YProc::Idle;
    const YProc::Where where = proc->GetWhere();
    if (where == YProc::Finished) {
      request.Restart();
      if (!request.Eof()) continue;
      proc->SetWhere(YProc::Finished);
      return YProc::Finished;
    }
    if ((where != YProc::Starting && where != YProc::Running) ||
        std::chrono::steady_clock::now() > end)
      return where;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Set, Start and the first Restart, as Print does.
inline ydesk::YStage& StartRequest(ydesk::YStage& request, const char* name, const char* type,
                                   double length, double width, long rotate = 0, int quality = 1) {
  return request.Set(name, type, length, width, rotate, false, quality).Start().Restart();
}

}  // namespace ydesk_test

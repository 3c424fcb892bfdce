#pragma once
// Polling a process runner as the job timer does, without an event loop.
#include <chrono>
#include <thread>

namespace ydesk_test {

// Polls GetWhere() until it leaves Starting and Running, or the time is up; returns the
// last state seen.
template <class Runner>
auto WaitForEnd(Runner& runner, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  auto where = runner.GetWhere();
  while ((where == Runner::Starting || where == Runner::Running) &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    where = runner.GetWhere();
  }
  return where;
}

}  // namespace ydesk_test

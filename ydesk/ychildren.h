#pragma once
// The children the process runners started, and how their ends are learnt: by reaping each
// known child, in the main thread. The SIGCHLD handler only writes a byte to a self-pipe;
// a socket notifier on that pipe (while an application exists) and every poll of a running
// runner reap.
#include <sys/types.h>

namespace ydesk {

class YUnixProc;

namespace children {

// Wakes the main thread's reaper; the one thing the SIGCHLD handler does.
// Async-signal-safe.
void Notify();
// Installs the SIGCHLD handler and the self-pipe once, and the socket notifier when an
// application exists and has none yet. Call before starting a child.
void Watch();
// A started child and the runner it reports to (null: nobody; it is still reaped).
void Add(pid_t pid, YUnixProc* owner);
void Disown(pid_t pid);
// The child has not been reaped yet.
bool Known(pid_t pid);
// Reaps every known child that has ended and hands its status to its runner.
void ReapAll();
// Waits for one known child and hands its status to its runner.
void WaitFor(pid_t pid);

}  // namespace children
}  // namespace ydesk

#include "ydesk/ychildren.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <map>
#include <utility>
#include <vector>

#include "ydesk/yunixproc.h"

namespace ydesk::children {

namespace {

// The self-pipe: the handler writes to [1], the main thread drains [0]. Both ends are
// non-blocking and close-on-exec. Set once, before the handler is first installed.
int wakeup[2] = {-1, -1};

// Every started child not yet reaped, and the runner it reports to. Main thread only.
std::map<pid_t, YUnixProc*>& Table() {
  static auto* const table = new std::map<pid_t, YUnixProc*>;
  return *table;
}

QPointer<QSocketNotifier>& Notifier() {
  static QPointer<QSocketNotifier> notifier;
  return notifier;
}

void Drain() {
  char buf[64];
  while (read(wakeup[0], buf, sizeof buf) > 0) {
  }
}

void Report(YUnixProc* owner, int waitStatus, bool known) {
  if (owner) owner->Ended(waitStatus, known);
}

}  // namespace

void Notify() {
  const int saved = errno;
  if (wakeup[1] >= 0) (void)!write(wakeup[1], "", 1);
  errno = saved;
}

void Watch() {
  if (wakeup[0] < 0 && pipe2(wakeup, O_NONBLOCK | O_CLOEXEC) != 0) wakeup[0] = wakeup[1] = -1;
  struct sigaction action {};
  action.sa_handler = YUnixProc::tellStatus;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &action, nullptr);

  // Dies with the application; a later application gets a new one.
  QCoreApplication* app = QCoreApplication::instance();
  if (app && wakeup[0] >= 0 && !Notifier()) {
    auto* notifier = new QSocketNotifier(wakeup[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { ReapAll(); });
    Notifier() = notifier;
  }
}

void Add(pid_t pid, YUnixProc* owner) { Table()[pid] = owner; }

void Disown(pid_t pid) {
  if (auto it = Table().find(pid); it != Table().end()) it->second = nullptr;
}

bool Known(pid_t pid) { return Table().contains(pid); }

void ReapAll() {
  if (wakeup[0] >= 0) Drain();
  // The runners hear of their children once the table is consistent again.
  std::vector<std::pair<YUnixProc*, int>> ended;
  std::vector<YUnixProc*> lost;
  for (auto it = Table().begin(); it != Table().end();) {
    int status = 0;
    const pid_t r = waitpid(it->first, &status, WNOHANG);
    if (r == it->first) {
      ended.emplace_back(it->second, status);
    } else if (r < 0 && errno == ECHILD) {
      // Reaped by someone else: its status is lost.
      lost.push_back(it->second);
    } else {
      ++it;
      continue;
    }
    it = Table().erase(it);
  }
  for (auto [owner, status] : ended) Report(owner, status, true);
  for (YUnixProc* owner : lost) Report(owner, 0, false);
}

void WaitFor(pid_t pid) {
  auto it = Table().find(pid);
  if (it == Table().end()) return;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  YUnixProc* owner = it->second;
  Table().erase(it);
  Report(owner, status, r == pid);
}

}  // namespace ydesk::children

#include "ydesk/yending.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>

namespace ydesk::ending {

namespace {

// The self-pipe: the handler writes to [1], the loop drains [0]; non-blocking, close-on-exec.
int wakeup[2] = {-1, -1};
// The first of the signals that arrived; 0 while none did.
volatile sig_atomic_t caught = 0;

extern "C" void Caught(int signal) {
  const int saved = errno;
  if (caught == 0) caught = signal;
  (void)!write(wakeup[1], "", 1);
  errno = saved;
}

}  // namespace

void Watch() {
  if (wakeup[0] >= 0 || pipe2(wakeup, O_NONBLOCK | O_CLOEXEC) != 0) return;
  auto* notifier = new QSocketNotifier(wakeup[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char bytes[16];
    while (read(wakeup[0], bytes, sizeof bytes) > 0) {
    }
    // exit, not quit: a question box open at the moment ends as well, and none opens anew.
    QCoreApplication::exit(0);
  });
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = Caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

void ResendCaught() {
  const int signal = caught;
  if (signal == 0) return;
  std::fflush(nullptr);  // the log's last lines
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(signal, &dfl, nullptr);
  raise(signal);
}

}  // namespace ydesk::ending

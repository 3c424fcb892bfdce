#pragma once
// SIGTERM, SIGINT and SIGHUP end ydesk as closing its window does, so that what the window
// made (the trigger file's directory) is removed before the process ends.
namespace ydesk::ending {

// From now on each of the three quits the application's event loop: the handler only notes
// the signal and writes to a self-pipe, which the loop reads. A signal ydesk was started
// ignoring (nohup) stays ignored. Call once the application exists, before the window.
void Watch();
// After the loop and the window are gone: a signal that ended the loop ends the process as
// it would have ended it at once. Nothing when none did.
void ResendCaught();

}  // namespace ydesk::ending

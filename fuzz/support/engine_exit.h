#pragma once
// Fatal messages of the engine, libjpeg's standard error handling and a few other outside-input
// paths end the process with exit(): that is their documented answer to a file they cannot
// read, not a crash. The fuzz build links with -Wl,--wrap=exit, so that every call to exit()
// from the code under test (the suite's libraries and the static libjpeg) goes to __wrap_exit
// (engine_exit.cpp) instead; inside run_to_exit it ends only the current input.
#include <functional>

namespace fuzz {

// Runs body and returns 0, or the status of an exit() that ended it. The exit unwinds as a C++
// exception, so the destructors on the way close the files and free the memory of the run
// (a longjmp would skip them, and a long run would run out of descriptors and memory). The
// compiler takes exit() for a call that cannot throw: a function that called it directly with
// objects to destroy around the call would end in std::terminate. The exits the targets reach
// (rgb_status and libjpeg's C error handler) have none, and a terminate would show as a
// crash, not pass unseen.
int run_to_exit(const std::function<void()>& body);

}  // namespace fuzz

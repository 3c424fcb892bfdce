// Loaded (LD_PRELOAD) into a program that a test means to end at a known moment: the first time
// the program removes a file of the directory HOLD_AFTER_REMOVAL_IN names, it stays there, every
// signal let through, until a signal ends it. The test then acts while the removed file is held
// open, however slowly it gets to run.
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

extern "C" int unlink(const char* path)
{
    using Unlink = int (*)(const char*);
    static const Unlink real = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
    static std::atomic<bool> held{false};
    const int result = real(path);
    const char* dir = std::getenv("HOLD_AFTER_REMOVAL_IN");
    // Once only: a removal by the handler of the ending signal must go through.
    if (result == 0 && dir && *dir && std::strncmp(path, dir, std::strlen(dir)) == 0 && !held.exchange(true)) {
        sigset_t none;
        sigemptyset(&none);
        for (;;) sigsuspend(&none);
    }
    return result;
}

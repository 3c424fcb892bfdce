#include "support/engine_exit.h"

namespace fuzz {
namespace {

struct EngineExit {
    int status;
};

bool g_inside = false;  // set while run_to_exit runs the code under test

}  // namespace

int run_to_exit(const std::function<void()>& body)
{
    g_inside = true;
    try {
        body();
    } catch (const EngineExit& e) {
        g_inside = false;
        return e.status;
    }
    g_inside = false;
    return 0;
}

}  // namespace fuzz

// The linker sends every exit() of the fuzz build here (-Wl,--wrap=exit). Outside a run (the
// fuzzer's own end) the real exit runs. Not noexcept: the unwinding passes through the
// callers, which declare exit as not throwing but keep their unwind tables.
extern "C" [[noreturn]] void __real_exit(int status);

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    if (!fuzz::g_inside) __real_exit(status);
    fuzz::g_inside = false;
    throw fuzz::EngineExit{status};
}

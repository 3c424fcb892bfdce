#pragma once
// Runs a built program as a child that may set limits of its own first, and reports how it
// ended, its standard error and what it used (wait4's CPU time and peak memory).
#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Child {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
    double cpu = 0;   // seconds
    long peak_kb = 0;
    std::string err;
};

// What the child sets up for itself before it becomes the program.
struct ChildSetup {
    std::vector<std::pair<int, rlim_t>> limits;
    bool ignore_file_size_signal = false;  // a write past RLIMIT_FSIZE then fails with EFBIG
    std::vector<std::string> environment;  // added to the test's own
};

// A child whose allocations are bounded: an address space limit of `bytes`, or in the
// sanitizer build, which cannot start under one and whose operator new ends the process on a
// failure, a plain operator new over its malloc refusing any one block above `block_bytes`.
// An allocation past the bound then ends the run with the engine's memory message.
ChildSetup memory_bound(rlim_t bytes, size_t block_bytes);

// A child that, once it has removed a file of `dir` (a path ending in '/'), waits there until a
// signal ends it.
ChildSetup held_after_removal_in(const std::string& dir);

using Watch = std::function<void(pid_t, const std::string&)>;

// The program built in the build folder (YDN_BUILD_DIR), by its path there.
std::string built_program(const std::string& path);

// Runs the program with the arguments, standard output to /dev/null and standard error into
// the file `err`; `watch` runs while the child does. The setup's environment comes first, so
// that it wins over the test's own.
Child run_child(const std::string& program, const std::vector<std::string>& args, const std::string& err,
                const ChildSetup& setup = {}, const Watch& watch = {});


/*
 * Starts a built program in a forked child with the setup's environment, limits and signal choice,
 * waits for it, and gathers how it ended, its CPU time, peak memory and standard error.
 * memory_bound and held_after_removal_in only fill a ChildSetup; run_child applies it, adding the
 * environment entries before the inherited ones and setting the limits in the child just before
 * execve. The caller's watch runs in the parent while the child lives, before wait4 collects it.
 */
#include "child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "file_bytes.h"

std::string built_program(const std::string& path)
{
    return std::string(std::getenv("YDN_BUILD_DIR")) + "/" + path;
}

ChildSetup memory_bound([[maybe_unused]] rlim_t bytes, [[maybe_unused]] size_t block_bytes)
{
    ChildSetup setup;
#if defined(__SANITIZE_ADDRESS__)
    // The cap is passed in whole mebibytes: block_bytes >> 20, so any remainder below 1 MiB is
    // dropped.
    setup.environment = {"LD_PRELOAD=" NEW_FROM_MALLOC,
                         "ASAN_OPTIONS=verify_asan_link_order=0:allocator_may_return_null=1:max_allocation_size_mb=" +
                             std::to_string(block_bytes >> 20) + ":alloc_dealloc_mismatch=0:detect_leaks=0"};
#else
    setup.limits = {{RLIMIT_AS, bytes}};
#endif
    return setup;
}

ChildSetup held_after_removal_in(const std::string& dir)
{
    ChildSetup setup;
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The sanitizer's runtime must otherwise come first among the libraries loaded.
    const std::string options = asan && *asan ? std::string(asan) + ":" : "";
    setup.environment = {"LD_PRELOAD=" HOLD_AFTER_REMOVAL, "HOLD_AFTER_REMOVAL_IN=" + dir,
                         "ASAN_OPTIONS=" + options + "verify_asan_link_order=0"};
    return setup;
}

Child run_child(const std::string& program, const std::vector<std::string>& args, const std::string& err,
                const ChildSetup& setup, const Watch& watch)
{
    std::vector<std::string> env = setup.environment;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> envp, argv;
    // argv and envp point into words and env, which stay alive until execve has run.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [resource, value] : setup.limits) {
            // Soft and hard limits are set alike, so the program cannot raise them again.
            const rlimit limit{value, value};
            setrlimit(resource, &limit);
        }
        if (setup.ignore_file_size_signal) signal(SIGXFSZ, SIG_IGN);
        const int out = open("/dev/null", O_WRONLY), log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(log, 2);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve fails; _exit leaves without running the handlers or flushing the
        // buffers copied by fork.
        _exit(127);
    }
    if (watch) watch(pid, err);
    Child child;
    int raw = 0;
    rusage usage{};
    wait4(pid, &raw, 0, &usage);
    child.exited = WIFEXITED(raw);
    child.status = child.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
    // Seconds and microseconds are summed apart, for example 1 s 600000 µs user and 500000 µs
    // system give 1 + 1.1 = 2.1 seconds.
    child.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    child.peak_kb = usage.ru_maxrss;
    child.err = filebytes::read(err);
    return child;
}

#include "output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/temp_name.h"

namespace raster {
namespace {

// Names of the temporaries that exist in a directory until their job file is committed or
// discarded: removed by an exit or an ending signal. Slots hold malloc'd copies, so that a
// signal handler can read them at any moment.
std::atomic<char*> g_named[4];

void remove_named()
{
    for (std::atomic<char*>& slot : g_named)
        if (const char* name = slot.load()) unlink(name);
}

void name_temporary(const std::string& name)
{
    static const bool at_exit = std::atexit(remove_named) == 0;
    (void)at_exit;
    char* copy = strdup(name.c_str());
    for (std::atomic<char*>& slot : g_named) {
        char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, copy)) return;
    }
    std::free(copy);  // more job files than slots at once: left to the caller's own removal
}

void forget_temporary(const std::string& name)
{
    for (std::atomic<char*>& slot : g_named) {
        char* held = slot.load();
        if (held && name == held && slot.compare_exchange_strong(held, nullptr)) {
            std::free(held);
            return;
        }
    }
}

extern "C" void end_by_signal(int signal)
{
    remove_named();
    raise(signal);  // the handler was reset on entry: the default action ends the run
}

std::string resolve(const std::string& path)
{
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string target = real;
    std::free(real);
    return target;
}

std::string directory_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t new_file_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool same_file(const struct stat& a, int fd)
{
    struct stat b;
    return fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string descriptor_path(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// Links an unnamed file to a fresh name beside the target; empty when it could not.
std::string link_beside(int fd, const std::string& target)
{
    const std::string source = descriptor_path(fd);
    std::string name;
    const int linked = common::CreateTemp(target, name, [&source](std::string& pattern) {
        const size_t digits_at = pattern.size() - 6;
        // This run's own numbers first: another run linking beside the same target tries others.
        const unsigned first = static_cast<unsigned>(getpid()) << 4;
        for (unsigned i = 0; i <= 0xffffff; ++i) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%06x", (first + i) & 0xffffffu);
            pattern.replace(digits_at, 6, digits);
            if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, pattern.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
            if (errno != EEXIST) return -1;
        }
        return -1;
    });
    return linked == 0 ? name : std::string();
}

}  // namespace

FILE* OutputFile::open(const std::string& path)
{
    target_ = resolve(path);
    struct stat st;
    const bool exists = stat(target_.c_str(), &st) == 0;
    in_place_ = exists && (!S_ISREG(st.st_mode) || same_file(st, STDOUT_FILENO) || same_file(st, STDERR_FILENO));
    if (in_place_) return stream_ = std::fopen(target_.c_str(), "wb");
    mode_ = exists ? st.st_mode & 07777 : new_file_mode();

    // An unnamed file in the target's directory vanishes with the run whatever ends it; it
    // gets its name through /proc. Where either is missing, a named temporary stands in.
    int fd = -1;
    if (access("/proc/self/fd", X_OK) == 0)
        fd = ::open(directory_of(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name;
        fd = common::MakeTemp(target_, name, O_CLOEXEC);
        if (fd < 0) return nullptr;
        temp_ = std::move(name);
        name_temporary(temp_);
    }
    stream_ = fdopen(fd, "wb");
    if (!stream_) ::close(fd);  // the destructor removes a named temporary
    return stream_;
}

OutputFile::~OutputFile()
{
    if (stream_) std::fclose(stream_);
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        forget_temporary(temp_);
    }
}

bool OutputFile::commit()
{
    if (!stream_) return false;
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (ok && !in_place_) ok = put_in_place();
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    return ok;
}

// Every byte is written: the file takes its mode and then the target's name.
bool OutputFile::put_in_place()
{
    const int fd = fileno(stream_);
    if (fchmod(fd, mode_) != 0) return false;
    std::string named = std::move(temp_);
    temp_.clear();
    if (named.empty()) {
        named = link_beside(fd, target_);
        if (named.empty()) return false;
        name_temporary(named);
    }
    const bool renamed = std::rename(named.c_str(), target_.c_str()) == 0;
    if (!renamed) unlink(named.c_str());
    forget_temporary(named);
    return renamed;
}

void rgb_clean_up_on_signals()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old;
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = end_by_signal;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace raster

/*
 * Redirects standard error into a per-process log while the object lives. finish runs from the
 * destructor too, and setting fd_ to -1 makes every later call do nothing.
 */
#include "viewer/app/process_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "viewer/base/standard_error.h"

namespace viewer {

ProcessLog::ProcessLog() : name_("yviewer_" + std::to_string(getpid()) + ".log")
{
    fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // If the name already exists or is a link, creation fails and standard error is silenced
    // instead.
    if (fd_ < 0) {
        silenceStandardError();
        return;
    }
    // Text still buffered goes to the old descriptor 2 before dup2 replaces it.
    std::fflush(stderr);
    dup2(fd_, STDERR_FILENO);
}

ProcessLog::~ProcessLog() { finish(); }

void ProcessLog::finish()
{
    if (fd_ < 0) return;
    silenceStandardError();
    struct stat log, named;
    const bool measured = fstat(fd_, &log) == 0;
    // Only the file this process made: one put at the name since then stays.
    const bool same = measured && lstat(name_.c_str(), &named) == 0 && named.st_dev == log.st_dev &&
                      named.st_ino == log.st_ino;
    if (same && !(log.st_size > 0 && std::getenv("YDESK_DEBUG"))) unlink(name_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace viewer

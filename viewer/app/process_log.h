#pragma once
// The viewer's per-process log: standard error goes to "yviewer_<pid>.log" in the current
// directory, which is kept at the end only when something was written to it and YDESK_DEBUG
// is set.
#include <string>

namespace viewer {

class ProcessLog {
public:
    // Creates the log afresh (never through a link, never over a file that is there) and
    // puts it on descriptor 2. When it cannot be created, descriptor 2 goes to /dev/null.
    ProcessLog();
    ~ProcessLog();
    ProcessLog(const ProcessLog&) = delete;
    ProcessLog& operator=(const ProcessLog&) = delete;

    // Sends descriptor 2 to /dev/null, then removes the log this process created unless it
    // holds something and YDESK_DEBUG is set. Once only.
    void finish();

    const std::string& name() const { return name_; }
    bool created() const { return fd_ >= 0; }

private:
    std::string name_;
    int fd_ = -1;  // the log as created, for measuring it at the end
};

}  // namespace viewer

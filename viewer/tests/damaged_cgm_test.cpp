// The built yviewer on damaged metafiles and without its fonts, started as a user starts it: in
// a fresh working directory, on the offscreen platform, with YDESK_DEBUG set so that its log
// stays. Each file is still named "CGM" by identification; the viewer keeps its window open
// until it is ended, and what went wrong is reported: the interpreter's errors and the font
// catalogue's failure in the log (standard error), the interpreter's warnings on standard
// output, here a terminal as for a user who started the viewer from one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fileid/fileid.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory, removed with what it holds.
class ScratchDir {
public:
    ScratchDir()
    {
        char pattern[] = "/tmp/yviewer-damaged-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() { fs::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The type name that file identification gives the file, "" for none.
std::string TypeOf(const std::string& path)
{
    const char* type = nullptr;
    int count = 0, sizeStatus = 0;
    double* records = nullptr;
    char units[fileid::kTextSize] = {};
    char message[fileid::kTextSize] = {};
    const int known = fileid::fileid(path.c_str(), 0.0, 0, &type, &count, &sizeStatus, &records, units, message);
    std::free(records);
    return known && type ? type : "";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// yviewer FILE running in a directory of its own, its standard output on a terminal.
class RunningViewer {
public:
    RunningViewer(const std::string& file, const std::string& programDir)
    {
        terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        const std::string side = ptsname(terminal_);
        fcntl(terminal_, F_SETFL, O_NONBLOCK);
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            close(terminal_);
            const int out = open(side.c_str(), O_RDWR | O_NOCTTY);
            if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || chdir(dir_.path().c_str()) != 0) _exit(127);
            setenv("HOME", dir_.path().c_str(), 1);
            setenv("YDNWRK", (dir_.path().string() + "/").c_str(), 1);
            setenv("YDNPRG", programDir.c_str(), 1);
            setenv("YDESK_DEBUG", "1", 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(YVIEWER, YVIEWER, file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningViewer()
    {
        if (!ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(terminal_);
    }
    RunningViewer(const RunningViewer&) = delete;
    RunningViewer& operator=(const RunningViewer&) = delete;

    bool running()
    {
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return !ended_;
    }
    int status() const { return status_; }
    std::string log() const { return ReadFile(dir_.path() / ("yviewer_" + std::to_string(pid_) + ".log")); }
    // What the viewer wrote to standard output so far.
    const std::string& output()
    {
        char buffer[4096];
        for (ssize_t n; (n = read(terminal_, buffer, sizeof buffer)) > 0;) output_.append(buffer, std::size_t(n));
        return output_;
    }
    // Ends the viewer with SIGTERM; true when that signal ended it.
    bool terminate()
    {
        if (!running() || kill(pid_, SIGTERM) != 0 || waitpid(pid_, &status_, 0) != pid_) return false;
        ended_ = true;
        return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGTERM;
    }

private:
    ScratchDir dir_;
    int terminal_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string output_;
};

// Whether a line of the text begins with start (a terminal ends its lines with "\r\n").
bool HasLine(const std::string& text, const std::string& start)
{
    for (std::size_t at = 0;; ++at) {
        if (text.compare(at, start.size(), start) == 0) return true;
        if ((at = text.find('\n', at)) == std::string::npos) return false;
    }
}

struct Case {
    const char* file;        // in the viewer's test data
    const char* programDir;  // YDNPRG: "fonts" for the built fonts, else one of the test's
    const char* logLine;     // the start of a line of the log; null: none looked for
    const char* outputLine;  // the start of a line of standard output; null: none looked for
};

TEST(YviewerOnDamagedMetafiles, ReportsAndStaysOpen)
{
    const ScratchDir empty;
    const std::string fonts = std::string(YDN_FONT_DIR) + "/", nofonts = empty.path().string() + "/",
                      missing = empty.path().string() + "/missing/";
    const std::string noDirectory = "No such file or directory: " + missing + ", [ytxtutil | ";
    const Case cases[] = {
        {"cut-short.cgm", "fonts", "%YQB-E-FREAD, Fread error occurred at offset: 1064.\n", nullptr},
        {"long-element.cgm", "fonts", "%YQB-E-FREAD, Fread error occurred at offset: 352.\n", nullptr},
        {"huge-cells.cgm", "fonts", nullptr,
         "%YQB-W-CELL, Cell array of 32767 x 32767 cells at 8 bits skipped: the bytes of a packed row cannot be "
         "right.\r\n"},
        // The catalogue of a directory without fonts is usable: the text is left out, unreported.
        {"plot.cgm", "empty", nullptr, nullptr},
        {"plot.cgm", "missing", noDirectory.c_str(), nullptr},
    };
    std::vector<std::unique_ptr<RunningViewer>> viewers;
    for (const Case& c : cases) {
        const std::string path = fs::absolute(fs::path("data") / c.file).string();
        EXPECT_EQ(TypeOf(path), "CGM") << c.file;
        const std::string dir(c.programDir);
        viewers.push_back(
            std::make_unique<RunningViewer>(path, dir == "fonts" ? fonts : dir == "empty" ? nofonts : missing));
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (std::size_t i = 0; i < viewers.size(); ++i) {
        const Case& c = cases[i];
        RunningViewer& viewer = *viewers[i];
        const std::string name = std::string(c.file) + " with YDNPRG " + c.programDir;
        ASSERT_TRUE(viewer.running()) << name << " ended with status " << viewer.status();
        // A busy machine may draw long after 2 s: the bound only ends a viewer that hangs.
        const auto reported = [&] {
            return (!c.logLine || HasLine(viewer.log(), c.logLine)) &&
                   (!c.outputLine || HasLine(viewer.output(), c.outputLine));
        };
        for (int wait = 0; !reported() && wait < 600; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (c.logLine) {
            EXPECT_TRUE(HasLine(viewer.log(), c.logLine)) << name << ":\n" << viewer.log();
        }
        if (c.outputLine) {
            EXPECT_TRUE(HasLine(viewer.output(), c.outputLine)) << name << ":\n" << viewer.output();
        }
        EXPECT_TRUE(viewer.terminate()) << name << " did not run until SIGTERM";
    }
}

}  // namespace

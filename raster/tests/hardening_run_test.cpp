// The raster program run as an unlucky user would: runs that fail, are interrupted or are
// killed half-way.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string program()
{
    return std::string(std::getenv("YDN_BUILD_DIR")) + "/raster/raster";
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> list_dir(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

struct Child {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
    double cpu = 0;   // seconds
    long peak_kb = 0;
    std::string err;
};

// What the child sets up for itself before it becomes the raster program.
struct ChildSetup {
    std::vector<std::pair<int, rlim_t>> limits;
    bool ignore_file_size_signal = false;  // a write past RLIMIT_FSIZE then fails with EFBIG
    std::vector<std::string> environment;  // added to the test's own
};

using Watch = std::function<void(pid_t, const std::string&)>;

// Runs "raster <par>" with standard error in a file beside the parameter file; `watch` runs
// while the child does. The child's own CPU time and peak memory come from wait4. The
// setup's environment comes first, so that it wins over the test's own.
Child run(const std::string& par, const ChildSetup& setup = {}, const Watch& watch = {})
{
    const std::string exe = program(), err = par + ".err";
    std::vector<std::string> env = setup.environment;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp, argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(par.c_str()), nullptr};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [resource, value] : setup.limits) {
            const rlimit limit{value, value};
            setrlimit(resource, &limit);
        }
        if (setup.ignore_file_size_signal) signal(SIGXFSZ, SIG_IGN);
        const int out = open("/dev/null", O_WRONLY), log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(log, 2);
        execve(exe.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    if (watch) watch(pid, err);
    Child child;
    int raw = 0;
    rusage usage{};
    wait4(pid, &raw, 0, &usage);
    child.exited = WIFEXITED(raw);
    child.status = child.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
    child.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    child.peak_kb = usage.ru_maxrss;
    child.err = read_text(err);
    return child;
}

struct Closer {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

// An RGB image through libtiff (LZW): one colour, or a gradient that changes along each row.
void write_rgb(const std::string& path, uint32_t width, uint32_t length, bool gradient)
{
    std::unique_ptr<TIFF, Closer> tif(TIFFOpen(path.c_str(), "w"));
    ASSERT_TRUE(tif);
    TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, length);
    TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, 16);
    Bytes row(size_t(width) * 3, 200);
    for (uint32_t y = 0; y < length; ++y) {
        if (gradient)
            for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 7 + y);
        ASSERT_GE(TIFFWriteScanline(tif.get(), row.data(), y, 0), 0);
    }
}

class Hardening : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mkdir(work_.c_str(), 0700), 0); }

    // A parameter file for the image, its job going to the output file named.
    std::string job(const std::string& image, const std::string& output, const std::string& more = "") const
    {
        return dir_.write("job.par", "metafile = " + image + "\nwrite_rtl_to_stdout = no\noutput_filename = " + output +
                                         "\n" + more);
    }

    ScratchDir dir_;
    const std::string work_ = dir_.path() + "work/";
    ScopedEnv ydnwrk_{"YDNWRK", work_.c_str()};
};

// True while the process holds a file of the work directory that has already left it.
bool holds_removed_file(pid_t pid, const std::string& work)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    for (const std::string& fd : list_dir(fds)) {
        char target[4096];
        const ssize_t n = readlink((fds + fd).c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string link(target, size_t(n));
        if (link.rfind(work, 0) == 0 && link.size() > 10 && link.compare(link.size() - 10, 10, " (deleted)") == 0)
            return true;
    }
    return false;
}

// A quarter turn through a temporary file ("buffer_max" 0), the job to a device that takes
// nothing: the run fails and leaves the work directory empty.
TEST_F(Hardening, FailedWriteLeavesNoTemporary)
{
    const std::string image = dir_.path() + "rgb.tif";
    write_rgb(image, 300, 200, true);
    const Child r = run(job(image, "/dev/full", "rotate_angle = 90\nbuffer_max = 0\n"));
    ASSERT_TRUE(r.exited);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Pass 2 of 2"), std::string::npos) << r.err;
    EXPECT_TRUE(list_dir(work_).empty());
}

// SIGTERM and SIGKILL in the middle of the first pass of a quarter turn through a temporary
// file: the temporary was never in the directory, and no job appears.
TEST_F(Hardening, InterruptedOrKilledRunLeavesNothing)
{
    const std::string image = dir_.path() + "rgb.tif", output = work_ + "job.rtl";
    write_rgb(image, 1500, 1000, true);
    for (int sig : {SIGTERM, SIGKILL}) {
        std::string before_kill;
        const Child r = run(job(image, output, "rotate_angle = 90\nbuffer_max = 0\n"), {},
                            [&](pid_t pid, const std::string& err) {
                                const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                                while (!holds_removed_file(pid, work_) && std::chrono::steady_clock::now() < give_up)
                                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                                kill(pid, sig);
                                before_kill = read_text(err);
                            });
        EXPECT_FALSE(r.exited) << r.err;
        EXPECT_EQ(r.status, sig);
        EXPECT_NE(before_kill.find("Pass 1 of 2"), std::string::npos) << before_kill;
        EXPECT_EQ(before_kill.find("Pass 2 of 2"), std::string::npos) << "killed too late";
        EXPECT_TRUE(list_dir(work_).empty()) << strsignal(sig);
    }
}

}  // namespace

// The ydesk program itself, started offscreen as a user starts it: without a registry, where
// its log goes, and its end by a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "program_dir.h"

namespace fs = std::filesystem;
using ydesk_test::ProgramDir;
using ydesk_test::ReadFile;

namespace {

// ydesk started from the program directory, its standard error kept in a file. TMPDIR is a
// folder of its own, where the trigger directory shows that the window is up (Qt may make
// its runtime directory there too).
class Ydesk {
public:
  // ignored: a signal the program is started ignoring, as nohup does; 0 for none.
  Ydesk(const ProgramDir& dir, bool debug, int ignored = 0) : dir_(dir), tmp_(dir.File("tmp")) {
    fs::remove_all(tmp_);  // what an earlier run left there
    fs::create_directories(tmp_);
    const std::string err = dir.File("stderr");
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + tmp_,
                                    "HOME=" + dir.File("home"), "PATH=/usr/bin:/bin",
                                    "LSAN_OPTIONS=suppressions=" + ydesk_test::SupportDir() +
                                        "/lsan.supp:print_suppressions=0"};
    if (debug) env.push_back("YDESK_DEBUG=1");
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
    const std::string argv0 = dir.Argv0();
    pid_ = fork();
    if (pid_ == 0) {
      for (const int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, sig == ignored ? SIG_IGN : SIG_DFL);
      std::freopen(err.c_str(), "w", stderr);
      std::vector<char*> envp;
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      char* argv[] = {const_cast<char*>(argv0.c_str()), nullptr};
      execve(argv0.c_str(), argv, envp.data());
      _exit(127);
    }
  }
  ~Ydesk() {
    if (pid_ > 0) Kill();
  }

  // True once the window's trigger directory exists, within the time.
  bool WindowUp() const {
    for (int i = 0; i < 1500; ++i) {
      if (TriggerDirs() > 0) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The trigger directories in its TMPDIR.
  int TriggerDirs() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(tmp_))
      n += entry.path().filename().string().starts_with("ydesk-");
    return n;
  }
  // The wait status, or -1 when it did not end by itself in time.
  int Ended() {
    for (int i = 0; i < 1500; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  // The exit status, or -1 when it did not end by itself in time or ended by a signal.
  int Status() {
    const int status = Ended();
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Signal(int sig) const { kill(pid_, sig); }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  std::string Stderr() const { return ReadFile(dir_.File("stderr")); }

private:
  const ProgramDir& dir_;
  std::string tmp_;
  pid_t pid_ = 0;
};

}  // namespace

TEST(Program, MissingRegistry) {
  ProgramDir dir;
  fs::remove(dir.Bin() + "ydesk.reg");
  Ydesk ydesk(dir, false);
  EXPECT_EQ(ydesk.Status(), 2);
  EXPECT_NE(ydesk.Stderr().find("Missing Registry File...\n"), std::string::npos) << ydesk.Stderr();
  EXPECT_TRUE(fs::is_empty(dir.Work()));
}

TEST(Program, LogOnlyWhenAskedAndNeverThroughALink) {
  ProgramDir dir("Printers { p { Model = m; } }\n");
  const std::string log = dir.Work() + "ydesk.log";
  {
    // Without YDESK_DEBUG nothing is written into the work directory.
    Ydesk ydesk(dir, false);
    ASSERT_TRUE(ydesk.WindowUp()) << ydesk.Stderr();
    ydesk.Kill();
    EXPECT_TRUE(fs::is_empty(dir.Work()));
  }
  {
    Ydesk ydesk(dir, true);
    ASSERT_TRUE(ydesk.WindowUp()) << ydesk.Stderr();
    ydesk.Kill();
    // The default work directory, as found from the program directory.
    const std::string name = dir.Bin() + "../temp/ydesk.log";
    const std::string head = "stdout redirected to " + name + "\nstderr redirected to " + name + "\n";
    EXPECT_EQ(ReadFile(log).rfind(head, 0), 0u) << ReadFile(log);
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
  fs::remove(log);
  const std::string target = dir.File("target");
  ydesk_test::WriteFile(target, "keep");
  fs::create_symlink(target, log);
  Ydesk ydesk(dir, true);
  ASSERT_TRUE(ydesk.WindowUp()) << ydesk.Stderr();
  ydesk.Kill();
  EXPECT_EQ(ReadFile(target), "keep");
  EXPECT_TRUE(fs::is_symlink(log));
}

// Each ending signal closes the window first, which takes the trigger directory with it, and
// then ends the program as the signal would have; a signal ignored at the start stays ignored.
TEST(Program, EndingSignalsLeaveNoTriggerDirectory) {
  ProgramDir dir("Printers { p { Model = m; } }\n");
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    Ydesk ydesk(dir, false);
    ASSERT_TRUE(ydesk.WindowUp()) << ydesk.Stderr();
    ydesk.Signal(sig);
    const int status = ydesk.Ended();
    ASSERT_TRUE(status != -1 && WIFSIGNALED(status)) << status << "\n" << ydesk.Stderr();
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(ydesk.TriggerDirs(), 0);
  }
  Ydesk ydesk(dir, false, SIGHUP);
  ASSERT_TRUE(ydesk.WindowUp()) << ydesk.Stderr();
  ydesk.Signal(SIGHUP);
  ydesk.Signal(SIGTERM);
  const int status = ydesk.Ended();
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(ydesk.TriggerDirs(), 0);
}

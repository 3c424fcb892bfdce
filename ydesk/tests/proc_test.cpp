// The process runner without an event loop: stage lines through the shell, direct children,
// what a child inherits, and that every end is learnt (no state stuck at Running, no
// zombie).
#include "ydesk/yunixproc.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ysys.h"
#include "program_dir.h"
#include "wait_for.h"

using foundation::YSys;
using ydesk::YProc;
using ydesk::YUnixProc;
using ydesk_test::ProgramDir;
using ydesk_test::ReadFile;
using ydesk_test::WaitForEnd;

namespace {

// A fixture program directory whose directories the runner's children see, as start-up
// would export them.
class Runner : public ::testing::Test {
protected:
  void SetUp() override {
    dir_.ExportDirs();
    sys_->Import("YDNPRG");
    sys_->Import("YDNWRK");
  }

  // A stage runner started on the line.
  static std::unique_ptr<YUnixProc> Stage(const char* line) {
    auto stage = std::make_unique<YUnixProc>();
    stage->SetMode(YProc::Shell);
    stage->Start(line, true);
    return stage;
  }

  ProgramDir dir_;
  YSys* sys_ = YSys::getInstance();
};

// Blocks until the child has ended, without reaping it.
void WaitUntilEnded(pid_t pid) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
}

// Children of this process that have ended and were never reaped.
std::vector<pid_t> Zombies() {
  std::vector<pid_t> zombies;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string stat = ReadFile(entry.path().string() + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && state == 'Z' &&
        ppid == getpid())
      zombies.push_back(std::stoi(entry.path().filename().string()));
  }
  return zombies;
}

}  // namespace

TEST_F(Runner, StageStateFollowsTheLinesExitStatus) {
  struct Case {
    const char* line;
    YProc::Where where;
    long status;
  } cases[] = {
      {"exit 0", YProc::Finished, 0},
      {"exit 3", YProc::Failed, 3},
      {"ydn-no-such-program --flag", YProc::Failed, 127},
      // The shell's own waits work: SIGCHLD is handled, not ignored.
      {"false; true", YProc::Finished, 0},
      {"true; false", YProc::Failed, 1},
      {"sleep 0.05 | cat; exit 0", YProc::Finished, 0},
      {"kill -TERM $$", YProc::Failed, 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    auto stage = Stage(c.line);
    EXPECT_EQ(WaitForEnd(*stage), c.where) << c.line;
    EXPECT_EQ(stage->GetStatus(), c.status) << c.line;
    EXPECT_EQ(stage->Errnum(), 0) << c.line;
  }
}

TEST_F(Runner, DirectChildrenAndRefusedStarts) {
  struct Case {
    YProc::ProcMode mode;
    const char* line;
    YProc::Where where;
    long status;
    long error;
  } cases[] = {
      {YProc::Direct, "/bin/true ignored", YProc::Finished, 0, 0},
      {YProc::Direct, "/bin/false", YProc::Failed, 1, 0},
      // The first word is a path: no search of PATH, and a failed exec is a failure.
      {YProc::Direct, "true", YProc::Failed, 127, 0},
      {YProc::Direct, "%YDNWRK%", YProc::Failed, 127, 0},
      // Any other mode starts a child that ends at once.
      {static_cast<YProc::ProcMode>(1), "/bin/false", YProc::Finished, 0, 0},
      // Nothing to start: no fork.
      {YProc::Shell, "", YProc::Failed, 0, 1024},
      {YProc::Direct, " \t ", YProc::Failed, 0, 1024},
  };
  for (const Case& c : cases) {
    YUnixProc runner;
    runner.SetMode(c.mode);
    runner.Start(c.line, true);
    EXPECT_EQ(WaitForEnd(runner), c.where) << c.line;
    EXPECT_EQ(runner.GetStatus(), c.status) << c.line;
    EXPECT_EQ(runner.Errnum(), c.error) << c.line;
    EXPECT_EQ(runner.ProcId() != 0, c.error == 0) << c.line;
  }

  // More than 255 words: the vector is refused before anything reads it.
  std::string line = "/bin/true";
  for (int i = 0; i < 300; ++i) line += " w";
  YUnixProc runner;
  testing::internal::CaptureStderr();
  runner.Start(line.c_str(), true);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(runner.GetWhere(), YProc::Failed);
  EXPECT_EQ(runner.Errnum(), 1002);
  EXPECT_EQ(runner.ProcId(), 0);
  // A vector without its program.
  const char* noProgram[] = {"", nullptr};
  runner.Start("/bin/true", noProgram, nullptr);
  EXPECT_EQ(runner.GetWhere(), YProc::Failed);
  EXPECT_EQ(runner.Errnum(), 1002);
}

TEST_F(Runner, StageRunsCleanInTheWorkDirectory) {
  // What ydesk catches, ignores or blocks, and a descriptor it leaves open on exec.
  signal(SIGQUIT, SIG_IGN);
  signal(SIGPWR, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  const int leaked = open("/dev/null", O_RDONLY);
  ASSERT_GT(leaked, 2);

  auto stage = Stage(
      "%YDNPRG%record-args one; grep -E '^Sig(Ign|Blk)' /proc/self/status > signals.txt;"
      " ls /proc/self/fd > fds.txt");
  ASSERT_EQ(WaitForEnd(*stage), YProc::Finished);
  close(leaked);

  const auto records = dir_.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, std::vector<std::string>{"one"});
  EXPECT_EQ(records[0].cwd + "/", dir_.Work());
  EXPECT_EQ(records[0].stdinTarget, "/dev/null");
  EXPECT_EQ(records[0].pgid, stage->ProcId());

  unsigned long long ignored = ~0ull, blockedMask = ~0ull;
  ASSERT_EQ(std::sscanf(ReadFile(dir_.Work() + "signals.txt").c_str(), "SigBlk: %llx SigIgn: %llx",
                        &blockedMask, &ignored),
            2);
  for (int sig : {SIGCHLD, SIGQUIT, SIGPWR, SIGPIPE})
    EXPECT_EQ(ignored & (1ull << (sig - 1)), 0u) << "signal " << sig << " ignored";
  EXPECT_EQ(blockedMask, 0u);
  // ls itself holds the directory it lists, on the first free descriptor.
  EXPECT_EQ(ReadFile(dir_.Work() + "fds.txt"), "0\n1\n2\n3\n");
}

TEST_F(Runner, ExecLineGoesToStandardError) {
  sys_->SetEnv("PARFILE", (dir_.Work() + "/photo.par").c_str());
  const std::string log = dir_.Work() + "stderr.log";
  const int saved = dup(2);
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  dup2(fd, 2);
  close(fd);
  auto stage = Stage("true %PARFILE% -s");
  WaitForEnd(*stage);
  YUnixProc browser;
  const char* argv[] = {"/bin/true", "index.html", nullptr};
  browser.Start("/bin/true", argv, nullptr);
  WaitForEnd(browser);
  dup2(saved, 2);
  close(saved);
  // Each value is one shell word, so the line shows its quotes.
  EXPECT_EQ(ReadFile(log), "exec: true '" + dir_.Work() + "/photo.par' -s\nexec: \n");
}

TEST_F(Runner, AStageThatEndsAtOnceIsNeverLeftRunning) {
  YUnixProc stage;
  stage.SetMode(YProc::Shell);
  for (int i = 0; i < 200; ++i) {
    stage.Start("true", true);
    WaitUntilEnded(static_cast<pid_t>(stage.ProcId()));
    // Ended before anyone looked: the first look sees it.
    ASSERT_EQ(stage.GetWhere(), YProc::Finished) << "start " << i;
  }
}

TEST_F(Runner, NoChildIsLeftAZombie) {
  auto viewer = std::make_unique<YUnixProc>();
  viewer->Start("/bin/true", true);
  const auto dropped = static_cast<pid_t>(viewer->ProcId());
  viewer.reset();  // as the preview does: the runner is not kept
  auto stage = Stage("exit 0");
  WaitUntilEnded(dropped);
  WaitUntilEnded(static_cast<pid_t>(stage->ProcId()));
  // Any poll of a running runner reaps every child that has ended.
  EXPECT_EQ(stage->GetWhere(), YProc::Finished);
  EXPECT_EQ(Zombies(), std::vector<pid_t>{});
}

TEST_F(Runner, EventLoopReapsADroppedChild) {
  int argc = 1;
  char name[] = "ydesk";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  pid_t dropped = 0;
  {
    YUnixProc viewer;
    viewer.Start("/bin/true", true);
    dropped = static_cast<pid_t>(viewer.ProcId());
  }
  WaitUntilEnded(dropped);
  // Nobody polls: only the SIGCHLD notifier can reap it.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (Zombies().empty()) app.quit();
  });
  poll.start(5);
  QTimer::singleShot(5000, &app, &QCoreApplication::quit);
  app.exec();
  EXPECT_EQ(Zombies(), std::vector<pid_t>{});
  EXPECT_EQ(kill(dropped, 0), -1);
}

// Process groups and cancel: a stage's group holds everything the stage started, Stop
// kills exactly that group and only while its leader has not been reaped, and each end
// reaches its own runner. The test adopts orphans (child subreaper) to reap and inspect
// the members of a group.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ysys.h"
#include "program_dir.h"
#include "wait_for.h"
#include "ydesk/yunixproc.h"

using ydesk::YProc;
using ydesk::YUnixProc;
using ydesk_test::ProgramDir;
using ydesk_test::WaitForEnd;

namespace {

class Groups : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    dir_.ExportDirs();
  }

  static void StartStage(YUnixProc& stage, const char* line) {
    stage.SetMode(YProc::Shell);
    stage.Start(line, true);
    ASSERT_NE(stage.ProcId(), 0);
  }

  ProgramDir dir_;
};

// The processes of the group other than its leader, once there are count of them.
std::vector<pid_t> Members(pid_t group, std::size_t count) {
  std::vector<pid_t> members;
  for (int tries = 0; tries < 500 && members.size() < count; ++tries) {
    members.clear();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = std::stoi(name);
      if (pid != group && getpgid(pid) == group) members.push_back(pid);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return members;
}

}  // namespace

TEST_F(Groups, CancelKillsTheWholePipeline) {
  YUnixProc stage;
  StartStage(stage, "sleep 60 | cat");
  const auto leader = static_cast<pid_t>(stage.ProcId());
  const std::vector<pid_t> members = Members(leader, 2);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(getpgid(leader), leader);
  // The shell would reap a member killed before itself; stopped, it leaves each member's
  // status to this process.
  kill(leader, SIGSTOP);
  siginfo_t info{};
  waitid(P_PID, static_cast<id_t>(leader), &info, WSTOPPED | WNOWAIT);

  stage.Stop();
  EXPECT_EQ(stage.Errnum(), 0);
  EXPECT_EQ(stage.GetWhere(), YProc::Killed);
  // The leader's own end: its status is kept, the state stays Killed.
  stage.Wait();
  EXPECT_EQ(stage.GetStatus(), 128 + SIGKILL);
  EXPECT_EQ(stage.GetWhere(), YProc::Killed);
  EXPECT_EQ(kill(leader, 0), -1);
  // With the leader gone, its children are this process's to reap.
  for (pid_t member : members) {
    int status = 0;
    ASSERT_EQ(waitpid(member, &status, 0), member);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << member;
  }
}

TEST_F(Groups, StopAfterTheEndSendsNothing) {
  for (bool polled : {true, false}) {
    YUnixProc stage;
    StartStage(stage, "exit 0");
    if (polled) {
      ASSERT_EQ(WaitForEnd(stage), YProc::Finished);
    } else {
      // Ended but not reaped yet: still counts as gone.
      siginfo_t info{};
      waitid(P_PID, static_cast<id_t>(stage.ProcId()), &info, WEXITED | WNOWAIT);
    }
    stage.Stop();
    EXPECT_EQ(stage.Errnum(), ESRCH);
    EXPECT_EQ(stage.GetWhere(), YProc::Finished);
  }
}

TEST_F(Groups, WhatAFinishedStageLeftBehindIsNotKilled) {
  YUnixProc stage;
  StartStage(stage, "sleep 30 & exit 0");
  const auto group = static_cast<pid_t>(stage.ProcId());
  ASSERT_EQ(WaitForEnd(stage), YProc::Finished);
  const std::vector<pid_t> left = Members(group, 1);
  ASSERT_EQ(left.size(), 1u);
  stage.Stop();
  EXPECT_EQ(stage.Errnum(), ESRCH);
  EXPECT_EQ(kill(left[0], 0), 0);
  kill(left[0], SIGKILL);
  waitpid(left[0], nullptr, 0);
}

TEST_F(Groups, EachEndReachesItsOwnRunner) {
  // A stage, then a direct child started after it; the direct one ends first.
  YUnixProc stage;
  StartStage(stage, "sleep 30");
  YUnixProc viewer;
  viewer.Start("/bin/false", true);
  EXPECT_EQ(WaitForEnd(viewer), YProc::Failed);
  EXPECT_EQ(viewer.GetStatus(), 1);
  EXPECT_EQ(stage.GetWhere(), YProc::Running);
  stage.Stop();
  EXPECT_EQ(stage.GetWhere(), YProc::Killed);

  // A stage that ends while a direct child made after it still runs.
  YUnixProc second;
  StartStage(second, "exit 3");
  YUnixProc browser;
  browser.Start("/bin/sleep 30", true);
  EXPECT_EQ(WaitForEnd(second), YProc::Failed);
  EXPECT_EQ(second.GetStatus(), 3);
  EXPECT_EQ(browser.GetWhere(), YProc::Running);
  kill(static_cast<pid_t>(browser.ProcId()), SIGKILL);
  EXPECT_EQ(WaitForEnd(browser), YProc::Failed);
  EXPECT_EQ(browser.GetStatus(), 128 + SIGKILL);
}

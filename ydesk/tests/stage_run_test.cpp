// The stage sequence of a request over fixture stages: progress and status texts, the choice
// of the command line, a stage that fails or has no command, a request that cannot run, and
// a stage killed by Abort or by the end of its request.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "drive_request.h"
#include "foundation/ylocale.h"
#include "foundation/ysys.h"
#include "program_dir.h"
#include "started_program.h"
#include "wait_for.h"
#include "ydesk/ystage.h"

using foundation::YLocale;
using ydesk::YProc;
using ydesk::YStage;
using ydesk_test::ProgramDir;
using ydesk_test::StartedProgram;

namespace {

const char* const kRegistry = R"(
Printers { DefaultPrinter = p1; p1 { Model = m1; } }
PrinterModel {
    m1 {
        two {
            stage_1 {
                CommandLine = "%YDNPRG%record-args one && until test -e $YDNWRK/end-1; do sleep 0.01; done";
                Message = YDN_Print;
                ErrorMessage = YDN_UnknownReadError;
            }
            stage_2 {
                CommandLine = "%YDNPRG%record-args two && until test -e $YDNWRK/end-2; do sleep 0.01; done";
                Message = YDN_Preview;
            }
        }
        keys {
            stage_1 {
                unix_CommandLine = "%YDNPRG%record-args unix";
                CommandLine = "%YDNPRG%record-args plain";
            }
            stage_2 {
                CommandLine = "%YDNPRG%record-args plain";
                unix_CommandLine = "%YDNPRG%record-args unix";
                solaris_CommandLine = "%YDNPRG%record-args solaris";
            }
            stage_3 { CommandLine = "%YDNPRG%record-args plain"; }
        }
        failing {
            stage_1 { CommandLine = "exit 1"; ErrorMessage = YDN_UnknownReadError; }
            stage_2 { CommandLine = "%YDNPRG%record-args two"; }
        }
        nocommand {
            stage_1 { Message = YDN_Print; }
            stage_2 { CommandLine = "%YDNPRG%record-args two"; }
        }
        nostages { Dpi = 300; }
        unknown { stage_1 { CommandLine = "%YDNPRG%record-args unknown"; } }
        sleeping { stage_1 { CommandLine = "%YDNPRG%record-args sleeper && sleep 30"; } }
    }
}
)";

class Stages : public ::testing::Test {
protected:
  Stages() {
    dir_.AddCatalogue();
    program_.emplace(dir_);
  }

  // The arguments of every record-args run so far, one text each.
  std::vector<std::string> Ran() const {
    std::vector<std::string> ran;
    for (const auto& record : dir_.Records()) ran.push_back(record.args.empty() ? "" : record.args[0]);
    return ran;
  }

  ProgramDir dir_{kRegistry};
  std::optional<StartedProgram> program_;
};

// Processes of the group that have not ended, once none is left or the time is up.
std::vector<long> LiveMembers(long group) {
  std::vector<long> live;
  for (int tries = 0; tries < 300; ++tries) {
    live.clear();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string stat = ydesk_test::ReadFile(entry.path().string() + "/stat");
      const std::size_t close = stat.rfind(')');
      char state = 0;
      long ppid = 0, pgrp = 0;
      if (close != std::string::npos &&
          std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &state, &ppid, &pgrp) == 3 &&
          pgrp == group && state != 'Z')
        live.push_back(std::stol(entry.path().filename().string()));
    }
    if (live.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return live;
}

}  // namespace

// Eight steps a stage: 5 starting, 7 running, 8 done; the stage's Message while it runs and
// the text of a request done once it has ended.
TEST_F(Stages, ProgressAndTextsOfTwoStages) {
  YStage request;
  ydesk_test::StartRequest(request, "/x/a.two", "two", 1, 1);
  EXPECT_EQ(request.ComputeSteps("two"), 16);
  YProc* proc = request.GetProc();
  const long want[][4] = {{1, 5, 7, 8}, {2, 13, 15, 16}};
  for (const auto& [stage, starting, running, done] : want) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(request.StageNo(), stage);
    ASSERT_EQ(proc->GetWhere(), YProc::Running);
    EXPECT_EQ(request.ComputeProgress("two"), running);
    EXPECT_EQ(request.GetMessage(), YLocale::Get(stage == 1 ? "YDN_Print" : "YDN_Preview"));
    // Starting passes inside Restart; set here to read it.
    proc->SetWhere(YProc::Starting);
    EXPECT_EQ(request.ComputeProgress("two"), starting);
    proc->SetWhere(YProc::Running);
    // Each stage runs until the test lets it end.
    ydesk_test::WriteFile(dir_.Work() + "end-" + std::to_string(stage), "");
    ASSERT_EQ(ydesk_test::WaitForEnd(*proc), YProc::Finished);
    EXPECT_EQ(request.ComputeProgress("two"), done);
    EXPECT_EQ(request.GetMessage(), YLocale::Get("YDN_CommandSucceeded"));
    request.Restart();
  }
  // No third stage: the end, and nothing more to run.
  EXPECT_TRUE(request.Eof());
  EXPECT_EQ(request.Errnum(), foundation::YErrNothingToRun);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"one", "two"}));
}

// The architecture's key first, then the base architecture's, then the plain one.
TEST_F(Stages, CommandLineKeysInTheirOrder) {
  YStage request;
  ydesk_test::StartRequest(request, "/x/a.keys", "keys", 1, 1);
  EXPECT_EQ(ydesk_test::DriveRequest(request), YProc::Finished);
  EXPECT_EQ(Ran(), (std::vector<std::string>{"unix", "solaris", "plain"}));
}

TEST_F(Stages, FailedStageShowsItsErrorMessageAndEndsTheRequest) {
  YStage request;
  ydesk_test::StartRequest(request, "/x/a.failing", "failing", 1, 1);
  EXPECT_EQ(ydesk_test::DriveRequest(request), YProc::Failed);
  EXPECT_EQ(request.GetMessage(), YLocale::Get("YDN_UnknownReadError"));
  EXPECT_NE(request.GetMessage(), "YDN_UnknownReadError");
  EXPECT_EQ(request.StageNo(), 1);
  EXPECT_TRUE(Ran().empty());
}

// A stage without a command line ends the request as done, with the bar at its end.
TEST_F(Stages, StageWithoutCommandLine) {
  YStage request;
  ydesk_test::StartRequest(request, "/x/a.nocommand", "nocommand", 1, 1);
  EXPECT_EQ(request.GetProc()->GetWhere(), YProc::NoCommand);
  EXPECT_TRUE(request.Eof());
  EXPECT_EQ(request.Errnum(), foundation::YErrNothingToRun);
  EXPECT_EQ(request.ComputeProgress("nocommand"), 16);
  EXPECT_EQ(request.GetMessage(), YLocale::Get("YDN_CommandSucceeded"));
  EXPECT_TRUE(Ran().empty());
}

// What the controller takes for a model without enough configuration.
TEST_F(Stages, RequestsThatCannotRun) {
  YStage none;
  ydesk_test::StartRequest(none, "/x/a.tif", "nostages", 1, 1);
  EXPECT_TRUE(none.Bad());
  EXPECT_TRUE(none.Eof());
  EXPECT_EQ(none.GetProc()->GetWhere(), YProc::Failed);
  EXPECT_EQ(none.GetMessage(), "");

  // Without a type the request runs nothing, not even the stages of "unknown".
  YStage untyped;
  ydesk_test::StartRequest(untyped, "/x/a.tif", nullptr, 1, 1);
  EXPECT_EQ(untyped.Errnum(), foundation::YErrNoFileType);
  EXPECT_TRUE(untyped.Eof());
  EXPECT_EQ(untyped.GetProc()->GetWhere(), YProc::Idle);

  YStage unstarted;
  unstarted.Restart();
  EXPECT_EQ(unstarted.Errnum(), foundation::YErrNothingToRun);
  unstarted.Next(nullptr);
  EXPECT_EQ(unstarted.Errnum(), foundation::YErrMissingArg);
  EXPECT_TRUE(Ran().empty());
}

// Abort, or the end of the request, kills the sleeping stage's whole group.
TEST_F(Stages, AbortAndTheEndOfTheRequestKillTheStage) {
  for (const bool abort : {true, false}) {
    SCOPED_TRACE(abort ? "Abort" : "destroyed");
    auto request = std::make_unique<YStage>();
    const std::size_t before = dir_.Records().size();
    ydesk_test::StartRequest(*request, "/x/a.sleeping", "sleeping", 1, 1);
    while (dir_.Records().size() == before && request->GetProc()->GetWhere() == YProc::Running)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(dir_.Records().size(), before + 1);
    const long group = dir_.Records().back().pgid;
    if (abort) {
      request->Abort();
      EXPECT_EQ(request->GetProc()->GetWhere(), YProc::Killed);
      EXPECT_EQ(request->GetMessage(), YLocale::Get("YDN_CommandCancelled"));
    } else {
      request.reset();
    }
    EXPECT_TRUE(LiveMembers(group).empty());
  }
}

// File names that a shell or a word split would take apart reach the viewer whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ysys.h"
#include "hostile_names.h"
#include "program_dir.h"
#include "wait_for.h"
#include "ydesk/yunixproc.h"

using foundation::YSys;
using ydesk::YProc;
using ydesk::YUnixProc;

TEST(HostileNames, ViewerArgvKeepsEachName) {
  ydesk_test::ProgramDir dir;
  dir.ExportDirs();
  YSys* sys = YSys::getInstance();
  sys->Import("YDNPRG");
  const std::string cookie = dir.Work() + "ydesk cookie";
  sys->SetEnv("COOKIE", cookie.c_str());
  for (const auto& [what, name] : ydesk_test::kHostileNames) {
    sys->SetEnv("FILENAME", std::string(name).c_str());
    YUnixProc viewer;
    viewer.Start("%YDNPRG%record-args %FILENAME% %COOKIE%", true);
    EXPECT_EQ(ydesk_test::WaitForEnd(viewer), YProc::Finished) << what;
  }
  const auto records = dir.Records();
  ASSERT_EQ(records.size(), std::size(ydesk_test::kHostileNames));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name(ydesk_test::kHostileNames[i].name);
    EXPECT_EQ(records[i].args, (std::vector<std::string>{name, cookie}))
        << ydesk_test::kHostileNames[i].what;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Work() + "PWNED"));
}

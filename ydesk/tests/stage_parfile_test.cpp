// The request stager's job variables and its parameter file: the values of a request, the
// sections in their order, values the engine would read back otherwise, and a parameter file
// that cannot be written where it belongs. The system object and the printer manager live
// as long as the process, so each case is a program of its own.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "drive_request.h"
#include "foundation/yhash.h"
#include "foundation/yres.h"
#include "foundation/ysys.h"
#include "job_var.h"
#include "program_dir.h"
#include "started_program.h"
#include "ydesk/yprtmgr.h"
#include "ydesk/ystage.h"

namespace fs = std::filesystem;
using foundation::YSys;
using ydesk::YProc;
using ydesk::YPrtmgr;
using ydesk::YStage;
using ydesk_test::Lines;
using ydesk_test::ProgramDir;
using ydesk_test::ReadFile;
using ydesk_test::StartedProgram;
using ydesk_test::Var;

namespace {

const char* const kRegistry = R"(
Printers {
    DefaultPrinter = p1;
    p1 { Model = m1; }
    bare { Model = nodpi; }
}
PrinterModel {
    m1 {
        ParFile { rtl_dpi = "%DPI%"; }
        tiff {
            Dpi = 600;
            ParFile { shared = "%EXTENSION%"; }
            stage_1 { CommandLine = "%YDNPRG%record-args %FILENAME%"; }
        }
        CGM { Dpi = 300; }
    }
    nodpi { tiff { stage_1 { CommandLine = "%YDNPRG%record-args %FILENAME%"; } } }
}
ParFile {
    metafile = "%FILENAME%";
    output_format = rtl;
    shared = top;
    empty = "%NOTHING%";
    nested { inner = x; }
    tiff { type_line = "%FILETYPE%"; }
}
)";

class StageFile : public ::testing::Test {
protected:
  ProgramDir dir_{kRegistry};
  StartedProgram program_{dir_};
};

}  // namespace

// The job variables of the requests the stager is known for, one after another as the
// controller would make them.
TEST_F(StageFile, JobVariablesOfARequest) {
  struct Row {
    const char* name;
    const char* type;
    double length, width;
    long rotate;
    bool reverse;
    int quality;
    // DIRNAME, EXTENSION, REQUEST, WIDTH, HEIGHT, ROTATE, MODESWITCH, REVERSE_BW, DPI
    std::vector<std::string> want;
  };
  const Row rows[] = {
      {"/data/scans/photo.tif", "tiff", 10, 5.5, 0, false, 1,
       {"/data/scans", "tif", "photo", "10.000", "5.500", "0", "-mf", "n", "600"}},
      {"/data/scans/photo", "tiff", 10, 5.5, 0, false, 0,
       {"/data/scans", "", "photo", "10.000", "5.500", "0", "", "n", "600"}},
      {"/data/my photo.tif", "tiff", 1.23456, 0.0004, 1, true, 2,
       {"/data", "tif", "my photo", "1.235", "0.000", "90", "-md", "y", "600"}},
      // An item the quality box does not have leaves MODESWITCH as it was.
      {"rel.name.tif", "tiff", 1, 2, 0, false, 7,
       {".", "tif", "rel.name", "1.000", "2.000", "0", "-md", "n", "600"}},
      {"/d.x/file", "tiff", 1, 2, 0, false, 1,
       {"/d.x", "", "file", "1.000", "2.000", "0", "-mf", "n", "600"}},
      // A name that would read as an option where %REQUEST% stands alone.
      {"/scans/-rf.tif", "tiff", 1, 2, 0, false, 1,
       {"/scans", "tif", "_rf", "1.000", "2.000", "0", "-mf", "n", "600"}},
      // A metafile not turned runs the other way; turned, like the rest.
      {"/m/plan.cgm", "CGM", 10, 5.5, 0, false, 1,
       {"/m", "cgm", "plan", "5.500", "10.000", "0", "-mf", "n", "300"}},
      {"/m/plan.cgm", "CGM", 10, 5.5, 1, false, 1,
       {"/m", "cgm", "plan", "10.000", "5.500", "90", "-mf", "n", "300"}},
  };
  const char* const names[] = {"DIRNAME", "EXTENSION",  "REQUEST",    "WIDTH", "HEIGHT",
                               "ROTATE",  "MODESWITCH", "REVERSE_BW", "DPI"};
  ASSERT_TRUE(fs::equivalent(Var("YDNWRK"), dir_.Work()));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    YStage request;
    request.Set(row.name, row.type, row.length, row.width, row.rotate, row.reverse, row.quality);
    EXPECT_EQ(request.Errnum(), 0);
    std::vector<std::string> got;
    for (const char* name : names) got.push_back(Var(name));
    EXPECT_EQ(got, row.want);
    EXPECT_EQ(Var("FILENAME"), row.name);
    EXPECT_EQ(Var("FILETYPE"), row.type);
    EXPECT_EQ(Var("SEPARATOR"), "/");
    // The work directory ends with its separator: the path holds it twice.
    EXPECT_EQ(Var("PARFILE"), Var("YDNWRK") + "/" + row.want[2] + ".par");
    EXPECT_TRUE(fs::is_regular_file(Var("PARFILE")));
  }

  // A model without a resolution sends none, not the previous printer's.
  YPrtmgr::getInstance()->SetCurrent("bare");
  YStage request;
  request.Set("/data/scans/photo.tif", "tiff", 10, 5.5, 0, false, 1);
  EXPECT_EQ(Var("DPI"), "");
}

// The four sections in their order, each in slot order; a key of two sections written for
// each; no nested section and no empty value written; every entry reported on standard error.
TEST_F(StageFile, SectionsInTheirOrder) {
  YStage request;
  testing::internal::CaptureStderr();
  request.Set("/data/scans/photo.tif", "tiff", 10, 5.5, 0, false, 1);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(request.Errnum(), 0);
  const std::vector<std::string> lines = Lines(ReadFile(dir_.Work() + "/photo.par"));
  ASSERT_EQ(lines.size(), 6u);

  // The top section's three lines in the order of its slots.
  const std::map<std::string, std::string> topLines = {
      {"metafile", "metafile = /data/scans/photo.tif"},
      {"output_format", "output_format = rtl"},
      {"shared", "shared = top"}};
  std::vector<std::string> top;
  const char** keys = nullptr;
  YSys::getInstance()->Resources()->Find("ParFile")->KeyList(&keys);
  for (; *keys; ++keys) {
    if (auto line = topLines.find(*keys); line != topLines.end()) top.push_back(line->second);
  }
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), top);
  EXPECT_EQ(lines[3], "type_line = tiff");
  EXPECT_EQ(lines[4], "rtl_dpi = 600");
  EXPECT_EQ(lines[5], "shared = tif");

  for (const char* entry : {"for key output_format, type is 1\n", "for key nested, type is 2\n",
                            "for key empty, type is 1\n", "for key rtl_dpi, type is 1\n"})
    EXPECT_NE(log.find(entry), std::string::npos) << entry;
  EXPECT_NE(log.find("empty left out"), std::string::npos) << log;
}

// A value the engine would read back otherwise: nothing is written (not even over a stale
// file of the same name) and nothing runs.
TEST_F(StageFile, ValuesReadBackOtherwiseAreRefused) {
  const char* const names[] = {
      "line\nbreak.tif", "trailing.tif ", "quote.tif\"", "tab\there.tif",
      "\"quoted\".tif",  " leading.tif",  "=equals.tif",
  };
  // Relative names: the value begins with the name.
  for (const char* name : names) {
    SCOPED_TRACE(name);
    YStage request;
    ydesk_test::StartRequest(request, name, "tiff", 1, 1);
    EXPECT_EQ(request.Errnum(), foundation::YErrInvalid);
    EXPECT_FALSE(fs::exists(Var("PARFILE")));
    EXPECT_EQ(request.GetProc()->GetWhere(), YProc::Idle);
  }
  // A stale parameter file of an earlier request with the same name is not run either.
  ydesk_test::WriteFile(dir_.Work() + "/stale.par", "metafile = other.tif\n");
  YStage request;
  ydesk_test::StartRequest(request, "stale.tif\n", "tiff", 1, 1);
  EXPECT_EQ(request.GetProc()->GetWhere(), YProc::Idle);
  EXPECT_EQ(ReadFile(dir_.Work() + "/stale.par"), "metafile = other.tif\n");
  EXPECT_TRUE(dir_.Records().empty());
}

// A size that is no size: nothing is written and nothing runs, whichever of the two it is.
TEST_F(StageFile, SizesThatAreNoSizeAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double bad : {inf, -inf, std::nan(""), 0.0, -0.0, -3.0, -1e-300}) {
    for (const bool inLength : {true, false}) {
      SCOPED_TRACE(std::to_string(bad) + (inLength ? " long" : " wide"));
      YStage request;
      ydesk_test::StartRequest(request, "/data/scans/photo.tif", "tiff", inLength ? bad : 2.0,
                               inLength ? 2.0 : bad);
      EXPECT_EQ(request.Errnum(), foundation::YErrInvalid);
      EXPECT_EQ(request.GetProc()->GetWhere(), YProc::Idle);
      EXPECT_TRUE(fs::is_empty(dir_.Work()));
    }
  }
  EXPECT_TRUE(dir_.Records().empty());
  // The smallest sizes above zero are sizes.
  YStage request;
  request.Set("/data/scans/photo.tif", "tiff", 4.9e-324, 1e-300, 0, false, 1);
  EXPECT_EQ(request.Errnum(), 0);
  EXPECT_TRUE(fs::exists(Var("PARFILE")));
}

// A link planted at the parameter file's name is replaced, never written through; the new
// file is the user's own, 0666 less the umask.
TEST_F(StageFile, PlantedLinkIsReplacedNotFollowed) {
  const std::string victim = dir_.File("home/victim");
  ydesk_test::WriteFile(victim, "precious\n");
  const std::string par = dir_.Work() + "photo.par";
  fs::create_symlink(victim, par);
  const mode_t old = umask(027);
  YStage request;
  request.Set("/data/scans/photo.tif", "tiff", 10, 5.5, 0, false, 1);
  umask(old);
  ASSERT_EQ(request.Errnum(), 0);
  EXPECT_EQ(ReadFile(victim), "precious\n");
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(par)));
  EXPECT_NE(ReadFile(par).find("rtl_dpi = 600\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(par.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Tests run as root, for whom permissions stop nothing: the failures come from paths. No
// half-written file stays, and nothing runs.
TEST_F(StageFile, ParameterFileThatCannotBeWritten) {
  fs::create_directory(dir_.Work() + "photo.par");
  YStage blocked;
  ydesk_test::StartRequest(blocked, "/data/scans/photo.tif", "tiff", 1, 1);
  EXPECT_EQ(blocked.Errnum(), foundation::YErrOpen);
  EXPECT_EQ(blocked.GetProc()->GetWhere(), YProc::Idle);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_.Work())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"photo.par"});

  YSys::getInstance()->SetEnv("YDNWRK", dir_.File("no/such/dir/").c_str());
  YStage nowhere;
  ydesk_test::StartRequest(nowhere, "/data/scans/photo.tif", "tiff", 1, 1);
  EXPECT_EQ(nowhere.Errnum(), foundation::YErrOpen);
  EXPECT_EQ(nowhere.GetProc()->GetWhere(), YProc::Idle);
  EXPECT_TRUE(dir_.Records().empty());
}

// File names that a shell or a word split would take apart reach the viewer, the stages and
// the parameter file whole, or their request is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <QFile>

#include "answer_boxes.h"
#include "core/options.h"
#include "core/parfile.h"
#include "desk.h"
#include "drive_request.h"
#include "foundation/ysys.h"
#include "hostile_names.h"
#include "job_var.h"
#include "program_dir.h"
#include "started_program.h"
#include "wait_for.h"
#include "ydesk/ybuttons.h"
#include "ydesk/ystage.h"
#include "ydesk/yunixproc.h"

namespace fs = std::filesystem;
using foundation::YSys;
using ydesk::YProc;
using ydesk::YStage;
using ydesk::YUnixProc;
using ydesk_test::Var;

namespace {

// Model m offers two request types with one stage each: "bare" passes the five variables unquoted
// and "quoted" wraps each in single quotes. The stage test expects record-args to get exactly one
// argument per variable either way. The ParFile block writes the single line "metafile =
// <FILENAME>".
const char* const kStageRegistry = R"(
Printers { DefaultPrinter = p; p { Model = m; } }
PrinterModel {
    m {
        bare {
            stage_1 {
                CommandLine = "%YDNPRG%record-args %FILENAME% %REQUEST% %PARFILE% %DIRNAME% %EXTENSION%";
            }
        }
        quoted {
            stage_1 {
                CommandLine = "'%YDNPRG%record-args' '%FILENAME%' '%REQUEST%' '%PARFILE%' '%DIRNAME%' '%EXTENSION%'";
            }
        }
    }
}
ParFile { metafile = "%FILENAME%"; }
)";

// The window's road: the name typed, then Print and Preview.
const char* const kWindowRegistry = R"(
Printers { DefaultPrinter = p; p { Model = m; } }
PrinterModel {
    m {
        OptionalPaperSizes = "100";
        tiff { Dpi = 300; stage_1 { CommandLine = "%YDNPRG%record-args %FILENAME%"; } }
    }
}
ParFile { metafile = "%FILENAME%"; }
Viewer { Path = "%YDNPRG%record-args %FILENAME% %COOKIE%"; }
)";

// Names the parameter file cannot carry: a control character would break its line, and the
// engine drops a trailing blank.
const std::set<std::string_view> kRefused = {"TAB", "newline", "trailing blank"};

// A copy of a fixture TIFF under each name of the table, in a folder of the program directory.
std::vector<std::string> HostileCopies(const ydesk_test::ProgramDir& dir) {
  // File() is given a trailing slash, so folder + name below joins into a path without adding a
  // separator.
  const std::string folder = dir.File("drawings/");
  fs::create_directory(folder);
  std::vector<std::string> paths;
  for (const auto& hostile : ydesk_test::kHostileNames) {
    paths.push_back(folder + std::string(hostile.name));
    // copy_file with default options throws if the target exists, so every name in kHostileNames
    // must differ. paths keeps the table's order, and the tests index both with the same i.
    fs::copy_file(YDN_RASTER_TEST_DATA "/id.tif", paths.back());
  }
  return paths;
}

// Names that no key types into a field: they go in as a paste would.
const std::set<std::string_view> kPasted = {"TAB", "newline"};

// No command that a name holds has run, wherever it would have run.
void ExpectNothingPwned(const ydesk_test::ProgramDir& dir) {
  // Walks the whole program directory, then checks the current directory through the relative path
  // "PWNED".
  for (const auto& entry : fs::recursive_directory_iterator(dir.Root()))
    EXPECT_NE(entry.path().filename(), "PWNED") << entry.path();
  EXPECT_FALSE(fs::exists("PWNED"));
}

}  // namespace

// Starts record-args directly, once per name, with the name in FILENAME. The cookie path holds a
// blank, so it too must arrive as one argument.
TEST(HostileNames, ViewerArgvKeepsEachName) {
  ydesk_test::ProgramDir dir;
  dir.ExportDirs();
  YSys* sys = YSys::getInstance();
  // The command line expands %YDNPRG%, so the variable is imported into sys before any Start.
  sys->Import("YDNPRG");
  const std::string cookie = dir.Work() + "ydesk cookie";
  sys->SetEnv("COOKIE", cookie.c_str());
  for (const auto& [what, name] : ydesk_test::kHostileNames) {
    sys->SetEnv("FILENAME", std::string(name).c_str());
    YUnixProc viewer;
    // Each run is waited for before the next starts, which keeps records[i] matched to
    // kHostileNames[i] below.
    viewer.Start("%YDNPRG%record-args %FILENAME% %COOKIE%", true);
    EXPECT_EQ(ydesk_test::WaitForEnd(viewer), YProc::Finished) << what;
  }
  const auto records = dir.Records();
  // This is checked before indexing, so a missing record fails here rather than reading past the
  // end.
  ASSERT_EQ(records.size(), std::size(ydesk_test::kHostileNames));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name(ydesk_test::kHostileNames[i].name);
    EXPECT_EQ(records[i].args, (std::vector<std::string>{name, cookie}))
        << ydesk_test::kHostileNames[i].what;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Work() + "PWNED"));
}

// Each name runs under both request types. A refused name fails in StartRequest with YErrInvalid,
// its process stays Idle and it adds no record, so runs counts only accepted requests.
TEST(HostileNames, StageLineKeepsEachName) {
  ydesk_test::ProgramDir dir(kStageRegistry);
  ydesk_test::StartedProgram program(dir);
  const std::vector<std::string> paths = HostileCopies(dir);
  std::size_t runs = 0;
  for (const char* type : {"bare", "quoted"}) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const auto& [what, name] = ydesk_test::kHostileNames[i];
      SCOPED_TRACE(std::string(type) + ", " + std::string(what));
      YStage request;
      ydesk_test::StartRequest(request, paths[i].c_str(), type, 1, 1);
      if (kRefused.contains(what)) {
        EXPECT_EQ(request.Errnum(), foundation::YErrInvalid);
        EXPECT_EQ(request.GetProc()->GetWhere(), YProc::Idle);
        continue;
      }
      ASSERT_EQ(ydesk_test::DriveRequest(request), YProc::Finished);
      const auto records = dir.Records();
      // Each accepted request must add exactly one record; a stale record would leave the size one
      // short.
      ASSERT_EQ(records.size(), ++runs);
      EXPECT_EQ(Var("FILENAME"), paths[i]);
      EXPECT_EQ(records.back().args,
                (std::vector<std::string>{Var("FILENAME"), Var("REQUEST"), Var("PARFILE"),
                                          Var("DIRNAME"), Var("EXTENSION")}));
    }
  }
  // For a table of 10 names this is 2 × (10 − 3) = 14, one run per type for each name that is not
  // refused.
  EXPECT_EQ(runs, 2 * (std::size(ydesk_test::kHostileNames) - kRefused.size()));
  ExpectNothingPwned(dir);
}

// The line holds the name exactly, and the engine's own reader gives it back whole.
TEST(HostileNames, ParFileLineKeepsEachName) {
  ydesk_test::ProgramDir dir(kStageRegistry);
  ydesk_test::StartedProgram program(dir);
  const std::vector<std::string> paths = HostileCopies(dir);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string_view what = ydesk_test::kHostileNames[i].what;
    SCOPED_TRACE(what);
    YStage request;
    // Set only prepares the request and writes the parameter file, without running a stage.
    request.Set(paths[i].c_str(), "bare", 1, 1, 0, false, 1);
    // PARFILE is read after Set even when the request is refused, so the check below can confirm
    // no file was written.
    const std::string par = Var("PARFILE");
    if (kRefused.contains(what)) {
      EXPECT_EQ(request.Errnum(), foundation::YErrInvalid);
      EXPECT_FALSE(fs::exists(par));
      continue;
    }
    ASSERT_EQ(request.Errnum(), 0);
    EXPECT_EQ(ydesk_test::ReadFile(par), "metafile = " + paths[i] + "\n");
    raster::RgbOptions options;
    // Defaults are filled first, then the engine's own reader parses the file, so a line it would
    // split or trim shows up as a different input_file.
    raster::rgb_default_options(&options);
    raster::rgb_read_options(par.c_str(), &options);
    EXPECT_EQ(options.input_file, paths[i]);
  }
  ExpectNothingPwned(dir);
}

// TAB and newline go in as a paste plus Return; the other names go through Choose. For each name
// Print is clicked, then Preview.
TEST(HostileNames, WindowPrintAndPreview) {
  ydesk_test::Desk desk(kWindowRegistry);
  desk.Open();
  const std::vector<std::string> paths = HostileCopies(desk.Dir());
  // The viewer gets the trigger file's name as %COOKIE%, so the preview's second argument must
  // equal it.
  const std::string cookie = ydesk::YButtons::getTriggerName();
  std::size_t runs = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string_view what = ydesk_test::kHostileNames[i].what;
    SCOPED_TRACE(what);
    const QString name = QFile::decodeName(paths[i].c_str());
    if (kPasted.contains(what)) {
      desk.Field("FileName")->setText(name);
      desk.Return("FileName");
    } else {
      desk.Choose(paths[i]);
    }
    ASSERT_EQ(desk.Text("FileName"), name);
    ASSERT_TRUE(desk.Enabled("PrintButton"));

    // The answerer collects each box opened while it lives; a refused name must give exactly one.
    ydesk_test::BoxAnswerer boxes;
    desk.Click("PrintButton");
    if (kRefused.contains(what)) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
      EXPECT_EQ(boxes.Boxes()[0].text, "Unable to write Request Parameter File");
      EXPECT_TRUE(desk.Enabled("PrintButton"));
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
      // runs tracks the record count, so the wait ends only once this print's stage has recorded.
      ASSERT_SOON(desk.Dir().Records().size() == runs + 1);
      ++runs;
      EXPECT_EQ(desk.Dir().Records().back().args, std::vector<std::string>{paths[i]});
      EXPECT_EQ(ydesk_test::ReadFile(Var("PARFILE")), "metafile = " + paths[i] + "\n");
      // Waits for the print to end before Preview, so the window is idle again.
      TICK_UNTIL(desk, desk.Enabled("PrintButton"));
    }
    // Preview runs even for refused names: the viewer needs no parameter file, so it adds one
    // record in every case.
    desk.Click("PreviewButton");
    ASSERT_SOON(desk.Dir().Records().size() == runs + 1);
    ++runs;
    EXPECT_EQ(desk.Dir().Records().back().args, (std::vector<std::string>{paths[i], cookie}));
  }
  ExpectNothingPwned(desk.Dir());
}

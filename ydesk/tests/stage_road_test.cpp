// The stage road for real: requests through the sample registry's stages, which run the built
// raster program on the parameter file and, for the sheet-fed model, applymedia on its job.
// The jobs in the work directory decode to the pixels of independent decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "common/tests/temp_name_cases.h"
#include "drive_request.h"
#include "job_pixels.h"
#include "pnm.h"
#include "job_var.h"
#include "program_dir.h"
#include "rtl_decode.h"
#include "started_program.h"
#include "ydesk/yprtmgr.h"
#include "ydesk/ystage.h"

namespace fs = std::filesystem;
using ydesk::YProc;
using ydesk::YPrtmgr;
using ydesk::YStage;
using ydesk_test::ExpectPixels;
using ydesk_test::ReadFile;
using ydesk_test::Var;

namespace {

// A raster fixture and the pixels an independent decoder gives for it.
struct Source {
  const char* file;
  const char* type;
  const char* pixels;  // tifftopnm, jpegtopnm, or the bitmap the CALS file was made from
};

// A printer of the sample registry, with the paper used and what it should send.
struct Plotter {
  const char* printer;
  const char* paper;
  const char* code;  // the paper code applymedia sets; null for the roll
  int quality;       // the item of the quality box
  const char* dpi;
  const char* mode;
};

const Source kSources[] = {
    {"tiff/rgb-lzw.tif", "tiff", "tiff/rgb-lzw.pnm"},
    {"jpeg-ycc.jpg", "jpeg", "jpeg-ycc.ppm"},
    {"g4-varied.cal", "CALS raster", "g4-varied.pbm"},
};

void PrintTo(const Plotter& plotter, std::ostream* os) { *os << plotter.printer; }

const Plotter kRoll = {"RollPlotter", "36", nullptr, 1, "300", "normal"};
const Plotter kSheet = {"SheetPlotter", "A3", "27", 0, "600", "best"};

std::string Data(const std::string& name) { return YDN_RASTER_TEST_DATA "/" + name; }

std::string Inches(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%0.3f", value);
  return text;
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines = ydesk_test::Lines(text);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// One print request's outcome.
struct Job {
  YProc::Where where = YProc::Idle;
  std::vector<std::string> par;  // the parameter file's lines, sorted
  std::string bytes;             // the RTL job in the work directory
  rtltest::RtlJob rtl;
};

class Road : public ::testing::Test {
protected:
  Road() { dir_.AddCatalogue(); }
  void SetUp() override { program_.emplace(dir_); }

  // Prints the file as the controller would with the plotter and its paper chosen.
  Job Print(const Plotter& plotter, const std::string& file, const char* type, double length,
            double width, long rotate = 0) {
    YPrtmgr* printers = YPrtmgr::getInstance();
    printers->SetCurrent(plotter.printer);
    printers->ApplyMedia(plotter.paper);
    YStage request;
    ydesk_test::StartRequest(request, file.c_str(), type, length, width, rotate, plotter.quality);
    Job job;
    job.where = ydesk_test::DriveRequest(request);
    job.par = SortedLines(ReadFile(Var("PARFILE")));
    job.bytes = ReadFile(Var("YDNWRK") + Var("REQUEST") + ".rtl");
    if (job.where == YProc::Finished)
      job.rtl = rtltest::decode_rtl(std::vector<uint8_t>(job.bytes.begin(), job.bytes.end()));
    return job;
  }

  // The request at the file's own size: its pixels at the model's resolution.
  Job PrintAsIs(const Plotter& plotter, const std::string& file, const char* type,
                const rtltest::Pnm& pixels) {
    const double dpi = std::stod(plotter.dpi);
    return Print(plotter, file, type, pixels.height / dpi, pixels.width / dpi);
  }

  ydesk_test::ProgramDir dir_{ReadFile(YDN_SAMPLE_REGISTRY)};
  std::optional<ydesk_test::StartedProgram> program_;
};

// The paper code's three commands right after the job's first reset, or the engine's own
// next command when the model sets none.
void ExpectPaperCode(const std::string& bytes, const char* code) {
  const std::size_t reset = bytes.find("\x1b" "E");
  ASSERT_NE(reset, std::string::npos);
  const std::string media = code ? std::string("\x1b&l") + code + "A\x1b&l72Z\x1b&l0E" : "";
  EXPECT_EQ(bytes.substr(reset + 2, media.size() + 4), media + "\x1b%0B");
}

}  // namespace

class EveryModel : public Road, public ::testing::WithParamInterface<Plotter> {};

// Every file type of the sample registry through each of its models.
TEST_P(EveryModel, EveryTypeOfTheSampleRegistry) {
  const Plotter& plotter = GetParam();
  for (const Source& source : kSources) {
    SCOPED_TRACE(std::string(plotter.printer) + ", " + source.type);
    const rtltest::Pnm pixels = rtltest::read_pnm(Data(source.pixels));
    const double dpi = std::stod(plotter.dpi);
    const Job job = PrintAsIs(plotter, Data(source.file), source.type, pixels);
    ASSERT_EQ(job.where, YProc::Finished);
    std::vector<std::string> par = {
        "gamma_value = 1.0",
        "metafile = " + Data(source.file),
        "output_format = rtl",
        std::string("print_mode = ") + plotter.mode,
        "rotate_angle = 0",
        std::string("rtl_dpi = ") + plotter.dpi,
        "rtl_size = " + Inches(pixels.width / dpi) + " " + Inches(pixels.height / dpi),
        "write_rtl_to_stdout = no",
    };
    EXPECT_EQ(job.par, par);
    ExpectPixels(job.rtl, pixels);
    EXPECT_NE(std::find(job.rtl.pjl.begin(), job.rtl.pjl.end(),
                        std::string("@PJL SET RESOLUTION=") + plotter.dpi),
              job.rtl.pjl.end());
    ExpectPaperCode(job.bytes, plotter.code);
  }
}

INSTANTIATE_TEST_SUITE_P(SampleRegistry, EveryModel, ::testing::Values(kRoll, kSheet),
                         [](const auto& info) { return std::string(info.param.printer); });

// Turned by 90 degrees: the print length and width come exchanged, as the controller's
// Rotate leaves them, and the rows are pamflip's.
TEST_F(Road, RotatedRequest) {
  const rtltest::Pnm source = rtltest::read_pnm(Data("rotation/grey.pgm"));
  const Job job = Print(kRoll, Data("rotation/grey.tif"), "tiff", source.width / 300.0,
                        source.height / 300.0, 1);
  ASSERT_EQ(job.where, YProc::Finished);
  EXPECT_NE(std::find(job.par.begin(), job.par.end(), "rotate_angle = 90"), job.par.end());
  ExpectPixels(job.rtl, rtltest::read_pnm(Data("rotation/grey-90.pgm")));
}

// The size goes to the plotter: twice the size doubles the job's destination size, and the
// pixels stay the file's.
TEST_F(Road, DoubledSize) {
  const rtltest::Pnm pixels = rtltest::read_pnm(Data("g4-varied.pbm"));
  const double length = pixels.height / 300.0;
  const double width = pixels.width / 300.0;
  const Job single = Print(kRoll, Data("g4-varied.cal"), "CALS raster", length, width);
  const Job doubled = Print(kRoll, Data("g4-varied.cal"), "CALS raster", 2 * length, 2 * width);
  ASSERT_EQ(single.where, YProc::Finished);
  ASSERT_EQ(doubled.where, YProc::Finished);
  EXPECT_NEAR(doubled.rtl.dest_width, 2 * single.rtl.dest_width, 1);
  EXPECT_NEAR(doubled.rtl.dest_height, 2 * single.rtl.dest_height, 1);
  EXPECT_GT(single.rtl.dest_width, 0);
  ExpectPixels(doubled.rtl, pixels);
}

// A name with blanks, in a folder with a blank, through both stages of the sheet model.
TEST_F(Road, FileNameWithBlanks) {
  fs::create_directory(dir_.File("my drawings"));
  const std::string file = dir_.File("my drawings/site plan.cal");
  fs::copy_file(Data("g4-varied.cal"), file);
  const rtltest::Pnm pixels = rtltest::read_pnm(Data("g4-varied.pbm"));
  const Job job = PrintAsIs(kSheet, file, "CALS raster", pixels);
  ASSERT_EQ(job.where, YProc::Finished);
  EXPECT_EQ(Var("REQUEST"), "site plan");
  EXPECT_TRUE(fs::exists(dir_.Work() + "site plan.rtl"));
  ExpectPixels(job.rtl, pixels);
  ExpectPaperCode(job.bytes, kSheet.code);
}

// A name as long as the file system lets "<name>.par" be (255 bytes): its parameter file and
// its job are written, through both stages of the sheet model.
TEST_F(Road, LongestName) {
  const std::string request(245, 'n');
  const std::string file = dir_.File(request + ".cal");
  fs::copy_file(Data("g4-varied.cal"), file);
  const rtltest::Pnm pixels = rtltest::read_pnm(Data("g4-varied.pbm"));
  const Job job = PrintAsIs(kSheet, file, "CALS raster", pixels);
  ASSERT_EQ(job.where, YProc::Finished);
  EXPECT_EQ(fs::path(Var("PARFILE")).filename(), request + ".par");
  EXPECT_NE(std::find(job.par.begin(), job.par.end(), "metafile = " + file), job.par.end());
  ExpectPixels(job.rtl, pixels);
  ExpectPaperCode(job.bytes, kSheet.code);
}

// A work directory so deep that the job's path is six bytes short of PATH_MAX: the engine
// writes the job and applymedia patches it, each through a temporary no longer than the job's
// own name, and only the request's files are left there.
class DeepWork : public Road {
protected:
  void SetUp() override {
    work_ = common::test::DirectoryOfLength(dir_.Root(), "work", PATH_MAX - 6 - kRequest.size() - 5) + "/";
    ydesk_test::WriteFile(dir_.Bin() + "ydesk.reg", ReadFile(YDN_SAMPLE_REGISTRY) +
                                                        "WorkingDir { Name = \"" + work_ + "\"; }\n");
    Road::SetUp();
  }
  const std::string kRequest = std::string(200, 'j');
  std::string work_;
};

TEST_F(DeepWork, JobSixBytesShortOfPathMax) {
  ASSERT_EQ(Var("YDNWRK"), work_);
  const std::string file = dir_.File(kRequest + ".cal");
  fs::copy_file(Data("g4-varied.cal"), file);
  const rtltest::Pnm pixels = rtltest::read_pnm(Data("g4-varied.pbm"));
  const Job job = PrintAsIs(kSheet, file, "CALS raster", pixels);
  ASSERT_EQ(job.where, YProc::Finished);
  EXPECT_EQ((work_ + kRequest + ".rtl").size(), std::size_t{PATH_MAX - 6});
  ExpectPixels(job.rtl, pixels);
  ExpectPaperCode(job.bytes, kSheet.code);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(work_)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{kRequest + ".par", kRequest + ".rtl"}));
}

// The suite laid out in the build tree runs a request with its own registry, catalogue and
// work directory.
TEST(LaidOutSuite, PrintsIntoItsWorkDirectory) {
  const std::string suite = ydesk_test::BuildDir() + "/suite/";
  ydesk_test::StartedProgram program(suite + "bin/ydesk");
  ASSERT_EQ(fs::canonical(Var("YDNWRK")), fs::canonical(suite + "temp"));
  // A name of its own, so that nothing else in the work directory is touched.
  std::string folder = (fs::temp_directory_path() / "ydn-suite-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(folder.data()));
  const std::string request = fs::path(folder).filename().string();
  const std::string file = folder + "/" + request + ".tif";
  fs::copy_file(Data("tiff/rgb-lzw.tif"), file);

  YStage stage;
  ydesk_test::StartRequest(stage, file.c_str(), "tiff", 17 / 300.0, 29 / 300.0);
  const YProc::Where where = ydesk_test::DriveRequest(stage);
  const std::string rtl = Var("YDNWRK") + request + ".rtl";
  const std::string bytes = ReadFile(rtl);
  fs::remove_all(folder);
  fs::remove(rtl);
  fs::remove(Var("PARFILE"));
  ASSERT_EQ(where, YProc::Finished);
  ExpectPixels(rtltest::decode_rtl(std::vector<uint8_t>(bytes.begin(), bytes.end())),
               rtltest::read_pnm(Data("tiff/rgb-lzw.pnm")));
}

// The job controller's window-free parts: the types it prints, the printable size of the
// paper and the plotter configuration record yrdefault.cfg.
#include "ydesk/stuff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "answer_boxes.h"
#include "program_dir.h"
#include "started_program.h"
#include "ydesk/plotter_record.h"
#include "ydesk/yprtmgr.h"

namespace fs = std::filesystem;
using ydesk::PlotterRecord;
using ydesk::Stuff;
using ydesk::YPrtmgr;

namespace {

const char* const kRegistry = R"(
Printers {
    DefaultPrinter = roll;
    roll { Model = r; }
    sheet { Model = s; }
}
PrinterModel {
    r { OptionalPaperSizes = "36,24"; MarginSize = "0.5"; tiff { Dpi = 300; } }
    s {
        PaperSizes = "A4,Odd";
        SizeA4 = "8.27x11.69";
        MarginA4 = "0.25";
        SizeOdd = "20";
        MarginOdd = "15";
        MarginTop = "0.5";
        MarginBottom = "0.75";
        tiff { Dpi = 600; }
    }
}
)";

// The twelve words, read big-endian from their bytes.
std::vector<std::uint32_t> Words(const std::string& record) {
  std::vector<std::uint32_t> words;
  for (std::size_t i = 0; i < 12; ++i) {
    std::uint32_t w = 0;
    for (std::size_t b = 0; b < 4; ++b) w = w << 8 | static_cast<unsigned char>(record[4 * i + b]);
    words.push_back(w);
  }
  return words;
}

// The words with 2 to 4 and 7 given; the others are the record's fixed values.
std::vector<std::uint32_t> Expected(std::uint32_t dpi, std::uint32_t width, std::uint32_t length) {
  return {0, 3, dpi, width, length, 0, 1, dpi, 6, 3, 21, 2};
}

class Controller : public ::testing::Test {
protected:
  // The record for the current printer's paper, at its model's resolution for TIFF.
  static std::string RecordFor(const char* printer, const char* paper) {
    YPrtmgr* printers = YPrtmgr::getInstance();
    printers->SetCurrent(printer);
    printers->ApplyMedia(paper);
    double width = 0, length = 0;
    Stuff::getInstance()->GetMaxPlotSize(width, length);
    return PlotterRecord(std::atof(printers->GetDPI("tiff")), width, length);
  }

  ydesk_test::ProgramDir dir_{kRegistry};
  ydesk_test::StartedProgram program_{dir_};
};

}  // namespace

TEST(Stuff, SupportedFileTypes) {
  for (const char* type : {"tiff", "jpeg", "cgm", "TIFF", "JPEG", "CGM", "CALS raster"})
    EXPECT_TRUE(Stuff::supportedFileType(type)) << type;
  for (const char* type : {"gif", "Tiff", "CALS", "", "ps"}) EXPECT_FALSE(Stuff::supportedFileType(type)) << type;
  EXPECT_FALSE(Stuff::supportedFileType(nullptr));
  EXPECT_EQ(Stuff::getInstance(), Stuff::getInstance());
}

TEST_F(Controller, RecordOfEachKindOfPaper) {
  struct Row {
    const char* printer;
    const char* paper;
    std::vector<std::uint32_t> want;
  };
  const Row rows[] = {
      // 36 - 0.5 = 35.5 inches x 300 / 8 = 1331.25 bytes; a roll: 600 inches of 300 dots.
      {"roll", "36", Expected(300, 1331, 180000)},
      // 8.27 - 2 x 0.25 = 7.77 inches x 600 / 8 = 582.75; 11.69 - 0.5 - 0.75 = 10.44 x 600.
      {"sheet", "A4", Expected(600, 582, 6264)},
      // No length in the size (-1.0) and margins wider than the sheet: 0, never garbage.
      {"sheet", "Odd", Expected(600, 0, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.paper);
    const std::string record = RecordFor(row.printer, row.paper);
    ASSERT_EQ(record.size(), 2816u);
    EXPECT_EQ(Words(record), row.want);
    EXPECT_EQ(record.find_first_not_of('\0', 48), std::string::npos);
  }
}

TEST(PlotterRecord, ValuesOutsideAWordAreClamped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Words(PlotterRecord(nan, 1e12, -1e12)), Expected(0, 0, 0));
  EXPECT_EQ(Words(PlotterRecord(300, 1e12, 1e12)), Expected(300, 0xffffffffu, 0xffffffffu));
  EXPECT_EQ(Words(PlotterRecord(-300, 10, 10)), Expected(0, 0, 0));
}

// The file in the program directory replaces the one there; a file type not yet chosen has
// no resolution.
TEST_F(Controller, WritesTheRecordIntoTheProgramDirectory) {
  const std::string file = dir_.Bin() + "yrdefault.cfg";
  ydesk_test::WriteFile(file, "old");
  YPrtmgr::getInstance()->ApplyMedia("36");
  ydesk_test::BoxAnswerer boxes;
  Stuff::getInstance()->WritePlotterConfig();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(ydesk_test::ReadFile(file), PlotterRecord(0, 35.5, 0));
}

// A record that cannot be written shows the box, and nothing half-written stays.
TEST_F(Controller, UnwritableRecordShowsTheBox) {
  const std::string file = dir_.Bin() + "yrdefault.cfg";
  fs::create_directory(file);
  const auto before = std::distance(fs::directory_iterator(dir_.Bin()), fs::directory_iterator());
  ydesk_test::BoxAnswerer boxes;
  Stuff::getInstance()->WritePlotterConfig();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
  EXPECT_EQ(boxes.Boxes()[0].text, "Unable to write Plotter Configuration File");
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(fs::is_empty(file));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Bin()), fs::directory_iterator()), before);
}

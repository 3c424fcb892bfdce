// The printer manager over a fixture registry, with and without a catalogue. The manager
// lives as long as the process, so each case is a program of its own.
#include "ydesk/yprtmgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/yhash.h"
#include "foundation/yres.h"
#include "foundation/ysys.h"
#include "job_var.h"
#include "program_dir.h"
#include "started_program.h"

using foundation::YHash;
using foundation::YStrstk;
using foundation::YSys;
using ydesk::YPrtmgr;
using ydesk_test::ProgramDir;
using ydesk_test::StartedProgram;
using ydesk_test::Var;

namespace {

const char* const kRegistry = R"(
Printers {
    DefaultPrinter = p2;
    p1 { Model = m1; }
    p2 { Model = m1; Quality = Fast; Rotation = 1; Units = cm; }
    roll { Model = r1; Units = ""; Unit = inches; }
    plain { Model = m3; Quality = Best; }
    nomodel { Quality = Normal; }
    nopaper { Model = bare; }
}
PrinterModel {
    m1 {
        PaperSizes = "A4:A3,A 2";
        SizeA4 = "8.27x11.69";
        MarginA4 = "0.25";
        PaperCodeA4 = 26;
        SizeA3 = "11.69";
        SizeA2 = "16.54x23.39";
        MarginTop = "0.5";
        MarginBottom = "0.75";
        DisableQualitySelection = YES;
        tiff { Dpi = 600; Fast = 300; stage_1 { CommandLine = raster; } stage_2 { CommandLine = lp; } }
        jpeg { Dpi = 600; }
    }
    r1 { OptionalPaperSizes = "36,24"; MarginSize = "0.5"; }
    m3 { tiff { Dpi = 400; } }
    bare { Note = "no papers"; }
}
)";

std::vector<std::string> PopAll(YStrstk* list) {
  std::vector<std::string> out;
  while (list->Count() > 0) out.emplace_back(list->Pop());
  return out;
}

// Every edge case of the manager; texts compared with the catalogue's differ without one.
void CheckEdgeCases(bool catalogue) {
  ProgramDir dir(kRegistry);
  if (catalogue) dir.AddCatalogue();
  StartedProgram program(dir);
  YPrtmgr& m = *YPrtmgr::getInstance();

  // The default printer at start; the printers in the registry's slot order.
  EXPECT_STREQ(m.GetDefault(), "p2");
  EXPECT_STREQ(m.GetCurrent(), "p2");
  EXPECT_EQ(Var("QUEUE"), "p2");
  EXPECT_EQ(Var("PRINTER"), "p2");
  EXPECT_EQ(Var("SPEED"), "Fast");
  EXPECT_EQ(Var("QUALITY"), catalogue ? "fast" : "best");
  std::vector<std::string> slotOrder;
  const char** keys = nullptr;
  YSys::getInstance()->Resources()->Find("Printers")->KeyList(&keys);
  for (; *keys; ++keys)
    if (std::string(*keys) != "DefaultPrinter") slotOrder.emplace_back(*keys);
  ASSERT_EQ(slotOrder.size(), 6u);
  std::vector<std::string> printers;
  for (unsigned long i = 0; i < m.GetPrinterList()->Count(); ++i)
    printers.emplace_back(m.GetPrinterList()->Index(i));
  EXPECT_EQ(printers, slotOrder);
  EXPECT_EQ(m.GetRotation(), 1);
  EXPECT_STREQ(m.GetUnits(), "cm");
  // A quality text of "Fast" in any case takes the Fast resolution.
  EXPECT_STREQ(m.GetDPI("tiff"), "300");
  EXPECT_STREQ(m.GetDPI("jpeg"), "600");

  const std::string in = catalogue ? "in" : "YDN_IN";
  struct Case {
    const char* printer;
    const char* model;  // null: none
    std::string quality;
    bool sheetFed;
    std::vector<std::string> papers;
    bool qualityDisabled;
    std::string units;
    const char* dpi;  // tiff
    unsigned long stages;
  } cases[] = {
      {"p1", "m1", catalogue ? "normal" : "best", true, {"A4", "A3", "A 2"}, true, in, "600", 2},
      {"roll", "r1", catalogue ? "normal" : "best", false, {"36", "24"}, false, "inches", nullptr, 0},
      {"plain", "m3", "best", false, {}, false, in, "400", 0},
      {"nomodel", nullptr, catalogue ? "normal" : "best", false, {}, false, in, nullptr, 0},
      {"nopaper", "bare", catalogue ? "normal" : "best", false, {}, false, in, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    m.SetCurrent(c.printer);
    EXPECT_EQ(Var("QUEUE"), c.printer);
    EXPECT_EQ(Var("QUALITY"), c.quality);
    EXPECT_EQ(Var("SPEED"), c.quality);
    EXPECT_STREQ(m.GetModel(), c.model);
    EXPECT_EQ(m.IsSheetFed(), c.sheetFed);
    EXPECT_EQ(m.DisableQualitySelection(), c.qualityDisabled);
    EXPECT_EQ(m.GetUnits(), c.units);
    EXPECT_STREQ(m.GetDPI("tiff"), c.dpi);
    EXPECT_EQ(m.TotalStages("tiff"), c.stages);
    EXPECT_EQ(m.GetRotation(), 0);
    // The current paper is the last listed until one is applied.
    EXPECT_EQ(m.GetPaperSize(), c.papers.empty() ? "" : c.papers.back());
    EXPECT_EQ(PopAll(m.GetPrintQualityList()),
              (std::vector<std::string>{"YDN_Best", "YDN_Normal", "YDN_Fast"}));
    EXPECT_EQ(PopAll(m.GetPaperSizeList()), c.papers);
  }

  // Sheets: size, margins and paper code from the name without its blanks.
  m.SetCurrent("p1");
  struct Sheet {
    const char* paper;
    double width, length, side;
    const char* code;
  } sheets[] = {
      {"A4", 8.27, 11.69, 0.25, "26"},
      {"A3", 11.69, -1.0, 0.0, "2"},
      {"A 2", 16.54, 23.39, 0.0, "2"},
      {"B0", -1.0, -1.0, 0.0, "2"},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.paper);
    m.ApplyMedia(std::string(s.paper).c_str());  // the manager keeps its own copy
    EXPECT_STREQ(m.GetPaperSize(), s.paper);
    EXPECT_EQ(m.GetPaperWidth(), s.width);
    EXPECT_EQ(m.GetPaperLength(), s.length);
    EXPECT_EQ(m.GetSideMargin(), s.side);
    EXPECT_EQ(m.GetTopMargin(), 0.5);
    EXPECT_EQ(m.GetBottomMargin(), 0.75);
    EXPECT_EQ(Var("PAPERCODE"), s.code);
  }
  YHash* stage = m.GetStage("tiff", 2);
  ASSERT_NE(stage, nullptr);
  EXPECT_STREQ(stage->Get("CommandLine"), "lp");
  EXPECT_EQ(m.GetStage("tiff", 3), nullptr);
  EXPECT_EQ(m.GetStage(nullptr, 1), nullptr);

  // A roll: its width from the name, less the model's margin; the sheet's code stays.
  m.ApplyMedia("A4");
  m.SetCurrent("roll");
  m.ApplyMedia("36");
  EXPECT_EQ(m.GetPaperWidth(), 36.0);
  EXPECT_EQ(m.GetPaperLength(), -1.0);
  EXPECT_EQ(m.GetPaperWidth() - m.GetMargin(), 35.5);
  EXPECT_EQ(Var("PAPERCODE"), "26");

  // The quality text is the manager's own copy.
  std::string text = "Fast";
  m.SetQuality(text.c_str());
  text = "Best";
  EXPECT_STREQ(m.GetQuality(), "Fast");
}

}  // namespace

TEST(Prtmgr, EdgeCasesWithoutCatalogue) { CheckEdgeCases(false); }

TEST(Prtmgr, EdgeCasesWithTheEnglishCatalogue) { CheckEdgeCases(true); }

TEST(Prtmgr, FastUnderAnotherNameTakesTheFastResolution) {
  ProgramDir dir(kRegistry);
  dir.AddCatalogue(YDN_TEST_CATALOGUE);  // YDN_Fast is "Schnell"
  StartedProgram program(dir);
  YPrtmgr& m = *YPrtmgr::getInstance();
  m.SetCurrent("p1");
  EXPECT_STREQ(m.GetDPI("tiff"), "600");
  m.SetQuality("Schnell");
  EXPECT_EQ(Var("QUALITY"), "fast");
  EXPECT_STREQ(m.GetDPI("tiff"), "300");
  m.SetQuality("Normal");
  EXPECT_EQ(Var("QUALITY"), "best");
  EXPECT_STREQ(m.GetDPI("tiff"), "600");
}

TEST(Prtmgr, NoPrintersGiveEmptyAnswers) {
  ProgramDir dir("Printers { }\nPrinterModel { m1 { PaperSizes = A4; } }\n");
  StartedProgram program(dir);
  YPrtmgr& m = *YPrtmgr::getInstance();
  EXPECT_EQ(m.GetDefault(), nullptr);
  EXPECT_EQ(m.GetPrinterList()->Count(), 0u);
  EXPECT_STREQ(m.GetCurrent(), "");
  EXPECT_EQ(m.GetModel(), nullptr);
  EXPECT_EQ(m.GetDPI("tiff"), nullptr);
  EXPECT_EQ(m.GetStage("tiff", 1), nullptr);
  EXPECT_EQ(m.TotalStages("tiff"), 0u);
  EXPECT_EQ(m.GetMargin(), 0.0);
  EXPECT_EQ(m.GetRotation(), 0);
  EXPECT_STREQ(m.GetUnits(), "YDN_IN");
  EXPECT_EQ(m.GetPaperSizeList()->Count(), 0u);
  EXPECT_STREQ(m.GetPaperSize(), "");
  EXPECT_EQ(Var("QUEUE"), "");
  EXPECT_EQ(Var("SPEED"), "");
  m.ApplyMedia("A4");
  EXPECT_STREQ(m.GetPaperSize(), "A4");
  // Nothing was looked up, and so made, under a missing printer or model.
  EXPECT_EQ(YSys::getInstance()->Resources()->Find("Printers")->Count(), 0u);
  EXPECT_EQ(YSys::getInstance()->Resources()->Find("PrinterModel")->Count(), 1u);
}

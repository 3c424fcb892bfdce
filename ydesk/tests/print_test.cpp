// Print from the window: the sample registry's stages to an RTL job, stage by stage; the
// status line of stages that end at once; the rotation; a long stage while it runs and its
// cancel; the viewer's trigger file; the question when the image does not fit the paper; a
// model without stages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "after_event.h"
#include "answer_boxes.h"
#include "desk.h"
#include "job_pixels.h"
#include "job_var.h"
#include "program_dir.h"
#include "ydesk/ybuttons.h"
#include "ydesk/yending.h"

namespace fs = std::filesystem;
using foundation::YLocale;
using ydesk_test::BoxAnswerer;
using ydesk_test::Desk;
using ydesk_test::ReadFile;
using ydesk_test::Var;

namespace {

std::string Data(const std::string& name) { return YDN_RASTER_TEST_DATA "/" + name; }
const std::string kWide = YDN_YDESK_TEST_DATA "/wide.tif";
QString Get(const char* key) { return YLocale::Get(key); }

// A quick first stage that records its file name, then a long one.
const char* const kStages = R"(
            stage_1 { CommandLine = "%YDNPRG%record-args %FILENAME%"; Message = "Recording"; }
            stage_2 { CommandLine = "%YDNPRG%sleeper"; Message = "Sleeping"; }
)";

std::string StagesRegistry() {
  return std::string(R"(
Printers {
    DefaultPrinter = plotter;
    plotter { Model = m; }
    bare { Model = nostages; }
    quick { Model = q; }
}
PrinterModel {
    m { OptionalPaperSizes = "100"; tiff { Dpi = 300; )") +
         kStages + R"( } }
    nostages { OptionalPaperSizes = "100"; tiff { Dpi = 300; } }
    q {
        OptionalPaperSizes = "100";
        tiff {
            Dpi = 300;
            stage_1 { CommandLine = "%YDNPRG%record-args one"; Message = "First"; }
            stage_2 { CommandLine = "%YDNPRG%record-args two"; Message = "Second"; }
        }
    }
}
)";
}

// A Letter sheet with side margins of 0.25 inches, and an 8-inch roll with a margin of 0.5.
std::string FitRegistry() {
  return std::string(R"(
Printers {
    DefaultPrinter = sheet;
    sheet { Model = s; }
    roll { Model = r; }
}
PrinterModel {
    s {
        PaperSizes = "Letter";
        SizeLetter = "8.5x11";
        MarginLetter = "0.25";
        tiff { Dpi = 300; )") +
         kStages + R"( }
    }
    r { OptionalPaperSizes = "8"; MarginSize = "0.5"; tiff { Dpi = 300; )" + kStages + R"( } }
}
)";
}

// The process groups of the sleepers started so far, oldest first.
std::vector<long> Sleepers(const Desk& desk) {
  std::vector<long> groups;
  for (const std::string& line : ydesk_test::Lines(ReadFile(desk.Dir().Work() + "sleeper.starts")))
    groups.push_back(std::stol(line));
  return groups;
}

// A process of the group that has not ended (zombies have).
bool GroupLives(long group) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string stat = ReadFile(entry.path().string() + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) continue;
    char state = 0;
    long parent = 0, pgrp = 0;
    if (std::sscanf(stat.c_str() + close + 2, "%c %ld %ld", &state, &parent, &pgrp) == 3 &&
        pgrp == group && state != 'Z')
      return true;
  }
  return false;
}

QStringList EnabledItems(QMenu* menu) {
  QStringList items;
  for (QAction* item : menu->actions())
    if (!item->isSeparator() && item->isEnabled()) items << item->text();
  return items;
}

void ChoosePrinter(const Desk& desk, const char* printer) {
  desk.Pick("PrinterList", desk.Find<QComboBox>("PrinterList")->findText(printer));
}

// The request has ended: the window is ready for the next one.
bool RequestEnded(const Desk& desk) {
  return desk.Enabled("PrintButton") && !desk.Enabled("CancelButton");
}

}  // namespace

// The sample registry's sheet-fed model: raster, then applymedia, each shown on the bar.
TEST(Print, SampleRegistryStageByStage) {
  Desk desk(ReadFile(YDN_SAMPLE_REGISTRY));
  desk.Open();
  const std::string file = desk.Dir().File("photo.tif");
  fs::copy_file(Data("tiff/rgb-lzw.tif"), file);
  ChoosePrinter(desk, "SheetPlotter");
  desk.Choose(file);
  // The model's Rotation checked the box; unchecked, the picture prints as it is.
  ASSERT_TRUE(desk.Find<QCheckBox>("RotateBox")->isChecked());
  desk.ClickBox("RotateBox");
  EXPECT_EQ(desk.Text("Length"), "     0.072");  // 17 pixels at 600 dpi, in centimetres

  QSignalSpy values(desk.Progress(), &QProgressBar::valueChanged);
  desk.Click("PrintButton");
  EXPECT_EQ(desk.Progress()->maximum(), 16);
  ASSERT_SOON(RequestEnded(desk));
  EXPECT_EQ(desk.Status(), Get("YDN_CommandSucceeded"));
  std::vector<int> seen;
  for (const QList<QVariant>& value : values) seen.push_back(value[0].toInt());
  // 0 at the start, stage 1 running (7) or done (8), stage 2 the same (15, 16), the total,
  // then 0 again.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(seen[seen.size() - 2], 16);
  const std::vector<int> middle(seen.begin() + 1, seen.end() - 1);
  EXPECT_TRUE(std::is_sorted(middle.begin(), middle.end()));
  EXPECT_TRUE(std::any_of(middle.begin(), middle.end(), [](int v) { return v == 7 || v == 8; }));
  EXPECT_TRUE(std::any_of(middle.begin(), middle.end(), [](int v) { return v == 15 || v == 16; }));
  for (int v : middle) EXPECT_TRUE(v == 7 || v == 8 || v == 15 || v == 16) << v;

  const std::vector<uint8_t> bytes = rtltest::read_file(desk.Dir().Work() + "photo.rtl");
  ydesk_test::ExpectPixels(rtltest::decode_rtl(bytes), rtltest::read_pnm(Data("tiff/rgb-lzw.pnm")));
}

// Two stages that each end at once, the first at the worst moment: after the bar has shown it
// running, before the status line is set. The line tells of the same moment as the bar, and
// reads "Command succeeded" only once the last stage has ended.
TEST(Print, SucceededOnlyOnceTheLastStageHasEnded) {
  Desk desk(StagesRegistry());
  desk.Open();
  ChoosePrinter(desk, "quick");
  desk.Choose(kWide);
  QObject::connect(desk.Progress(), &QProgressBar::valueChanged, [&desk](int value) {
    if (value % 8 != 7) return;  // not a stage running
    const std::size_t stage = static_cast<std::size_t>(value / 8);
    // No event runs here, so the desk cannot reap the stage meanwhile: it finds it ended only
    // when it next asks.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (desk.Dir().Records().size() <= stage && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(desk.Dir().Records().size(), stage);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PGID, static_cast<id_t>(desk.Dir().Records()[stage].pgid), &ended,
                     WEXITED | WNOWAIT),
              0);
  });
  const auto succeededOnlyAtTheEnd = [&desk] {
    if (desk.Status() == Get("YDN_CommandSucceeded")) {
      EXPECT_TRUE(RequestEnded(desk));
    }
  };
  desk.Click("PrintButton");
  EXPECT_EQ(desk.Status(), "First");
  // Each step of the timer is looked at: those it ran itself, and those of the running timer.
  ASSERT_SOON((succeededOnlyAtTheEnd(), desk.Window()->timerFn(), succeededOnlyAtTheEnd(),
               RequestEnded(desk)));
  EXPECT_EQ(desk.Status(), Get("YDN_CommandSucceeded"));
  ASSERT_EQ(desk.Dir().Records().size(), 2u);
  EXPECT_EQ(desk.Dir().Records()[1].args, std::vector<std::string>{"two"});
}

// The rotate box exchanges the fields and turns the request; a printer with a Rotation
// checks the box, and the sizes follow it.
TEST(Print, RotationFollowsTheBoxAndThePrinter) {
  Desk desk(ReadFile(YDN_SAMPLE_REGISTRY));
  desk.Open();
  const std::string file = desk.Dir().File("grey.tif");
  fs::copy_file(Data("rotation/grey.tif"), file);  // 20 x 140 pixels
  desk.Choose(file);
  EXPECT_EQ(desk.Text("Length"), "     0.467");
  EXPECT_EQ(desk.Text("Width"), "     0.067");
  desk.ClickBox("RotateBox");
  EXPECT_EQ(desk.Text("Length"), "     0.067");
  EXPECT_EQ(desk.Text("Width"), "     0.467");
  desk.Click("PrintButton");
  TICK_UNTIL(desk, RequestEnded(desk));
  EXPECT_EQ(desk.Status(), Get("YDN_CommandSucceeded"));
  EXPECT_EQ(Var("ROTATE"), "90");
  const std::vector<std::string> par = ydesk_test::Lines(ReadFile(Var("PARFILE")));
  EXPECT_NE(std::find(par.begin(), par.end(), "rotate_angle = 90"), par.end());
  ydesk_test::ExpectPixels(rtltest::decode_rtl(rtltest::read_file(desk.Dir().Work() + "grey.rtl")),
                           rtltest::read_pnm(Data("rotation/grey-90.pgm")));

  // A length typed and Print clicked at once: the button takes the focus first, and the
  // field commits its text before the request is made.
  desk.Type("Length", "1");
  desk.Click("PrintButton");
  EXPECT_EQ(desk.Text("Width"), "     7.000");
  EXPECT_EQ(Var("WIDTH"), "1.000");
  EXPECT_EQ(Var("HEIGHT"), "7.000");
  TICK_UNTIL(desk, RequestEnded(desk));
  EXPECT_EQ(desk.Status(), Get("YDN_CommandSucceeded"));

  // Unchecked, then a printer whose Rotation checks the box again (in its centimetres).
  desk.ClickBox("RotateBox");
  EXPECT_EQ(desk.Text("Length"), "     7.000");
  ChoosePrinter(desk, "SheetPlotter");
  EXPECT_TRUE(desk.Find<QCheckBox>("RotateBox")->isChecked());
  EXPECT_EQ(desk.Text("Length"), "     2.540");
  EXPECT_EQ(desk.Text("Width"), "    17.780");
  ChoosePrinter(desk, "RollPlotter");
  EXPECT_FALSE(desk.Find<QCheckBox>("RotateBox")->isChecked());
  EXPECT_EQ(desk.Text("Length"), "     7.000");
  desk.Click("PrintButton");
  TICK_UNTIL(desk, RequestEnded(desk));
  EXPECT_EQ(desk.Status(), Get("YDN_CommandSucceeded"));
  EXPECT_EQ(Var("ROTATE"), "0");
}

TEST(Print, LongStageWhileItRunsAndCancelled) {
  Desk desk(StagesRegistry());
  desk.Open();
  desk.Choose(kWide);
  desk.Click("PrintButton");
  TICK_UNTIL(desk, Sleepers(desk).size() == 1 && desk.Progress()->value() == 15);
  EXPECT_EQ(desk.Dir().Records().size(), 1u);
  EXPECT_EQ(desk.Status(), "Sleeping");
  for (const char* name : {"PrintButton", "PreviewButton", "BrowseButton", "FileName", "Length",
                           "Width", "UnitsBox", "PrinterList", "QualityButton", "PaperSizeButton",
                           "RotateBox", "ReverseBWBox"})
    EXPECT_FALSE(desk.Enabled(name)) << name;
  EXPECT_TRUE(desk.Enabled("CancelButton"));
  EXPECT_TRUE(desk.Enabled("CloseButton"));
  EXPECT_EQ(EnabledItems(desk.Menu("UtilMenu")), QStringList{Get("YDN_Cancel")});
  EXPECT_EQ(EnabledItems(desk.Menu("FileMenu")), QStringList{Get("YDN_Exit")});
  EXPECT_EQ(EnabledItems(desk.Menu("HelpMenu")), QStringList({Get("YDN_Contents"), Get("YDN_About")}));
  EXPECT_TRUE(desk.Menu("HelpMenu")->menuAction()->isEnabled());

  const long group = Sleepers(desk)[0];
  ASSERT_TRUE(GroupLives(group));
  desk.Click("CancelButton");
  EXPECT_EQ(desk.Status(), Get("YDN_CommandCancelled"));
  EXPECT_SOON(!GroupLives(group));
  EXPECT_FALSE(desk.Find<QTimer>("TimerFunction")->isActive());
  for (const char* name : {"PrintButton", "PreviewButton", "FileName", "Length", "PrinterList"})
    EXPECT_TRUE(desk.Enabled(name)) << name;
  EXPECT_FALSE(desk.Enabled("CancelButton"));
  EXPECT_TRUE(desk.Item("FileMenu", "YDN_Open")->isEnabled());
  EXPECT_EQ(desk.Progress()->value(), desk.Progress()->minimum() - 1);  // reset
}

TEST(Trigger, PrintsAndRestartsARunningRequest) {
  Desk desk(StagesRegistry());
  desk.Open();
  desk.Choose(kWide);
  const std::string trigger = ydesk::YButtons::getTriggerName();
  // The first poll after the file comes serves it: no later poll finds it still there.
  int polls = 0;
  ydesk_test::AfterEvent counted(
      desk.Window()->findChild<ydesk::YButtons*>(), QEvent::Timer, [&] {
        if (fs::exists(trigger)) ++polls;
        return false;
      },
      [] {});
  ydesk_test::WriteFile(trigger, "");
  ASSERT_SOON(desk.Dir().Records().size() == 1);
  EXPECT_EQ(polls, 1);
  EXPECT_FALSE(fs::exists(trigger));
  TICK_UNTIL(desk, Sleepers(desk).size() == 1);
  EXPECT_FALSE(desk.Enabled("PrintButton"));

  // Again while the sleeper runs: it is killed, and the request starts over from stage 1.
  const long first = Sleepers(desk)[0];
  ydesk_test::WriteFile(trigger, "");
  ASSERT_SOON(desk.Dir().Records().size() == 2);
  TICK_UNTIL(desk, Sleepers(desk).size() == 2);
  EXPECT_EQ(desk.Dir().Records().size(), 2u);
  EXPECT_SOON(!GroupLives(first));
  EXPECT_TRUE(GroupLives(Sleepers(desk)[1]));
}

// The trigger file lies alone in a private directory, which goes with the window.
TEST(Trigger, NothingWithoutAFileAndTheDirectoryGoes) {
  Desk desk(StagesRegistry());
  desk.Open();
  const std::string trigger = ydesk::YButtons::getTriggerName();
  EXPECT_EQ(Var("COOKIE"), trigger);
  EXPECT_EQ(fs::path(trigger).filename(), "print");
  const fs::path folder = fs::path(trigger).parent_path();
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  ydesk_test::WriteFile(trigger, "");
  ASSERT_SOON(!fs::exists(trigger));
  EXPECT_EQ(desk.Status(), Get("YDN_NoSuchFile"));
  EXPECT_TRUE(desk.Dir().Records().empty());
  EXPECT_FALSE(fs::exists(Var("PARFILE")));

  desk.Close();
  EXPECT_FALSE(fs::exists(folder));
}

TEST(Fit, QuestionOnSheetAndRoll) {
  Desk desk(FitRegistry());
  desk.Open();
  desk.Choose(kWide);
  desk.Enter("Width", "8.1");  // wider than 8.5 - 2 x 0.25
  {
    BoxAnswerer no(QMessageBox::Cancel);
    desk.Click("PrintButton");
    ASSERT_EQ(no.Boxes().size(), 1u);
    EXPECT_EQ(no.Boxes()[0].caption, "Yovaro");
    EXPECT_EQ(no.Boxes()[0].text, Get("YDN_ImageTooWideSheet"));
  }
  QTest::qWait(100);
  EXPECT_TRUE(desk.Dir().Records().empty());
  EXPECT_TRUE(desk.Enabled("PrintButton"));
  {
    BoxAnswerer yes(QMessageBox::Ok);
    desk.Click("PrintButton");
    EXPECT_EQ(yes.Boxes().size(), 1u);
  }
  TICK_UNTIL(desk, Sleepers(desk).size() == 1);
  EXPECT_EQ(desk.Dir().Records().size(), 1u);

  // The same question from the trigger while that request runs: given up, the running
  // request is gone too, and the window no longer waits for it.
  {
    BoxAnswerer no(QMessageBox::Cancel);
    ydesk_test::WriteFile(ydesk::YButtons::getTriggerName(), "");
    ASSERT_SOON(no.Boxes().size() == 1);
  }
  EXPECT_SOON(!GroupLives(Sleepers(desk)[0]));
  EXPECT_FALSE(desk.Find<QTimer>("TimerFunction")->isActive());
  EXPECT_TRUE(desk.Enabled("PrintButton"));
  EXPECT_FALSE(desk.Enabled("CancelButton"));
  EXPECT_EQ(desk.Progress()->value(), desk.Progress()->minimum() - 1);

  // The roll's question: wider than 8 - 0.5.
  ChoosePrinter(desk, "roll");
  BoxAnswerer no(QMessageBox::Cancel);
  desk.Click("PrintButton");
  ASSERT_EQ(no.Boxes().size(), 1u);
  EXPECT_EQ(no.Boxes()[0].text, Get("YDN_ImageTooWide"));
  EXPECT_EQ(desk.Dir().Records().size(), 1u);
}

// An ending signal while the question is open ends it as Cancel would, and the loop with it:
// nothing is printed and no box opens after it.
TEST(Fit, EndingSignalEndsTheOpenQuestion) {
  Desk desk(FitRegistry());
  desk.Open();
  ydesk::ending::Watch();
  desk.Choose(kWide);
  std::vector<QString> asked;
  ydesk_test::ModalAnswer<QMessageBox> signalled([&asked](QMessageBox* box) {
    asked.push_back(box->text());
    raise(SIGTERM);
  });
  desk.Click("PrintButton");
  EXPECT_EQ(asked, std::vector<QString>{Get("YDN_ImageTooWideSheet")});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTest::qWait(100);
  EXPECT_TRUE(desk.Dir().Records().empty());
  EXPECT_TRUE(desk.Enabled("PrintButton"));
  // The loop has been told to end: a further box returns at once.
  EXPECT_EQ(QMessageBox::warning(nullptr, "Yovaro", "late", QMessageBox::Ok | QMessageBox::Cancel),
            QMessageBox::NoButton);
}

// A trigger that comes while the question is open waits for its answer: the poll that sees it
// with the box open does nothing, so the second Print neither opens its question inside the first
// nor leaves the first to start the request the second made.
TEST(Fit, TriggerWaitsForTheOpenQuestion) {
  Desk desk(FitRegistry());
  desk.Open();
  desk.Choose(kWide);
  QPointer<QMessageBox> first;
  std::vector<QString> asked;
  ydesk_test::ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
    asked.push_back(box->text());
    if (asked.size() == 1) {
      first = box;  // left open until a poll has come with the trigger there
      ydesk_test::WriteFile(ydesk::YButtons::getTriggerName(), "");
      return;
    }
    box->button(QMessageBox::Cancel)->click();
  });
  bool firstStillAsked = false;
  ydesk_test::AfterEvent polled(
      desk.Window()->findChild<ydesk::YButtons*>(), QEvent::Timer, [&] { return first != nullptr; },
      [&] {
        if (first == nullptr || !first->isVisible()) return;
        firstStillAsked = QApplication::activeModalWidget() == first;
        first->button(QMessageBox::Ok)->click();
      });
  desk.Click("PrintButton");
  EXPECT_TRUE(firstStillAsked);
  // The first request runs; the trigger's Print replaces it and is given up.
  ASSERT_SOON(asked.size() == 2);
  EXPECT_EQ(asked, std::vector<QString>(2, Get("YDN_ImageTooWideSheet")));
  EXPECT_FALSE(fs::exists(ydesk::YButtons::getTriggerName()));
  EXPECT_SOON(desk.Enabled("PrintButton"));
  EXPECT_FALSE(desk.Find<QTimer>("TimerFunction")->isActive());
}

// Requests that cannot run: a printer model without stages, and a parameter file that cannot
// be written (a directory stands at its name). Each says so, and the window stays ready.
TEST(Print, RequestsThatCannotRun) {
  Desk desk(StagesRegistry());
  desk.Open();
  desk.Choose(kWide);
  fs::create_directory(desk.Dir().Work() + "wide.par");
  {
    BoxAnswerer boxes;
    desk.Click("PrintButton");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
    EXPECT_EQ(boxes.Boxes()[0].text, "Unable to write Request Parameter File");
  }
  fs::remove(desk.Dir().Work() + "wide.par");
  ChoosePrinter(desk, "bare");
  BoxAnswerer boxes;
  desk.Click("PrintButton");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
  EXPECT_EQ(boxes.Boxes()[0].text, Get("YDN_NotEnoughConfigInfo"));
  EXPECT_TRUE(desk.Enabled("PrintButton"));
  EXPECT_FALSE(desk.Enabled("CancelButton"));
  EXPECT_TRUE(desk.Enabled("FileName"));
  EXPECT_FALSE(desk.Find<QTimer>("TimerFunction")->isActive());
  // The bar is idle, not a busy indicator.
  EXPECT_GT(desk.Progress()->maximum(), 0);
  QTest::qWait(100);
  EXPECT_TRUE(desk.Dir().Records().empty());
}

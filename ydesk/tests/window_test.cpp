// The main window as a user meets it: its controls at start, the choice of a file typed or
// browsed, its size in inches or centimetres and the edits of it, the quality shown, the
// user's own locale, and Preview, Contents and About.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "answer_boxes.h"
#include "foundation/yres.h"
#include "desk.h"
#include "job_var.h"
#include "program_dir.h"
#include "ydesk/sizefield.h"
#include "ydesk/ybuttons.h"
#include "ydesk/yprtmgr.h"

namespace fs = std::filesystem;
using foundation::YLocale;
using ydesk_test::BoxAnswerer;
using ydesk_test::Desk;
using ydesk_test::Var;

namespace {

const char* const kRegistry = R"(
Printers {
    DefaultPrinter = turned;
    plotter { Model = m; Quality = Normal; Units = inches; }
    turned { Model = m; Quality = Normal; Rotation = 1; }
}
PrinterModel {
    m {
        PaperSizes = "A4,Letter";
        SizeA4 = "8.27x11.69";
        SizeLetter = "8.5x11";
        tiff { Dpi = 300; stage_1 { CommandLine = "%YDNPRG%record-args %FILENAME%"; } }
    }
}
Viewer { Path = "%YDNPRG%record-args %FILENAME% %COOKIE%"; }
)";

// 3000 x 1500 pixels, no resolution.
const std::string kWide = YDN_YDESK_TEST_DATA "/wide.tif";

QString Get(const char* key) { return YLocale::Get(key); }

// What a control shows: a button's or label's text, a field's text, a group box's title.
QString Shown(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  return {};
}

QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The items of a menu, a separator as "-", each with its enabled state.
std::vector<std::pair<QString, bool>> MenuItems(QMenu* menu) {
  std::vector<std::pair<QString, bool>> items;
  for (QAction* item : menu->actions())
    items.emplace_back(item->isSeparator() ? QString("-") : item->text(), item->isEnabled());
  return items;
}

}  // namespace

TEST(Window, StartsWithEveryControlInItsPlace) {
  Desk desk(kRegistry);
  ydesk::MainWidget& window = desk.Open();
  EXPECT_EQ(window.objectName(), "Yovaro");
  EXPECT_EQ(window.windowTitle(), Get("YDN_Caption"));
  EXPECT_EQ(window.size(), QSize(500, 400));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());

  struct Control {
    const char* name;
    QRect geometry;  // in its parent; empty when the layout gives only a position
    bool enabled;
    QString shows;
  };
  const Control controls[] = {
      {"ButtonFrame", {10, 355, 480, 35}, true, {}},
      {"PrintButton", {20, 10, 90, 20}, false, Get("YDN_Print")},
      {"CancelButton", {130, 10, 90, 20}, false, Get("YDN_Cancel")},
      {"PreviewButton", {240, 10, 90, 20}, false, Get("YDN_Preview")},
      {"CloseButton", {380, 10, 90, 20}, true, Get("YDN_Close")},
      {"PrintStatusBox", {10, 280, 480, 70}, true, Get("YDN_PrintStatus")},
      {"PrintStatusMessage", {20, 20, 440, 20}, true, ""},
      {"PrintProgressBar", {40, 40, 400, 20}, true, {}},
      {"PrintOptBox", {10, 170, 480, 100}, true, Get("YDN_PrintOpt")},
      {"PrinterLabel", {}, true, Get("YDN_PrinterLabel")},
      {"PrinterList", {120, 20, 200, 20}, true, "turned"},
      {"PrintQualityLabel", {}, true, Get("YDN_QualityLabel")},
      {"QualityButton", {120, 45, 100, 20}, false, Get("YDN_Normal")},
      {"RotateBox", {340, 45, 135, 20}, false, Get("YDN_Rotate90")},
      {"ReverseBWBox", {340, 70, 135, 20}, false, Get("YDN_ReverseBW")},
      {"PaperSizeLabel", {}, true, Get("YDN_PaperLabel")},
      {"PaperSizeButton", {120, 70, 100, 20}, false, "A4"},
      {"FileInfoBox", {10, 40, 480, 120}, true, Get("YDN_GraphicInfo")},
      {"FileNameLabel", {}, true, Get("YDN_FileNameLabel")},
      {"FileName", {120, 20, 240, 20}, true, ""},
      {"BrowseButton", {380, 20, 90, 20}, true, Get("YDN_Browse")},
      {"FileTypeLabel", {}, true, Get("YDN_FileTypeLabel")},
      {"FileType", {}, true, ""},
      {"ImageSizeLabel", {}, true, Get("YDN_SizeLabel")},
      {"Length", {120, 70, 80, 20}, false, "0.000"},
      {"X-Label", {}, true, "X"},
      {"Width", {230, 70, 80, 20}, false, "0.000"},
      {"LengthLabel", {}, true, Get("YDN_LengthLabel")},
      {"WidthLabel", {}, true, Get("YDN_WidthLabel")},
      {"UnitsLabel", {}, true, Get("YDN_UnitsLabel")},
      {"UnitsBox", {380, 70, 90, 20}, false, Get("YDN_IN")},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.name);
    QWidget* widget = desk.Find(control.name);
    ASSERT_NE(widget, nullptr);
    if (!control.geometry.isEmpty()) {
      EXPECT_EQ(widget->geometry(), control.geometry);
    }
    EXPECT_EQ(widget->isEnabled(), control.enabled);
    EXPECT_EQ(Shown(widget), control.shows);
  }
  EXPECT_EQ(desk.Field("FileName")->maxLength(), 512);
  EXPECT_EQ(desk.Field("Length")->maxLength(), 32);
  EXPECT_EQ(desk.Progress()->value(), 0);
  EXPECT_EQ(desk.Progress()->maximum(), 50);
  EXPECT_FALSE(desk.Find<QTimer>("TimerFunction")->isActive());

  // The boxes of the default printer, which has a Rotation.
  EXPECT_TRUE(desk.Find<QCheckBox>("RotateBox")->isChecked());
  EXPECT_FALSE(desk.Find<QCheckBox>("ReverseBWBox")->isChecked());
  EXPECT_EQ(Items(desk.Find<QComboBox>("QualityButton")),
            QStringList({Get("YDN_Best"), Get("YDN_Normal"), Get("YDN_Fast")}));
  EXPECT_EQ(Items(desk.Find<QComboBox>("PaperSizeButton")), QStringList({"A4", "Letter"}));
  EXPECT_EQ(Items(desk.Find<QComboBox>("UnitsBox")), QStringList({Get("YDN_IN"), Get("YDN_CM")}));
  EXPECT_EQ(Var("PAPER_SIZE"), "A4");
  desk.Pick("PaperSizeButton", 1);
  EXPECT_EQ(Var("PAPER_SIZE"), "Letter");
  EXPECT_EQ(ydesk::YPrtmgr::getInstance()->GetPaperWidth(), 8.5);
  // The printers in the reverse of the registry's order, as popped from the manager's list.
  QStringList printers;
  const char** keys = nullptr;
  foundation::YSys::getInstance()->Resources()->Find("Printers")->KeyList(&keys);
  for (; keys && *keys; ++keys)
    if (std::string(*keys) != "DefaultPrinter") printers.prepend(*keys);
  EXPECT_EQ(Items(desk.Find<QComboBox>("PrinterList")), printers);

  QMenuBar* bar = desk.Find<QMenuBar>("MenuBar");
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 500, bar->sizeHint().height()));
  QStringList titles;
  for (QAction* entry : bar->actions()) titles << entry->text();
  EXPECT_EQ(titles, QStringList({Get("YDN_File"), Get("YDN_Utils"), Get("YDN_Help")}));
  using MenuList = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(MenuItems(desk.Menu("FileMenu")),
            (MenuList{{Get("YDN_Open"), true}, {"-", true}, {Get("YDN_Exit"), true}}));
  EXPECT_EQ(MenuItems(desk.Menu("UtilMenu")),
            (MenuList{{Get("YDN_Print"), false}, {Get("YDN_Cancel"), false}, {"-", true},
                      {Get("YDN_Preview"), false}}));
  EXPECT_EQ(MenuItems(desk.Menu("HelpMenu")),
            (MenuList{{Get("YDN_Contents"), true}, {"-", true}, {Get("YDN_About"), true}}));
  // The menus have no parent: their bar does not own them.
  EXPECT_EQ(desk.Menu("FileMenu")->parent(), nullptr);
}

namespace {

// Each control that a file choice sets, by the Part's three outcomes.
enum class Outcome { Accepted, Refused, Unprintable };

void ExpectControls(const Desk& desk, Outcome outcome) {
  const bool on = outcome == Outcome::Accepted;
  for (const char* name : {"RotateBox", "PrintButton", "PreviewButton", "Length", "Width", "UnitsBox",
                           "PaperSizeButton", "QualityButton"})
    EXPECT_EQ(desk.Enabled(name), on) << name;
  EXPECT_FALSE(desk.Enabled("ReverseBWBox"));
  EXPECT_FALSE(desk.Enabled("CancelButton"));
  // A refused file leaves the menu as the accepted file before it left it.
  const bool menu = outcome != Outcome::Unprintable;
  EXPECT_EQ(desk.Item("UtilMenu", "YDN_Print")->isEnabled(), menu);
  EXPECT_EQ(desk.Item("UtilMenu", "YDN_Preview")->isEnabled(), menu);
  EXPECT_FALSE(desk.Item("UtilMenu", "YDN_Cancel")->isEnabled());
}

}  // namespace

TEST(FileChoice, RefusedAndUnprintableFiles) {
  Desk desk(kRegistry);
  desk.Open();
  // Before any file and any request, no operation of the controller shows or runs anything.
  ydesk::Stuff* controller = ydesk::Stuff::getInstance();
  controller->Rotate();
  controller->ReverseBW();
  controller->ResetHeight("3");
  controller->ResetWidth(nullptr);
  controller->DisplayAll();
  controller->timerFunction();
  controller->CancelPrint();
  EXPECT_EQ(desk.Text("Length"), "0.000");
  EXPECT_FALSE(desk.Enabled("Length"));
  EXPECT_FALSE(desk.Enabled("PrintButton"));
  EXPECT_FALSE(desk.Item("UtilMenu", "YDN_Print")->isEnabled());
  const std::string dir = desk.Dir().File("files/");
  fs::create_directory(dir);
  ydesk_test::WriteFile(dir + "empty.tif", "");
  ydesk_test::WriteFile(dir + "three.tif", "II*");
  struct Case {
    const char* what;
    std::string path;
    const char* box;  // the key of the box's text; null: none
    Outcome outcome;
  };
  const Case cases[] = {
      {"missing", dir + "missing.tif", "YDN_NoSuchFile", Outcome::Refused},
      {"directory", dir, "YDN_NoSuchFile", Outcome::Refused},
      {"0 bytes", dir + "empty.tif", "YDN_NoSuchFile", Outcome::Refused},
      {"empty name", "", nullptr, Outcome::Refused},
      {"3 bytes", dir + "three.tif", "YDN_NotSupportedFileType", Outcome::Unprintable},
      {"PostScript", YDN_YDESK_TEST_DATA "/line.ps", "YDN_NotSupportedFileType", Outcome::Unprintable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      BoxAnswerer none;
      desk.Choose(kWide);
      EXPECT_TRUE(none.Boxes().empty());
    }
    ExpectControls(desk, Outcome::Accepted);
    EXPECT_EQ(desk.Find<QLabel>("FileType")->text(), "tiff");

    BoxAnswerer boxes;
    desk.Choose(c.path);
    if (c.box) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
      EXPECT_EQ(boxes.Boxes()[0].text, Get(c.box));
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
    }
    ExpectControls(desk, c.outcome);
    if (c.outcome == Outcome::Refused) {
      EXPECT_EQ(desk.Text("FileName"), "");
    }
    // Nothing prints it, not even a request that does not come from the button.
    ydesk::Stuff::getInstance()->PrintFile();
    EXPECT_TRUE(desk.Dir().Records().empty());
    EXPECT_EQ(desk.Status(), Get("YDN_NoSuchFile"));
  }
}

TEST(FileChoice, SizesShownAndEdited) {
  Desk desk(kRegistry);
  desk.Open();
  desk.Pick("PrinterList", desk.Find<QComboBox>("PrinterList")->findText("plotter"));
  // A name relative to the current directory is shown and published whole.
  fs::copy_file(kWide, desk.Dir().File("wide.tif"));
  const fs::path before = fs::current_path();
  fs::current_path(desk.Dir().Root());
  desk.Choose("wide.tif");
  fs::current_path(before);
  EXPECT_EQ(desk.Text("FileName").toStdString(), desk.Dir().File("wide.tif"));
  EXPECT_EQ(Var("FILENAME"), desk.Dir().File("wide.tif"));

  EXPECT_EQ(desk.Text("Length"), "     5.000");
  EXPECT_EQ(desk.Text("Width"), "    10.000");
  desk.Pick("UnitsBox", 1);
  EXPECT_EQ(desk.Text("Length"), "    12.700");
  EXPECT_EQ(desk.Text("Width"), "    25.400");
  desk.Pick("UnitsBox", 0);
  EXPECT_EQ(desk.Text("Length"), "     5.000");

  // The aspect is kept; a length that is no size brings the previous one back.
  desk.Enter("Length", "10");
  EXPECT_EQ(desk.Text("Width"), "    20.000");
  EXPECT_EQ(desk.Text("Length"), "    10.000");
  for (int i = 0; i < 2; ++i) {
    desk.Enter("Length", "0");
    EXPECT_EQ(desk.Text("Length"), "    10.000") << i;
  }

  // Return twice commits once.
  auto* length = desk.Find<ydesk::SizeField>("Length");
  QSignalSpy commits(length, &ydesk::SizeField::sizeChanged);
  desk.Enter("Length", "4");
  desk.Return("Length");
  EXPECT_EQ(commits.count(), 1);
  EXPECT_EQ(desk.Text("Width"), "     8.000");

  // Tab leaves the field and commits it like Return.
  desk.Type("Width", "3");
  QTest::keyClick(desk.Field("Width"), Qt::Key_Tab);
  EXPECT_EQ(desk.Text("Length"), "     1.500");

  // An edit inside the text as shown, blanks and all.
  QLineEdit* field = desk.Field("Length");
  QTest::mouseClick(field, Qt::LeftButton);
  field->setCursorPosition(static_cast<int>(field->text().indexOf('.')));
  QTest::keyClicks(field, "2");
  EXPECT_EQ(field->text(), "     12.500");
  desk.Return("Length");
  EXPECT_EQ(desk.Text("Length"), "    12.500");
  EXPECT_EQ(desk.Text("Width"), "    25.000");
}

class Quality : public ::testing::TestWithParam<bool> {};

// The registry's "Normal" is found among the shown items only when the catalogue translates
// YDN_Normal so; the printer manager's word falls to "best" otherwise.
TEST_P(Quality, ItemOfTheRegistrysQuality) {
  const bool catalogue = GetParam();
  Desk desk(kRegistry, catalogue);
  desk.Open();
  EXPECT_EQ(desk.Find<QComboBox>("QualityButton")->currentIndex(), catalogue ? 1 : 2);
  EXPECT_EQ(Var("QUALITY"), catalogue ? "normal" : "best");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Quality, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "English" : "None"; });

TEST(FileChoice, BrowseOpensWhereTheLastFileWas) {
  Desk desk(kRegistry);
  desk.Open();
  for (const char* folder : {"a", "b"}) {
    fs::create_directory(desk.Dir().File(folder));
    fs::copy_file(kWide, desk.Dir().File(folder) + "/wide.tif");
  }
  {
    ydesk_test::FileDialogAnswerer answer(QString::fromStdString(desk.Dir().File("a/wide.tif")));
    desk.Click("BrowseButton");
    ASSERT_EQ(answer.Directories().size(), 1u);
    EXPECT_EQ(answer.Directories()[0].toStdString(), fs::current_path().string());
  }
  EXPECT_EQ(desk.Text("FileName").toStdString(), desk.Dir().File("a/wide.tif"));
  EXPECT_EQ(desk.Find<QLabel>("FileType")->text(), "tiff");
  // File > Open is the same dialog.
  ydesk_test::FileDialogAnswerer answer(QString::fromStdString(desk.Dir().File("b/wide.tif")));
  desk.Item("FileMenu", "YDN_Open")->trigger();
  ASSERT_EQ(answer.Directories().size(), 1u);
  EXPECT_EQ(answer.Directories()[0].toStdString(), desk.Dir().File("a"));
  EXPECT_EQ(desk.Text("FileName").toStdString(), desk.Dir().File("b/wide.tif"));
}

// The user's locale writes numbers with a comma; the fields keep their point, and a comma
// typed is taken as the point.
TEST(FileChoice, GermanLocaleKeepsThePoint) {
  Desk desk(kRegistry);
  setenv("LOCPATH", YDN_TEST_LOCALES, 1);
  setenv("LC_ALL", "de_DE", 1);
  desk.Open();
  ASSERT_EQ(QLocale().decimalPoint(), ",");
  desk.Pick("PrinterList", desk.Find<QComboBox>("PrinterList")->findText("plotter"));
  desk.Choose(kWide);
  EXPECT_EQ(desk.Text("Length"), "     5.000");
  desk.Enter("Width", "10.5");
  EXPECT_EQ(desk.Text("Width"), "    10.500");
  EXPECT_EQ(desk.Text("Length"), "     5.250");
  desk.Type("Width", "7,5");
  EXPECT_EQ(desk.Text("Width"), "7.5");
  desk.Return("Width");
  EXPECT_EQ(desk.Text("Width"), "     7.500");
  EXPECT_EQ(desk.Text("Length"), "     3.750");
}

TEST(Window, PreviewContentsAndAbout) {
  Desk desk(kRegistry);
  desk.Open();
  desk.Choose(kWide);
  desk.Click("PreviewButton");
  ASSERT_SOON(desk.Dir().Records().size() == 1);
  const ydesk_test::ArgsRecord viewer = desk.Dir().Records()[0];
  EXPECT_EQ(viewer.args, (std::vector<std::string>{kWide, ydesk::YButtons::getTriggerName()}));
  EXPECT_EQ(viewer.args[1], Var("COOKIE"));
  EXPECT_EQ(viewer.cwd + "/", desk.Dir().Work());

  // The help browser gets the index as its one argument (its own path is the first word of
  // its vector, which the stand-in does not record); the registry is read anew each time.
  const std::string registry = desk.Dir().Bin() + "ydesk.reg";
  const std::string browser = desk.Dir().Bin() + "record-args";
  ydesk_test::WriteFile(registry, std::string(kRegistry) + "Contents { Browser = \"" + browser +
                                      "\"; Index = \"/usr/share/doc/suite %1.html\"; }\n");
  desk.Item("HelpMenu", "YDN_Contents")->trigger();
  ASSERT_SOON(desk.Dir().Records().size() == 2);
  EXPECT_EQ(desk.Dir().Records()[1].args, std::vector<std::string>{"/usr/share/doc/suite %1.html"});

  ydesk_test::WriteFile(registry, std::string(kRegistry) + "Contents { Browser = \"" + browser + "\"; }\n");
  {
    BoxAnswerer boxes;
    desk.Item("HelpMenu", "YDN_Contents")->trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
    EXPECT_EQ(boxes.Boxes()[0].text, Get("YDN_NoBrowserFound"));
  }
  BoxAnswerer boxes;
  desk.Item("HelpMenu", "YDN_About")->trigger();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Yovaro");
  EXPECT_TRUE(boxes.Boxes()[0].text.contains("ydesk")) << boxes.Boxes()[0].text.toStdString();
}

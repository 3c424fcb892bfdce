// The Length and Width fields pass on sizes only: a text that is not a finite number above
// the field's threshold and within its range never reaches the controller, however the field
// is left (Return, Tab, or a click on Print, which takes the focus first), and the field shows
// the size the controller had. The program's own texts fit the fields.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>

#include "answer_boxes.h"
#include "desk.h"
#include "job_var.h"
#include "ydesk/sizefield.h"

using ydesk_test::Desk;
using ydesk_test::Var;

namespace {

// A roll of 100 inches.
std::string Registry(const char* dpi) {
  return std::string(R"(
Printers { DefaultPrinter = roll; roll { Model = m; } }
PrinterModel {
    m {
        OptionalPaperSizes = "100";
        tiff { Dpi = ")") +
         dpi + R"("; stage_1 { CommandLine = "%YDNPRG%record-args %FILENAME%"; } }
    }
}
)";
}

// 3000 x 1500 pixels, no resolution: 5 x 10 inches at 300 dpi.
const std::string kWide = YDN_YDESK_TEST_DATA "/wide.tif";

enum class Way { Return, Tab, Print };

const char* Name(Way way) {
  return way == Way::Return ? "Return" : way == Way::Tab ? "Tab" : "Print";
}

// Leaves the field the way given; a Print is waited for to its end, so that the fields are
// enabled again.
void Leave(const Desk& desk, const char* field, Way way) {
  switch (way) {
    case Way::Return:
      desk.Return(field);
      break;
    case Way::Tab:
      QTest::keyClick(desk.Field(field), Qt::Key_Tab);
      break;
    case Way::Print: {
      const std::size_t before = desk.Dir().Records().size();
      desk.Click("PrintButton");
      ASSERT_SOON(desk.Dir().Records().size() == before + 1);
      TICK_UNTIL(desk, desk.Enabled("PrintButton"));
      break;
    }
  }
}

// The size the fields show, and a Print's request sent, as "length x width".
std::string Shown(const Desk& desk) {
  return desk.Text("Length").trimmed().toStdString() + " x " + desk.Text("Width").trimmed().toStdString();
}
// The request's plot size runs along the length first.
std::string Sent() { return Var("WIDTH") + " x " + Var("HEIGHT"); }

}  // namespace

TEST(SizeFields, OnlySizesAreCommitted) {
  Desk desk(Registry("300"));
  desk.Open();
  // The one question: the largest size is wider than the roll.
  ydesk_test::BoxAnswerer boxes;
  desk.Choose(kWide);
  ASSERT_EQ(Shown(desk), "5.000 x 10.000");
  struct Typed {
    const char* keys;
    const char* shown;  // what the field holds before it is left
  };
  const Typed refused[] = {
      {"1e400", "1e400"}, {"1e40", "1e40"},           {"inf", ""}, {"nan", ""},
      {"-3", "-3"},       {"2000000", "2000000"}, {"0", "0"},
  };
  std::size_t requests = 0;
  for (Way way : {Way::Return, Way::Tab, Way::Print}) {
    for (const char* field : {"Length", "Width"}) {
      for (const Typed& typed : refused) {
        SCOPED_TRACE(std::string(Name(way)) + ", " + field + ", " + typed.keys);
        desk.Type(field, typed.keys);
        EXPECT_EQ(desk.Text(field).toStdString(), typed.shown);
        Leave(desk, field, way);
        EXPECT_EQ(Shown(desk), "5.000 x 10.000");
        if (way == Way::Print) {
          ++requests;
          EXPECT_EQ(Sent(), "5.000 x 10.000");
        }
        EXPECT_EQ(desk.Dir().Records().size(), requests);
      }
    }
  }

  // A size, with a point or a comma, is applied however the field is left.
  struct Applied {
    const char* field;
    const char* keys;
    const char* size;
  };
  const Applied applied[] = {
      {"Length", "10", "10.000 x 20.000"},
      {"Length", "7,5", "7.500 x 15.000"},
      {"Width", "7,5", "3.750 x 7.500"},
      {"Width", "1000000", "500000.000 x 1000000.000"},
  };
  for (Way way : {Way::Return, Way::Tab, Way::Print}) {
    for (const Applied& size : applied) {
      SCOPED_TRACE(std::string(Name(way)) + ", " + size.field + ", " + size.keys);
      desk.Type(size.field, size.keys);
      Leave(desk, size.field, way);
      EXPECT_EQ(Shown(desk), size.size);
      if (way == Way::Print) {
        EXPECT_EQ(Sent(), size.size);
      }
    }
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, foundation::YLocale::Get("YDN_ImageTooWide"));
}

// A model's resolution so small that the file's size in inches has 29 digits: "%10.3f" would
// not fit the field's 32 characters, so the field shows the size in a shorter form, and
// leaving it unchanged commits nothing (not a cut text).
TEST(SizeFields, ProgramsTextsFitTheField) {
  Desk desk(Registry("1e-25"));
  desk.Open();
  desk.Choose(kWide);
  for (const char* field : {"Length", "Width"}) {
    const QString text = desk.Text(field);
    EXPECT_LE(text.size(), desk.Field(field)->maxLength()) << field;
    EXPECT_EQ(text, field == std::string("Length") ? "1.5e+28" : "3e+28");
  }
  QSignalSpy commits(desk.Find<ydesk::SizeField>("Length"), &ydesk::SizeField::sizeChanged);
  QTest::mouseClick(desk.Field("Length"), Qt::LeftButton);
  QTest::keyClick(desk.Field("Length"), Qt::Key_Tab);
  desk.Return("Length");
  EXPECT_EQ(commits.count(), 0);
  desk.Enter("Length", "10");
  EXPECT_EQ(Shown(desk), "10.000 x 20.000");
}

// The Length and Width fields pass on sizes only: a text that is not a finite number above
// the field's threshold and within its range, or one whose follower through the aspect would
// leave that range, never reaches the controller, however the field is left (Return, Tab, or
// a click on Print, which takes the focus first), and the fields show the size the controller
// had. The program's own texts fit the fields.
#include <gtest/gtest.h>

#include <QCheckBox>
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
// 3000 x 300 pixels: a banner of 1 x 10 inches at 300 dpi.
const std::string kBanner = YDN_YDESK_TEST_DATA "/banner.tif";

enum class Way { Return, Tab, Print };

const char* Name(Way way) {
  return way == Way::Return ? "Return" : way == Way::Tab ? "Tab" : "Print";
}

// Leaves the field the way given; a Print is waited for to its end, so that the fields are
// enabled again, and the window is active again after a question the Print asked.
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
      desk.Activate();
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

// The size that follows the aspect is held to the range of a typed one, in the units shown:
// an edit whose follower would leave it is refused however the field is left, as a typed
// size out of range is (a Print sends the size the fields had), and the largest edit whose
// follower holds is applied. The length typed, and with the banner turned the width, in
// inches and in centimetres.
TEST(SizeFields, FollowerHeldToTheRange) {
  Desk desk(Registry("300"));
  desk.Open();
  // A fit question for each Print of the largest size.
  ydesk_test::BoxAnswerer boxes;
  desk.Choose(kBanner);
  struct Case {
    int units;          // the units box's item
    bool turned;        // the rotate box
    const char* field;  // typed into; the other field follows ten times larger
    const char* before;
    const char* sentBefore;  // in inches
    const char* largest;     // after 100000 is typed
    const char* sentLargest;
  };
  const Case cases[] = {
      {0, false, "Length", "1.000 x 10.000", "1.000 x 10.000", "100000.000 x 1000000.000",
       "100000.000 x 1000000.000"},
      {0, true, "Width", "10.000 x 1.000", "10.000 x 1.000", "1000000.000 x 100000.000",
       "1000000.000 x 100000.000"},
      {1, false, "Length", "2.540 x 25.400", "1.000 x 10.000", "100000.000 x 1000000.000",
       "39370.079 x 393700.787"},
      {1, true, "Width", "25.400 x 2.540", "10.000 x 1.000", "1000000.000 x 100000.000",
       "393700.787 x 39370.079"},
  };
  std::size_t questions = 0;
  for (const Case& c : cases) {
    for (Way way : {Way::Return, Way::Tab, Way::Print}) {
      SCOPED_TRACE(std::string(Name(way)) + ", " + c.field + (c.units ? ", cm" : ", in"));
      desk.Pick("UnitsBox", c.units);
      if (desk.Find<QCheckBox>("RotateBox")->isChecked() != c.turned) desk.ClickBox("RotateBox");
      desk.Choose(kBanner);  // the file's own size again
      ASSERT_EQ(Shown(desk), c.before);
      // A follower of 10,000,000, and the next size of three decimals past the largest.
      for (const char* keys : {"1000000", "100000.001"}) {
        SCOPED_TRACE(keys);
        const std::size_t requests = desk.Dir().Records().size();
        desk.Type(c.field, keys);
        Leave(desk, c.field, way);
        EXPECT_EQ(Shown(desk), c.before);
        EXPECT_EQ(desk.Dir().Records().size(), requests + (way == Way::Print ? 1 : 0));
        if (way == Way::Print) {
          EXPECT_EQ(Sent(), c.sentBefore);
        }
      }
      desk.Type(c.field, "100000");
      Leave(desk, c.field, way);
      EXPECT_EQ(Shown(desk), c.largest);
      if (way == Way::Print) {
        ++questions;
        EXPECT_EQ(Sent(), c.sentLargest);
      }
    }
  }
  EXPECT_EQ(boxes.Boxes().size(), questions);
}

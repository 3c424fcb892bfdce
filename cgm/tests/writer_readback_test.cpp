// The writer's metafile of every element read back through the suite's own readers: the
// interpreter hands the recording table the primitives at the coordinates written, with the
// attributes and colours written, and identification measures every picture's extent and size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cgm/fonts/fontdata.h"
#include "cgm/ident/ident.h"
#include "cgm/primitives/records.h"
#include "color_compare.h"
#include "recorder.h"
#include "scan_harness.h"
#include "shipped_fonts.h"
#include "writer_files.h"

namespace {

using cgm_test::RecordedCall;

class WriterReadback : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.path() + "/every.cgm";
        std::string message;
        testing::internal::CaptureStdout();  // the writer's banner
        const bool written = cgmtest::write_every_element(path_, message);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(written) << message;
    }

    cgm_test::TempDir dir_;
    std::string path_;
};

// "slot: values" with the first n floats of the call's point area (all when n is 0).
std::string Call(const RecordedCall& c, std::size_t n = 0)
{
    std::ostringstream s;
    s << c.slot << ":";
    const std::size_t end = n && n < c.points.size() ? n : c.points.size();
    for (std::size_t i = 0; i < end; ++i) s << " " << c.points[i];
    return s.str();
}

std::string Cells(const RecordedCall& c)
{
    std::ostringstream s;
    s << "6:";
    for (const cgm::COLOR& k : c.cells) s << " " << int(k.red) << "," << int(k.green) << "," << int(k.blue);
    return s.str();
}

TEST_F(WriterReadback, PrimitivesReachTheCallbacksAsWritten)
{
    cgm_test::ShippedFonts fonts;
    ASSERT_EQ(fonts.result(), 0) << fonts.message();
    cgm_test::Recorder recorder;
    cgm_test::ScanRun scan;
    scan.render = recorder.table();
    scan.client = &recorder;
    scan.fonts = &fonts.data;
    // A device on which every cell covers a pixel: cells denser than pixels come one a pixel.
    scan.viewport = {{0, 0, 1e6, 1e6}, 1000000, 1000000, 1, -1, 1, 0};
    ASSERT_EQ(scan.scan(path_), 0) << scan.message;

    // Each drawing call with the values the writer put in its element; the arcs' calls go on
    // with the angles the decoder works out, which are the interpreter's to test.
    std::vector<std::string> calls;
    for (const RecordedCall& c : recorder.calls) {
        switch (c.slot) {
        case cgm::kTextSlot: calls.push_back(Call(c, 2) + " \"" + c.text + "\""); break;
        case cgm::kCellRowSlot: calls.push_back(Cells(c)); break;
        case cgm::kArc3PointSlot:
        case cgm::kArc3PointCloseSlot: calls.push_back(Call(c, 6)); break;
        case cgm::kArcCentreSlot:
        case cgm::kArcCentreCloseSlot: calls.push_back(Call(c, 7)); break;
        case cgm::kCgmPlusSlot:
        case cgm::kStatusSlot:
        case cgm::kBackgroundSlot:
        case cgm::kClipSlot: break;
        default: calls.push_back(Call(c));
        }
    }
    // Picture one: 24-bit VDC from the defaults replacement, then 32-bit; direct colour at 16
    // bits with the extent 0 to (1000, 2000, 3000), so a component c becomes c x 255 / max,
    // rounded. Picture two: 64-bit real VDC, indexed colour (the table's entries are scaled the
    // same way: (1, 2, 3) is black, (4, 5, 6) is (1, 1, 1)). Picture three: the PIP trace at
    // (3.5, 4) of group 9, normaliser 0.5, its two samples 1.5 and -2 times the amplitude factor
    // -1 / 0.5 (the default amplitude vector is (-1, 0)) and cut to the wiggle limits, -1 and 1.
    const std::vector<std::string> expected = {
        "0: 1 2 -3 4",
        "1: 0 0 1 1 2 2 3 3",
        "2: 5 5",
        "3: 10 20 \"Hello\"",
        "3: 1 1 \"Hi\"",
        "3: 26 1 \" there\"",
        "4: 0 0 10 0 5 8",
        "5: 0 0 1 0 1 1",
        "6: 0,0,0 1,1,1",
        "6: 2,1,1 3,1,1",
        "9: 0 0 100 50",
        "10: 5 5 3",
        "11: 0 0 1 1 2 0",
        "12: 0 0 1 1 2 0",
        "13: 0 0 1 0 0 1 10",
        "14: 0 0 1 0 0 1 10",
        "15: 0 0 4 0 0 2",
        "16: 0 0 4 0 0 2 1 0 0 1",
        "17: 0 0 4 0 0 2 1 0 0 1 1",
        "0: 0.5 0.25 -1.5 3",
        "10: 1 1 0.5",
        "3: 2 3 \"text\"",
        "6: 0,0,0 0,0,0 0,0,0 1,1,1 1,1,1",
        "8: 3.5 4 9 0.5 2 -1 1",
    };
    EXPECT_EQ(calls, expected);

    // The CGM+ trace of format 4: samples 100 and -200 times the amplitude scale, 2 (amplitude
    // vector (0, 1) times the second real) over the format's full scale of 32767; colour indexes 7
    // and 65535, which reads -1.
    const auto traces = recorder.of(cgm::kCgmPlusSlot);
    ASSERT_EQ(traces.size(), 1u);
    ASSERT_EQ(traces[0]->points.size(), 2u);
    EXPECT_FLOAT_EQ(traces[0]->points[0], 100 * 2 / 32767.0f);
    EXPECT_FLOAT_EQ(traces[0]->points[1], -200 * 2 / 32767.0f);
    EXPECT_EQ(traces[0]->flags, (std::vector<std::int32_t>{7, -1}));
    EXPECT_EQ(traces[0]->cgmPlus().display->samplesPerTrace, 2);

    const auto sets = recorder.of(cgm::kPolygonSetSlot);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->flags, (std::vector<std::int32_t>{1, 2, 3}));

    // Attributes: absolute widths and sizes in VDC, a direct colour beyond the extent wraps
    // (40000 x 255 / 1000 = 10200, whose low 8 bits are 216), a scaled edge width of 2.5 at the
    // metric factor of 0.125 mm a unit is 2.5 x 0.127 / 0.125 units.
    const RecordedCall& line = *recorder.of(cgm::kPolylineSlot).at(0);
    EXPECT_EQ(line.line().width, 12.0f);
    EXPECT_EQ(line.line().type, 2);
    EXPECT_EQ(line.line().color, (cgm::COLOR{3, 3, 3}));
    EXPECT_EQ(recorder.of(cgm::kPolylineSlot).at(1)->line().width, 0.5f);
    const cgm::MARKER_ATTRIBUTES& marker = recorder.of(cgm::kPolymarkerSlot).at(0)->marker();
    EXPECT_EQ(marker.size, -4.0f);
    EXPECT_EQ(marker.type, 5);
    EXPECT_EQ(marker.color, (cgm::COLOR{216, 0, 0}));
    const cgm::SHAPE_ATTRIBUTES& circle = recorder.of(cgm::kCircleSlot).at(1)->shape();
    EXPECT_EQ(circle.interiorStyle, 3);
    EXPECT_EQ(circle.hatchIndex, 6);
    EXPECT_EQ(circle.edgeVisibility, 1);
    EXPECT_EQ(circle.edgeType, 5);
    EXPECT_FLOAT_EQ(circle.edgeWidth, 2.5f * 0.127f / 0.125f);
    // The text attributes of picture two; its colour, index 200 set to (255, 128, 0), is scaled
    // by the extent like any other: (65, 16, 0).
    const cgm::TEXT_ATTRIBUTES& text = recorder.of(cgm::kTextSlot).at(3)->textRecord();
    EXPECT_EQ(text.height, 12.5f);
    EXPECT_EQ(text.path, 3);
    EXPECT_EQ(text.horizontalAlignment, 4);
    EXPECT_EQ(text.verticalAlignment, 6);
    EXPECT_EQ(text.continuousHorizontal, 0.25f);
    EXPECT_EQ(text.continuousVertical, 0.5f);
    EXPECT_EQ(text.spacing, -0.5f);
    EXPECT_EQ(text.expansion, 0.75f);
    EXPECT_EQ(std::vector<float>(text.up, text.up + 2), (std::vector<float>{0, 1}));
    EXPECT_EQ(std::vector<float>(text.base, text.base + 2), (std::vector<float>{1, 0}));
    EXPECT_EQ(text.color, (cgm::COLOR{65, 16, 0}));
    // An absolute edge width left unset is a thousandth of the larger side of the extent.
    EXPECT_EQ(recorder.of(cgm::kCircleSlot).at(0)->shape().edgeWidth, 140.0f);
}

TEST_F(WriterReadback, IdentificationMeasuresEveryPicture)
{
    int count = 0;
    double* records = nullptr;
    char units[cgm::kIdentTextSize], message[cgm::kIdentTextSize] = {};
    testing::internal::CaptureStderr();
    const int status = cgm::size_cgm(path_.c_str(), 300, 1, &count, &records, units, message);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << message;
    ASSERT_EQ(count, 4);
    const std::vector<double> got(records, records + 6 * count);
    std::free(records);
    // Picture one: 24-bit VDC from the defaults replacement, metric at 0.125 mm a unit; picture
    // two: 64-bit real VDC, three: 32-bit real VDC, the factor carried over; four keeps the
    // default extent and, with no extent or scaling mode of its own, no inches.
    const std::vector<double> expected = {
        -70000, 0, 70000, 90000, 140000 * 0.125 / 25.4, 90000 * 0.125 / 25.4,
        0.5, -1.25, 1e6, 2.75, (1e6 - 0.5) * 0.125 / 25.4, 4 * 0.125 / 25.4,
        0, 0, 10, 10, 10 * 0.125 / 25.4, 10 * 0.125 / 25.4,
        0, 0, 32767, 32767, 0, 0,
    };
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6 * std::abs(expected[i]) + 1e-9) << i;
    EXPECT_STREQ(units, "vdc");
}

}  // namespace

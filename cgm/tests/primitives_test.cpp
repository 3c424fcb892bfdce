// Primitives as display-list records: shared attribute records from the current attributes, the
// drawing gate (slot, picture selection, clipping), GDPs and undefined ids.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/attributes/pattern.h"
#include "cgm/display/gpe.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/counters.h"
#include "cgm_builder.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::CgmBuilder;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::OnePicture;
using cgm_test::Recorder;
using cgm_test::ScanRun;
using cgm_test::TempDir;

// Compares only the red, green and blue fields of two colours.
bool Same(cgm::COLOR a, cgm::COLOR b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

const Bytes kLine = CgmBuilder().add(4, 1, Ints({0, 0, 10, 5}, 16)).bytes();
const Bytes kSquare = CgmBuilder().add(4, 7, Ints({10, 10, 20, 10, 20, 20, 10, 20}, 16)).bytes();

// The slots called, progress reports left out.
std::vector<int> Drawn(const Recorder& recorder)
{
    std::vector<int> slots;
    for (int slot : recorder.slots())
        if (slot != cgm::kStatusSlot) slots.push_back(slot);
    return slots;
}

// With the GPEs and their records at hand.
struct Recorded : cgm_test::RecordedScan {
    using RecordedScan::RecordedScan;
    // scan.gpes holds one entry per recorded primitive, in element order. record<R> casts the
    // GPE's shared record, so R must match the primitive's kind, such as LINE_ATTRIBUTES for a
    // polyline.
    const cgm::GPE& gpe(int i) const { return scan.gpes[i]; }
    template <class R>
    const R& record(int i) const { return *static_cast<const R*>(scan.gpes[i].record); }
};

TEST(Primitives, EqualLineRecordsAreShared)
{
    CgmBuilder body;
    body.raw(kLine).raw(kLine)
        .add(3, 3, Int(2, 8)).raw(kLine)                       // another auxiliary colour: white is kept
        .add(5, 3, cgm_test::Fixed32(3, 0)).raw(kLine)         // another width
        .add(3, 4, Int(0, 16)).raw(kLine);                     // transparency off: the auxiliary colour counts
    // Records 0 to 2 share one address because the auxiliary colour change has no effect while
    // transparency is on. A new width, and then transparency off, each force a new record, giving
    // three records in the line hash for five lines.
    Recorded r(OnePicture(body.bytes()));
    ASSERT_EQ(r.result, 0) << r.scan.message;
    ASSERT_EQ(r.scan.gpeCount, 5);
    EXPECT_EQ(r.gpe(0).record, r.gpe(1).record);
    EXPECT_EQ(r.gpe(1).record, r.gpe(2).record);
    EXPECT_NE(r.gpe(2).record, r.gpe(3).record);
    EXPECT_NE(r.gpe(3).record, r.gpe(4).record);
    EXPECT_TRUE(Same(r.record<cgm::LINE_ATTRIBUTES>(2).auxColor, {255, 255, 255}));
    EXPECT_TRUE(Same(r.record<cgm::LINE_ATTRIBUTES>(4).auxColor, {255, 0, 0}));
    EXPECT_EQ(r.scan.out, "255 0 0\n");
    EXPECT_EQ(r.scan.hash.line.size(), 3u);
    // Every call hands the record its GPE holds.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.recorder.of(cgm::kPolylineSlot)[i]->recordAddress, r.gpe(i).record);
}

TEST(Primitives, AspectSourceFlagsTakeTheBundle)
{
    // ASPECT SOURCE FLAGS (class 5 id 35) set line type, width and colour to bundled (value 1).
    // The individual LINE TYPE 2, LINE WIDTH 5 and LINE COLOUR index 2 that follow are therefore
    // ignored. The record takes type 3, width 1 and black from LINE BUNDLE INDEX 3.
    const Bytes body = CgmBuilder()
                           .add(5, 35, Ints({0, 1, 1, 1, 2, 1}, 16))
                           .add(5, 1, Int(3, 16))
                           .add(5, 2, Int(2, 16))
                           .add(5, 3, cgm_test::Fixed32(5, 0))
                           .add(5, 4, Int(2, 8))
                           .raw(kLine)
                           .bytes();
    Recorded r(OnePicture(body));
    const auto& line = r.record<cgm::LINE_ATTRIBUTES>(0);
    EXPECT_EQ(line.type, 3);
    EXPECT_EQ(line.width, 1.0f);
    EXPECT_TRUE(Same(line.color, {0, 0, 0}));
}

TEST(Primitives, ShapeEdgesAndPatterns)
{
    // Edge type 2, width 4 and colour index 3 stay set throughout; which of them reach a record
    // depends on interior style and edge visibility.
    const Bytes body = CgmBuilder()
                           .add(2, 5, Int(0, 16))      // absolute edge widths
                           .add(5, 27, Int(2, 16))
                           .add(5, 28, Int(4, 16))
                           .add(5, 29, Int(3, 8))
                           .raw(kSquare)               // hollow, edge invisible
                           .add(5, 22, Int(1, 16))
                           .raw(kSquare)               // solid, edge invisible
                           .add(5, 30, Int(1, 16))
                           .raw(kSquare)               // solid, edge visible
                           .add(5, 22, Int(2, 16))
                           .add(5, 25, Int(7, 16))
                           .raw(kSquare)               // pattern 7 not defined
                           .add(5, 32, Cat({Ints({7, 1, 1, 0}, 16), Int(2, 8)}))
                           .raw(kSquare)
                           .add(5, 22, Int(3, 16))
                           .add(5, 24, Int(4, 16))
                           .raw(kSquare)
                           .bytes();
    Recorded r(OnePicture(body));
    ASSERT_EQ(r.scan.gpeCount, 6);
    const auto& hollow = r.record<cgm::SHAPE_ATTRIBUTES>(0);
    EXPECT_EQ(hollow.edgeType, 2);
    EXPECT_EQ(hollow.edgeWidth, 4.0f);
    EXPECT_TRUE(Same(hollow.edgeColor, {0, 0, 0}));
    // The hollow square keeps edge width 4, so its box grows by half of it on each side: 10 - 2 =
    // 8 and 20 + 2 = 22.
    EXPECT_EQ(std::vector<float>(r.gpe(0).box, r.gpe(0).box + 4), (std::vector<float>{8, 8, 22, 22}));
    const auto& solid = r.record<cgm::SHAPE_ATTRIBUTES>(1);
    // A solid interior with the edge invisible records edge type 0 and width 0, and its box is the
    // bare square.
    EXPECT_EQ(solid.edgeType, 0);
    EXPECT_EQ(solid.edgeWidth, 0.0f);
    EXPECT_EQ(std::vector<float>(r.gpe(1).box, r.gpe(1).box + 4), (std::vector<float>{10, 10, 20, 20}));
    const auto& edged = r.record<cgm::SHAPE_ATTRIBUTES>(2);
    EXPECT_EQ(edged.edgeType, 2);
    EXPECT_TRUE(Same(edged.edgeColor, {0, 255, 0}));
    // Pattern style with index 7 gives a null pattern before PATTERN TABLE defines it. After the
    // table entry, a 1 by 1 pattern of colour index 2, the record points at that pattern, red.
    EXPECT_EQ(r.record<cgm::SHAPE_ATTRIBUTES>(3).pattern, nullptr);
    ASSERT_NE(r.record<cgm::SHAPE_ATTRIBUTES>(4).pattern, nullptr);
    EXPECT_TRUE(Same(r.record<cgm::SHAPE_ATTRIBUTES>(4).pattern->rows[0][0], {255, 0, 0}));
    EXPECT_EQ(r.record<cgm::SHAPE_ATTRIBUTES>(4).hatchIndex, 0);
    // Hatch style takes HATCH INDEX 4 and drops the pattern, while the pattern-style record keeps
    // hatch index 0.
    EXPECT_EQ(r.record<cgm::SHAPE_ATTRIBUTES>(5).hatchIndex, 4);
    EXPECT_EQ(r.record<cgm::SHAPE_ATTRIBUTES>(5).pattern, nullptr);
}

TEST(Primitives, PictureSelectionAndBands)
{
    // Three pictures, each with extent 0..99 and one line. The banded variant adds the escape with
    // identifier -100 to the metafile descriptor.
    const auto pictures = [](bool banded) {
        CgmBuilder file;
        file.beginMetafile();
        if (banded) file.add(6, 1, Int(-100, 16));
        for (int i = 0; i < 3; ++i)
            file.beginPicture().add(2, 6, Ints({0, 0, 99, 99}, 16)).beginBody().raw(kLine).endPicture();
        return file.endMetafile().bytes();
    };
    // Only the picture numbered 1 in scan.selection is to be drawn.
    int selection[] = {1};
    for (bool banded : {false, true}) {
        SCOPED_TRACE(banded);
        TempDir dir;
        Recorder recorder;
        ScanRun scan;
        scan.render = recorder.table();
        scan.client = &recorder;
        scan.selection = selection;
        scan.selectionCount = 1;
        ASSERT_EQ(scan.scan(dir.write("p", pictures(banded))), 0);
        // Selection limits the calls, not the recording: every picture's line becomes a GPE.
        ASSERT_EQ(scan.gpeCount, 3);  // all recorded, with their boxes
        EXPECT_EQ(scan.gpes[0].picture, 0u);
        const float width = static_cast<const cgm::LINE_ATTRIBUTES*>(scan.gpes[2].record)->width;
        // In the banded file the third picture lies after two bands of 100 units, so the line's
        // right end moves from 10 to 210; the box adds half the line width.
        EXPECT_FLOAT_EQ(scan.gpes[2].box[2], (banded ? 210.0f : 10.0f) + width / 2);
        const auto lines = recorder.of(cgm::kPolylineSlot);
        // Unbanded, only the selected picture reaches the polyline slot; banded, all three are
        // drawn despite the selection.
        ASSERT_EQ(lines.size(), banded ? 3u : 1u);
        if (banded) {
            EXPECT_EQ(lines[2]->points[2], 210.0f);
        }
    }
}

TEST(Primitives, ClipRecords)
{
    // CLIP RECTANGLE (class 3 id 5) gives the second line a clip of 0..8, and CLIP INDICATOR off
    // (class 3 id 6) leaves the third unclipped.
    const Bytes body = CgmBuilder()
                           .raw(kLine)                                  // indicator on, rectangle all 0
                           .add(3, 5, Ints({0, 0, 8, 8}, 16))
                           .raw(kLine)
                           .add(3, 6, Int(0, 16))
                           .raw(kLine)
                           .bytes();
    Recorded r(OnePicture(body));
    EXPECT_EQ(r.gpe(0).clip, nullptr);
    ASSERT_NE(r.gpe(1).clip, nullptr);
    EXPECT_EQ(std::vector<float>(r.gpe(1).clip, r.gpe(1).clip + 4), (std::vector<float>{0, 0, 8, 8}));
    EXPECT_EQ(r.gpe(2).clip, nullptr);
    // The effective clip is sent when it changes: the picture, the clip, the picture again.
    std::vector<std::array<double, 4>> clips;
    for (const auto* call : r.recorder.of(cgm::kClipSlot)) clips.push_back(call->rectangle);
    // Two calls are recorded: the 8 by 8 clip for the second line and the 100 by 50 picture
    // rectangle for the third.
    EXPECT_EQ(clips, (std::vector<std::array<double, 4>>{{0, 0, 8, 8}, {0, 0, 100, 50}}));
}

TEST(Primitives, EmptySlotRecordsWithoutCalls)
{
    // The polyline slot is left empty, so the line still gets a record and box but no call; only
    // the background and the polygon reach the recorder.
    Recorded r(OnePicture(CgmBuilder().raw(kLine).raw(kSquare).bytes()), {cgm::kPolylineSlot});
    ASSERT_EQ(r.scan.gpeCount, 2);
    // The box's right edge is the line's end at x 10 plus half the recorded width.
    EXPECT_EQ(std::vector<float>(r.gpe(0).box, r.gpe(0).box + 4)[2], 10.0f + r.record<cgm::LINE_ATTRIBUTES>(0).width / 2);
    EXPECT_EQ(Drawn(r.recorder), (std::vector<int>{cgm::kBackgroundSlot, cgm::kPolygonSlot}));
}

TEST(Primitives, GdpsAndUndefinedIds)
{
    // GDP (class 4 id 10) with identifiers -5, -4, -3000 and 7, then class 4 ids 0 and 20.
    const Bytes body = CgmBuilder()
                           .add(4, 10, Ints({-5, 1, 2, 3}, 16))   // a CGM+ trace without its display
                           .add(4, 10, Ints({-4, 0}, 16))
                           .add(4, 10, Ints({-3000, 0}, 16))  // a PIP trace of no samples
                           .add(4, 10, Ints({7, 0}, 16))
                           .add(4, 0)
                           .add(4, 20, Ints({1, 2}, 16))
                           .bytes();
    Recorded r(OnePicture(body));
    ASSERT_EQ(r.result, 0);
    // Of these six elements only one becomes a GPE, of PIP kind. The rest are reported and
    // counted: one invalid GDP and two undefined graphical primitives.
    ASSERT_EQ(r.scan.gpeCount, 1);
    EXPECT_EQ(r.gpe(0).kind, cgm::kPipKind);
    EXPECT_NE(r.scan.out.find("%YQB-E-GDP, BaseVector must be orthogonal to AmpVector\n"), std::string::npos);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::InvalidGdp), 1);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedGraphicalPrimitive), 2);
}

TEST(Primitives, ShortElementsRecordNothing)
{
    // Each element is checked against the bytes its parameters need before anything is recorded.
    const Bytes body = CgmBuilder()
                           .add(4, 12, Ints({1, 2}, 16))             // CIRCLE of 4 bytes
                           .add(4, 4, Ints({1, 2, 1}, 16))           // TEXT without its string
                           .add(4, 14, Ints({0, 0, 1, 1, 2, 0}, 16)) // a CLOSE form without its closure
                           .add(4, 11, Ints({0, 0, 5}, 16))          // RECTANGLE of one point and a half
                           .raw(kLine)
                           .bytes();
    Recorded r(OnePicture(body));
    ASSERT_EQ(r.result, 0);
    ASSERT_EQ(r.scan.gpeCount, 1);
    EXPECT_EQ(r.gpe(0).kind, cgm::kPolylineKind);
    // With 16-bit VDC, CIRCLE needs a centre and radius (6 bytes) and TEXT a point, a flag and at
    // least one string byte (7). The three-point closed arc needs six values and a closure (14),
    // and RECTANGLE needs two points (8).
    EXPECT_EQ(r.scan.out, "%YQB-W-LENGTH, Element of 4 bytes is shorter than its 6 parameter bytes, ignored.\n"
                          "%YQB-W-LENGTH, Element of 6 bytes is shorter than its 7 parameter bytes, ignored.\n"
                          "%YQB-W-LENGTH, Element of 12 bytes is shorter than its 14 parameter bytes, ignored.\n"
                          "%YQB-W-LENGTH, Element of 6 bytes is shorter than its 8 parameter bytes, ignored.\n");
}

TEST(Primitives, DrawingModeTravelsWithTheRecord)
{
    // The escape with identifier -20134 and value 1 switches the drawing mode for the lines after
    // it.
    const Bytes body = CgmBuilder().raw(kLine).add(6, 1, Ints({-20134, 1}, 16)).raw(kLine).raw(kLine).bytes();
    Recorded r(OnePicture(body));
    EXPECT_EQ(r.gpe(0).drawingMode, 0);
    EXPECT_EQ(r.gpe(1).drawingMode, 1);
    // One drawing-mode call precedes the second line; the third line, in the same mode, brings no
    // further call.
    EXPECT_EQ(Drawn(r.recorder), (std::vector<int>{cgm::kBackgroundSlot, cgm::kPolylineSlot, cgm::kDrawingModeSlot,
                                                   cgm::kPolylineSlot, cgm::kPolylineSlot}));
}

}  // namespace

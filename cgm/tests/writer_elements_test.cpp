// Every element function of the writer, read back by the independent decoder at the
// precisions in force, and the element functions' refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "every_element.h"
#include "writer_fixture.h"

namespace {

using namespace cgm;
using namespace cgmtest;

// The steps share one context and run in order, so each element is encoded under whatever
// precisions the earlier steps set. Steps with an empty expected text are still called, but they
// add nothing to the list the decoded elements must match.
TEST(WriterElements, EveryElementDecodesAtThePrecisionsInForce)
{
    WriterFile f;
    std::vector<std::string> expected;
    for (const Step& step : every_element()) {
        // On failure, the step's expected text and the writer's message name the step that failed.
        EXPECT_EQ(step.call(f.c, f.message), 1) << step.expected << ": " << f.message;
        if (!step.expected.empty()) expected.push_back(step.expected);
    }
    // The writer's output is read by a separate decoder, not checked byte by byte. Any element
    // that was written but not expected, or expected but missing, then shows up in the
    // whole-vector comparison below.
    const cgmdec::Metafile m = cgmdec::decode(f.close());
    std::vector<std::string> texts;
    for (const auto& e : m.elements) texts.push_back(e.text());
    EXPECT_EQ(texts, expected);

    // INTEGER PRECISION 8, 24, 32 and 16, each at the precision before it: 16, 8, 24, 32 bits.
    std::vector<size_t> sizes;
    // Class 1, id 4 selects the INTEGER PRECISION elements in the order they were written. Each
    // parameter's byte count is the previous precision divided by 8: 16 gives 2, 8 gives 1, 24
    // gives 3 and 32 gives 4. So a new precision must take effect only after its own element.
    for (const auto& e : m.elements)
        if (e.cls == 1 && e.id == 4) sizes.push_back(e.params.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1, 3, 4}));

    // The cell arrays' rows: direct cells, then indexed runs looked up in the colour table.
    std::vector<const cgmdec::Element*> cells;
    // The pointers refer into m.elements, which lives until the end of the test and is not changed
    // after this.
    for (const auto& e : m.elements)
        if (e.cls == 4 && e.id == 9) cells.push_back(&e);
    // ASSERT rather than EXPECT, so that cells[0] and cells[1] are never read when fewer than two
    // cell arrays were decoded.
    ASSERT_EQ(cells.size(), 2u);
    using Row = std::vector<cgmdec::Rgb>;
    // Two rows of two direct colour cells each, in the order they were written.
    EXPECT_EQ(cells[0]->rows, (std::vector<Row>{{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}}));
    const cgmdec::Rgb one{1, 2, 3}, two{4, 5, 6};
    // One row of five cells: a run of three and a run of two, each index replaced by its colour
    // table entry.
    EXPECT_EQ(cells[1]->rows, (std::vector<Row>{{one, one, one, two, two}}));
}

// A call with its arguments already bound, and the exact message its refusal must leave.
struct Refusal {
    std::function<int(Context&, char*)> call;
    const char* message;
};

// Each call below must return 0 and leave exactly its message. After all of them, the file must
// still be empty and the precisions and selection mode unchanged.
TEST(WriterElements, RefusedValuesWriteNothing)
{
    const VdcPoint p = P(0, 0);
    const int one_cell[] = {1};
    // Messages are compared whole, so the trailing newline is part of each expectation. A few of
    // them end without one.
    const Refusal refusals[] = {
        {[](Context& c, char* m) { return yVdcType(2, c, m); }, "Invalid VdcType: 2\n"},
        {[](Context& c, char* m) { return yIntegerPrecision(12, c, m); }, "Invalid Integer Precision: 12\n"},
        {[](Context& c, char* m) { return yRealPrecision(5, c, m); }, "Invalid Real Precision Code: 5\n"},
        {[](Context& c, char* m) { return yIndexPrecision(4, c, m); }, "Invalid Index Precision: 4\n"},
        {[](Context& c, char* m) { return yColorPrecision(1, c, m); }, "Invalid Color Precision: 1\n"},
        {[](Context& c, char* m) { return yColorIndexPrecision(0, c, m); }, "Invalid Color Index Precision: 0\n"},
        {[](Context& c, char* m) { return yMaxColorIndex(256, c, m); }, "Value: 256 is too large for 8 bit precision"},
        {[](Context& c, char* m) { return yScalingMode(2, 1.0, c, m); }, "Invalid Scaling Mode: 2\n"},
        {[](Context& c, char* m) { return yColorSelectionMode(-1, c, m); }, "Invalid Color Selection Mode: -1\n"},
        {[](Context& c, char* m) { return yLineWidthSpecificationMode(2, c, m); },
         "Invalid Line Width Selection Mode: 2\n"},
        {[](Context& c, char* m) { return yMarkerSizeSpecificationMode(2, c, m); },
         "Invalid Marker Size Specification Mode: 2\n"},
        {[](Context& c, char* m) { return yEdgeWidthSpecificationMode(2, c, m); },
         "Invalid Edge Width Specification Mode: 2\n"},
        {[](Context& c, char* m) { return yVdcIntegerPrecision(8, c, m); }, "Illegal Vdc Integer Precision: 8\n"},
        {[](Context& c, char* m) { return yVdcRealPrecision(0, c, m); }, "Invalid Real Precision Code: 0\n"},
        {[](Context& c, char* m) { return yTransparency(2, c, m); }, "Invalid Value For Transparency: 2"},
        {[](Context& c, char* m) { return yClipIndicator(3, c, m); }, "Invalid Value For Clip Indicator: 3"},
        {[p](Context& c, char* m) { return yText(p, 2, "x", c, m); }, "Invalid Value for Final/Not Final-Flag: 2\n"},
        {[p](Context& c, char* m) { return yRestrictedText(V(1), V(1), p, 5, "x", c, m); },
         "Invalid Value for Final/Not Final-Flag: 5\n"},
        {[](Context& c, char* m) { return yAppendText("x", -1, c, m); }, "Invalid Value for Final/Not Final-Flag: -1"},
        {[p](Context& c, char* m) {
             // Only the entry at index 1 is out of range, and the message names that index.
             const int flags[] = {0, 4, 1};
             return yPolygonSet(std::vector{p, p, p}, flags, c, m);
         },
         "Invalid Value in EdgeOutFlags[1] : 4\n"},
        // The cell array's checks come in order: precision, nx, ny, mode.
        {[p, one_cell](Context& c, char* m) { return yCellArray(p, p, p, 0, 0, 3, 2, one_cell, c, m); },
         "Invalid Local Color Precision: 3\n"},
        {[p, one_cell](Context& c, char* m) { return yCellArray(p, p, p, 0, 0, 8, 2, one_cell, c, m); },
         "Invalid Value For Nx: 0\n"},
        {[p, one_cell](Context& c, char* m) { return yCellArray(p, p, p, 1, -1, 8, 2, one_cell, c, m); },
         "Invalid Value For Ny: -1\n"},
        {[p, one_cell](Context& c, char* m) { return yCellArray(p, p, p, 1, 1, 8, 2, one_cell, c, m); },
         "Invalid Cell Representation Mode: 2\n"},
        {[p, one_cell](Context& c, char* m) { return yCellArray(p, p, p, 2, 1, 8, 1, one_cell, c, m); },
         "Cell list ends before the row of 2 cells is complete\n"},
        {[](Context& c, char* m) { return yGdp(-5, c, m); }, "Trace Data Must Be Preceeded By Trace Init Gdp\n"},
        {[](Context& c, char* m) { return yGdp(7, c, m); }, "Unrecognized Gdp Identifier: 7\n"},
        {[p](Context& c, char* m) { return yCircularArc3PointClose(p, p, p, 2, c, m); }, "Invalid Closure Type: 2\n"},
        {[p](Context& c, char* m) { return yCircularArcCenterClose(p, V(0), V(0), V(0), V(0), V(1), 3, c, m); },
         "Invalid Closure Type: 3\n"},
        {[p](Context& c, char* m) { return yEllipseArcClose(p, p, p, V(0), V(0), V(0), V(0), 2, c, m); },
         "Invalid Closure Type: 2"},
        {[](Context& c, char* m) { return yLineType(6, c, m); }, "Invalid Line Type: 6\n"},
        {[](Context& c, char* m) { return yMarkerType(0, c, m); }, "Invalid Marker Type: 0\n"},
        {[](Context& c, char* m) { return yTextPrecision(3, c, m); }, "Invalid Text Precision: 3\n"},
        {[](Context& c, char* m) { return yTextPath(4, c, m); }, "Invalid Text Path: 4\n"},
        {[](Context& c, char* m) { return yTextAlignment(5, 0, 0, 0, c, m); }, "Invalid Horizontal Alignment: 5\n"},
        {[](Context& c, char* m) { return yTextAlignment(0, 7, 0, 0, c, m); }, "Invalid Vertical Alignment: 7\n"},
        {[](Context& c, char* m) { return yInteriorStyle(5, c, m); }, "Invalid Interior Style: 5\n"},
        {[](Context& c, char* m) { return yHatchIndex(7, c, m); }, "Invalid Hatch Index: 7\n"},
        {[](Context& c, char* m) { return yEdgeType(6, c, m); }, "Invalid Edge Type: 6\n"},
        {[](Context& c, char* m) { return yEdgeVisibility(2, c, m); }, "Invalid Value For Edge Visibility: 2\n"},
        {[](Context& c, char* m) { return yColorTable(-1, {0, 0, 0}, c, m); }, "Invalid Color Index: -1\n"},
        {[](Context& c, char* m) { return yLineCap(6, 1, c, m); }, "Invalid LineCapIndicator: 6\n"},
        {[](Context& c, char* m) { return yLineCap(1, 4, c, m); }, "Invalid DashCapIndicator: 4\n"},
        {[](Context& c, char* m) { return yLineJoin(5, c, m); }, "Invalid LineJoinIndicator: 5\n"},
    };
    WriterFile f;
    // A copy taken before any refusal, to show afterwards that no refused value changed the
    // context.
    const Descriptors before = f.c;
    for (const Refusal& r : refusals) {
        // Cleared before each call, so a match can only come from text this call wrote, not from
        // the one before.
        f.message[0] = 0;
        EXPECT_EQ(r.call(f.c, f.message), 0) << r.message;
        EXPECT_STREQ(f.message, r.message);
    }
    // The closed file holds no bytes, so none of the refused calls wrote anything.
    EXPECT_EQ(f.close(), Bytes{});
    EXPECT_EQ(f.c.integer_precision, before.integer_precision);
    EXPECT_EQ(f.c.real_precision, before.real_precision);
    EXPECT_EQ(f.c.colour_selection_mode, before.colour_selection_mode);
    EXPECT_EQ(f.c.vdc_integer_precision, before.vdc_integer_precision);
}

TEST(WriterElements, CellArrayRowsStartOnEvenBytes)
{
    WriterFile f;
    const int cells[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 3 by 3 cells at precision 8. Each row of three one-byte cells is an odd length, so a zero
    // byte is needed to bring the next row to an even offset.
    ASSERT_EQ(yCellArray(P(0, 3), P(3, 0), P(3, 3), 3, 3, 8, 1, cells, f.c, f.message), 1) << f.message;
    // 0x413F is class 4, id 9, with the length field at 31, which marks the long form. The next
    // word, 0x001F, is the real length, 31, and the closing 00 pads the element to an even size.
    const Bytes b = f.close();
    // 20 bytes of points, counts, precision and mode, then rows of 3 bytes with a zero byte
    // before the second and third: 31 bytes, so the long form and a pad byte.
    EXPECT_EQ(hex(b),
              "41 3F 00 1F "
              "00 00 00 03 00 03 00 00 00 03 00 03 00 03 00 03 00 08 00 01 "
              "01 02 03 00 04 05 06 00 07 08 09 00");
}

TEST(WriterElements, DefaultsReplacementLength)
{
    // As the raster output writes it: after INTEGER PRECISION 32, a 1/12 in long form holding
    // exactly the 6 bytes of VDC INTEGER PRECISION 32.
    WriterFile f;
    // INTEGER PRECISION 32 is itself encoded at the preceding 16 bits, as "10 82 00 20": class 1,
    // id 4, 2 bytes, value 32.
    ASSERT_EQ(yIntegerPrecision(32, f.c, f.message), 1);
    // 1 opens the replacement. The element's length is written only when the 0 below closes it.
    ASSERT_EQ(yMetafileDefaultsReplacement(1, f.c, f.message), 1);
    ASSERT_EQ(yVdcIntegerPrecision(32, f.c, f.message), 1);
    ASSERT_EQ(yMetafileDefaultsReplacement(0, f.c, f.message), 1);
    ASSERT_EQ(yEndMetafile(f.c, f.message), 1);
    // "11 9F 00 06" is class 1, id 12 in long form holding 6 bytes. Those bytes are "30 24" (class
    // 3, id 1, 4 bytes) and the 32-bit value 32. "00 40" is END METAFILE.
    EXPECT_EQ(hex(f.close()), "10 82 00 20 11 9F 00 06 30 24 00 00 00 20 00 40");

    WriterFile big;
    // Closing when none is open is refused.
    EXPECT_EQ(yMetafileDefaultsReplacement(0, big.c, big.message), 0);
    EXPECT_STREQ(big.message, "No Metafile Defaults Replacement is open\n");
    ASSERT_EQ(yMetafileDefaultsReplacement(1, big.c, big.message), 1);
    // Enough contents to push the replacement past the length the closing call accepts.
    ASSERT_EQ(yNoopId(33000, big.c, big.message), 1);
    // The size is checked at closing, and the replacement is refused there.
    EXPECT_EQ(yMetafileDefaultsReplacement(0, big.c, big.message), 0);
    EXPECT_STREQ(big.message, "Metafile Defaults Replacement of 33006 bytes exceeds 32767\n");
}

TEST(WriterElements, ElementsLargerThanTheFirstWorkBuffer)
{
    // 70,000 points at 32-bit VDC: 560,000 bytes of parameters, written whole.
    WriterFile f;
    ASSERT_EQ(yVdcIntegerPrecision(32, f.c, f.message), 1);
    std::vector<VdcPoint> points;
    // The last point is (69999, -209997), which the decoded value at index 69999 must show.
    for (int i = 0; i < 70000; ++i) points.push_back(P(i, -i * 3));
    ASSERT_EQ(yPolyline(points, f.c, f.message), 1) << f.message;
    // 70000 points × 2 coordinates × 4 bytes = 560000. The work buffer grew to hold all of it.
    EXPECT_GE(f.c.buffer.capacity(), 560000u);
    // Two elements: VDC INTEGER PRECISION and the polyline.
    const cgmdec::Metafile m = cgmdec::decode_elements(f.close());
    ASSERT_EQ(m.elements.size(), 2u);
    const cgmdec::Element& line = m.elements[1];
    EXPECT_EQ(line.params.size(), 560000u);
    // A partition holds at most 32767 bytes. Seventeen hold at most 557039, fewer than 560000, so
    // 18 is the least that can carry the parameters.
    EXPECT_EQ(line.partitions.size(), 18u);
    ASSERT_EQ(line.values.size(), 70000u);
    EXPECT_EQ(line.values[69999], "(69999,-209997)");

    // A lent work buffer does not grow: what does not fit is refused, nothing is written.
    WriterFile lent;
    unsigned char area[64];
    // The buffer now works in the caller's 64 bytes.
    lent.c.buffer.lend(area, sizeof area);
    // 16 points × 2 coordinates × 2 bytes at the 16-bit VDC in force = 64 bytes, which fits
    // exactly.
    EXPECT_EQ(yPolyline(std::vector<VdcPoint>(16, P(1, 1)), lent.c, lent.message), 1);
    // 17 points need 68 bytes, so the call is refused and that polyline is not written.
    EXPECT_EQ(yPolyline(std::vector<VdcPoint>(17, P(1, 1)), lent.c, lent.message), 0);
    EXPECT_STREQ(lent.message, "Work buffer too small: 68 bytes needed, 64 left\n");
    // Only the first polyline is in the file: a 2-byte header, a 2-byte long-form length and 64
    // bytes of points.
    EXPECT_EQ(lent.close().size(), 2u + 2 + 64);
}

TEST(WriterElements, TraceSamplesByFormat)
{
    struct Case {
        int format;
        std::vector<int> ints;
        std::vector<double> reals;
        const char* expected;
    };
    const Case cases[] = {
        {0, {-1, 300}, {}, "4/10 -5 -1 300"},
        {1, {70000, -70000}, {}, "4/10 -5 70000 -70000"},
        {2, {}, {0.5, -2}, "4/10 -5 0.5 -2"},
        {3, {-128, 127}, {}, "4/10 -5 -128 127"},
        {4, {1, 2, 3, 4}, {}, "4/10 -5 1 2 3 4"},
        {5, {-1, 255, 3, 4}, {}, "4/10 -5 -1 255 3 4"},
        {6, {}, {}, "4/10 -5"},  // an unknown format writes the identifier only
    };
    for (const Case& k : cases) {
        WriterFile f;
        // The trace state is set directly in the context, not through elements, so each format can
        // be tried with chosen samples.
        f.c.trace_init.data_type = k.format;
        f.c.trace_init.samples = 2;
        f.c.trace_data = TraceData{k.ints, k.reals};
        // The -4 call must come first, or -5 is refused with the message shown in the refusals
        // test.
        ASSERT_EQ(yGdp(-4, f.c, f.message), 1);
        ASSERT_EQ(yGdp(-5, f.c, f.message), 1) << f.message;
        const cgmdec::Metafile m = cgmdec::decode_elements(f.close());
        // Element 0 is the one written by -4, so the trace data is at index 1.
        EXPECT_EQ(m.elements.at(1).text(), k.expected);
    }
    WriterFile f;
    f.c.trace_init.samples = 3;
    f.c.trace_data.ints = {1, 2};
    ASSERT_EQ(yGdp(-4, f.c, f.message), 1);
    // Three samples are declared but only two values are given, so the call is refused.
    EXPECT_EQ(yGdp(-5, f.c, f.message), 0);
    EXPECT_STREQ(f.message, "Trace data holds 2 of its 3 samples\n");
}

}  // namespace

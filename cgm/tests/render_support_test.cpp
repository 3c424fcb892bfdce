// The test tooling itself: the raster renderer against pixels worked out by hand, and the
// recording table's copies and forwarding.
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "raster.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm::COLOR;
using cgm_test::Raster;
using cgm_test::Recorder;

constexpr COLOR kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

bool operator==(COLOR a, COLOR b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// A 20 x 10 device on which VDC and device coordinates are the same (y grows downwards).
class Drawing : public testing::Test {
protected:
    // Builds a transform for which VDC and device pixels coincide: GetMap writes it into
    // state.xform, which every table call below reads through &state or &state.xform. A scale
    // factor of 1 keeps widths and sizes in pixels.
    void SetUp() override
    {
        const cgm::VIEWPORT viewport{{0, 0, 20, 10}, 20, 10, 0, -1, 0, 0};
        const float vdc[4] = {0, 0, 20, 10};
        cgm::GetMap(vdc, &state.xform, &viewport);
        state.scaleFactor = 1;
    }
    // Copies only as many values as given into the shared point buffer, so points past them keep
    // what an earlier call wrote there.
    void Put(std::vector<float> values) { std::copy(values.begin(), values.end(), data->points()); }

    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    cgm::CGM state{};
    Raster raster{20, 10};
    // Built once from the fixture's raster; each call still names its client, so tests draw on
    // other rasters through their own tables.
    cgm::render_struct table = raster.table();
};

// Starts from zeroed attributes and sets four fields; in these tests style 1 fills, style 0 leaves
// the inside unpainted, and edge 1 adds an outline in the edge colour.
cgm::SHAPE_ATTRIBUTES Shape(int style, int edge, COLOR fill, COLOR edgeColor)
{
    cgm::SHAPE_ATTRIBUTES s{};
    s.interiorStyle = static_cast<std::uint8_t>(style);
    s.edgeVisibility = static_cast<std::uint8_t>(edge);
    s.fillColor = fill;
    s.edgeColor = edgeColor;
    return s;
}

TEST_F(Drawing, LinesAndAFilledSquare)
{
    cgm::LINE_ATTRIBUTES line{1, 1, 0, kBlack, {}};
    // A horizontal line from x 2 to 7 on row 1 sets six pixels, both ends included.
    Put({2, 1, 7, 1});
    table.polyline(&line, data.get(), &state, 2, &raster);
    Put({14, 6, 10, 2});  // drawn from either end, the same pixels
    table.polyline(&line, data.get(), &state, 2, &raster);
    cgm::SHAPE_ATTRIBUTES solid = Shape(1, 0, kRed, kBlack);
    // Fill covers columns 2 to 5 and rows 3 to 6, leaving out the right and bottom corner
    // coordinates; the edged square below reaches column 6 and row 7.
    Put({2, 3, 6, 3, 6, 7, 2, 7});
    table.polygon(&solid, data.get(), &state, 4, &raster);
    EXPECT_EQ(raster.sketch(0, 0, 16, 9),
              "................\n"
              "..######........\n"
              "..........#.....\n"
              "..####.....#....\n"
              "..####......#...\n"
              "..####.......#..\n"
              "..####........#.\n"
              "................\n"
              "................\n");
    EXPECT_TRUE(raster.at(2, 3) == kRed);
    EXPECT_TRUE(raster.at(5, 6) == kRed);

    // The dump for looking at a failure: a binary PPM of the whole buffer.
    cgm_test::TempDir dir;
    const std::string ppm = dir.path() + "/lines.ppm";
    ASSERT_TRUE(raster.writePpm(ppm));
    std::ifstream in(ppm, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The header is 13 bytes, then 3 bytes per pixel, row by row: pixel (2, 3) starts at 13 + 3 *
    // (3 * 20 + 2) = 199.
    EXPECT_EQ(bytes.substr(0, 13), "P6\n20 10\n255\n");
    ASSERT_EQ(bytes.size(), 13u + 20 * 10 * 3);
    EXPECT_EQ(bytes.substr(13 + 3 * (3 * 20 + 2), 3), std::string("\xff\0\0", 3));  // (2, 3) red

    // The same square with its edge: the outline covers both end columns and rows.
    Raster edged(20, 10);
    cgm::SHAPE_ATTRIBUTES outlined = Shape(1, 1, kRed, kBlue);
    edged.table().polygon(&outlined, data.get(), &state, 4, &edged);
    // A five by five block from (2, 3) to (6, 7): with the outline, one more column and row than
    // the fill alone.
    EXPECT_EQ(edged.sketch(1, 2, 8, 9), ".......\n.#####.\n.#####.\n.#####.\n.#####.\n.#####.\n.......\n");
    EXPECT_TRUE(edged.at(6, 7) == kBlue);
    EXPECT_TRUE(edged.at(3, 4) == kRed);
    EXPECT_TRUE(edged.at(2, 5) == kBlue);
}

TEST_F(Drawing, BackgroundClipMarkersAndCircle)
{
    double everything[4] = {0, 0, 20, 10};
    COLOR grey{128, 128, 128};
    table.background(everything, &grey, &state.xform, &raster);
    EXPECT_TRUE(raster.at(0, 0) == grey);
    EXPECT_TRUE(raster.at(19, 9) == grey);

    double clip[4] = {5, 0, 10, 10};
    // The clip keeps x from 5 up to but not including 10, and only later calls are cut; the
    // background stays grey outside it.
    table.clip(clip, &state.xform, &raster);
    cgm::LINE_ATTRIBUTES line{1, 1, 0, kBlack, {}};
    Put({0, 8, 19, 8});
    table.polyline(&line, data.get(), &state, 2, &raster);
    for (int x = 0; x < 20; ++x) EXPECT_TRUE(raster.at(x, 8) == (x >= 5 && x < 10 ? kBlack : grey)) << x;

    Raster markers(20, 10);
    cgm::MARKER_ATTRIBUTES plus{4, kBlue, 2};
    Put({10, 5});
    markers.table().polymarker(&plus, data.get(), &state, 1, &markers);
    // The marker is a plus whose arms reach two pixels either side of (10, 5), from x 8 to 12 and
    // y 3 to 7.
    EXPECT_EQ(markers.sketch(7, 2, 14, 9), ".......\n...#...\n...#...\n.#####.\n...#...\n...#...\n.......\n");

    // A hollow circle's outline runs through its four extreme pixels; the arc of its first
    // quadrant, counter-clockwise as seen on the device, from the right to the top.
    Raster circle(20, 10);
    cgm::SHAPE_ATTRIBUTES hollow = Shape(0, 1, kGreen, kBlack);
    // Centre (10, 5) and radius 3; the extreme pixels are 3 away on each axis, while the centre
    // and (13, 8) stay unpainted because the inside is hollow.
    Put({10, 5, 3});
    circle.table().circle(&hollow, data.get(), &state, 0, &circle);
    for (auto [x, y] : {std::pair{13, 5}, {7, 5}, {10, 2}, {10, 8}}) EXPECT_TRUE(circle.at(x, y) == kBlack) << x << "," << y;
    EXPECT_EQ(circle.sketch(10, 5, 11, 6), ".\n");
    EXPECT_EQ(circle.sketch(13, 8, 14, 9), ".\n");
    Raster arc(20, 10);
    Put({13, 5, 12, 3, 10, 2, 10, 5, 3, 0, 90});
    arc.table().arc3Point(&line, data.get(), &state, 0, &arc);
    EXPECT_TRUE(arc.at(13, 5) == kBlack);
    EXPECT_TRUE(arc.at(10, 2) == kBlack);
    // Columns 6 to 10 on rows 5 to 8 stay empty, so the arc keeps to the upper right between its
    // two end points.
    EXPECT_EQ(arc.sketch(6, 5, 11, 9), ".....\n.....\n.....\n.....\n");
}

TEST_F(Drawing, CellRowsPlacedByTheirBoundaries)
{
    // Column boundaries 0, 2, 3, 5 give cells 2, 1 and 2 pixels wide; row boundaries 0, 1, 3 give
    // row 0 one pixel and row 1 two, so row 1 fills y 2 and 3 in the expected table.
    int columns[4] = {0, 2, 3, 5}, rows[3] = {0, 1, 3};
    cgm::X_CELL_ATTRIBUTES cells{3, 2, 10, 1, columns, rows, 0, 5, 3, 0, {}};
    const COLOR row0[3] = {kRed, kGreen, kBlue}, row1[3] = {kBlue, kBlack, kRed};
    std::copy(row0, row0 + 3, data->colors());
    // Each call reads its colours from data->colors() and its row from the last argument, so the
    // colours must be copied in before every call.
    table.cellRow(&cells, data.get(), &state, 0, &raster);
    std::copy(row1, row1 + 3, data->colors());
    table.cellRow(&cells, data.get(), &state, 1, &raster);
    const COLOR expected[3][5] = {{kRed, kRed, kGreen, kBlue, kBlue}, {kBlue, kBlue, kBlack, kRed, kRed}, {kBlue, kBlue, kBlack, kRed, kRed}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_TRUE(raster.at(10 + x, 1 + y) == expected[y][x]) << x << "," << y;
    EXPECT_EQ(raster.sketch(9, 0, 16, 5), ".......\n.#####.\n.#####.\n.#####.\n.......\n");

    // Rows running along device y, their cells in decreasing order.
    Raster turned(20, 10);
    // Boundaries 3, 1, 0 along device y put the first colour at y 3 and 4 and the second above it
    // at y 2; 0, 2 across give columns 4 and 5.
    int down[3] = {3, 1, 0}, across[2] = {0, 2};
    cgm::X_CELL_ATTRIBUTES column{2, 1, 4, 2, down, across, 1, 2, 3, 0, {}};
    std::copy(row0, row0 + 2, data->colors());
    turned.table().cellRow(&column, data.get(), &state, 0, &turned);
    for (int x = 4; x < 6; ++x) {
        EXPECT_TRUE(turned.at(x, 3) == kRed) << x;
        EXPECT_TRUE(turned.at(x, 4) == kRed) << x;
        EXPECT_TRUE(turned.at(x, 2) == kGreen) << x;
    }
    EXPECT_EQ(turned.sketch(3, 1, 7, 6), "....\n.##.\n.##.\n.##.\n....\n");
}

// Has the signature the raster's text slot calls with; it draws through the stroke slots of the
// table passed in, so the strokes land in the text colour on the client.
int Engine(cgm::TEXT_ATTRIBUTES*, cgm::DATA*, cgm::CGM* cgm, cgm::render_struct* table, void* client)
{
    // A stand-in for the stroke text engine: a square figure and a line.
    float square[8] = {1, 1, 4, 1, 4, 4, 1, 4}, stroke[4] = {6, 1, 6, 4};
    table->strokeFigure(square, 4, cgm, client);
    table->strokeLine(stroke, 2, cgm, client);
    return 0;
}

TEST_F(Drawing, TextStrokesInTheTextColour)
{
    raster.textEngine = Engine;
    cgm::TEXT_ATTRIBUTES text{};
    text.color = kBlue;
    // The same table goes in as the one to stroke through, so the engine's strokes come back to
    // this raster.
    table.text(&text, data.get(), &state, &table, &raster);
    EXPECT_EQ(raster.sketch(0, 0, 8, 6), "........\n.####.#.\n.####.#.\n.####.#.\n.####.#.\n........\n");
    EXPECT_TRUE(raster.at(2, 2) == kBlue);

    // A set of figures fills even-odd: a square with a square hole.
    Raster set(20, 10);
    float points[16] = {0, 0, 6, 0, 6, 6, 0, 6, 2, 2, 4, 2, 4, 4, 2, 4};
    int figures[3] = {4, 4, 0};
    // Two figures starting at points 0 and 4; even-odd filling leaves the inner square (columns
    // and rows 2 and 3) empty.
    set.fill({{0, 0}, {6, 0}, {6, 6}, {0, 6}, {2, 2}, {4, 2}, {4, 4}, {2, 4}}, {0, 4}, kRed);
    Raster viaSlot(20, 10);
    viaSlot.strokeColor = kRed;
    viaSlot.table().strokeFigureSet(points, 8, figures, &state, &viaSlot);
    EXPECT_EQ(set.sketch(0, 0, 7, 7), "######.\n######.\n##..##.\n##..##.\n######.\n######.\n.......\n");
    // Through slot 20 each figure is also outlined.
    EXPECT_EQ(viaSlot.sketch(0, 0, 7, 7), "#######\n#######\n#######\n###.###\n#######\n#######\n#######\n");
    EXPECT_TRUE(viaSlot.at(1, 1) == kRed);
}

TEST(Recorder, CopiesWhatEachSlotReads)
{
    auto data = std::make_unique<cgm::DATA>();
    cgm::CGM state{};
    Recorder recorder;
    const cgm::render_struct table = recorder.table();
    // Reads render_struct as kSlotCount function pointers in slot order; memcpy moves each pointer
    // out of the raw bytes without reading the struct through another pointer type.
    for (int slot = 0; slot < cgm::kSlotCount; ++slot) {
        void (*function)();
        std::memcpy(&function, reinterpret_cast<const unsigned char*>(&table) + slot * sizeof function, sizeof function);
        EXPECT_NE(function, nullptr) << slot;
    }

    cgm::LINE_ATTRIBUTES line{2, 1, 0, kRed, {}};
    std::copy_n(std::vector<float>{1, 2, 3, 4, 5, 6}.begin(), 6, data->points());
    table.polyline(&line, data.get(), &state, 3, &recorder);
    cgm::SHAPE_ATTRIBUTES shape{};
    data->flags[0] = 1, data->flags[1] = 3;
    table.polygonSet(&shape, data.get(), &state, 2, &recorder);
    std::snprintf(data->text, cgm::DATA::kTextSize, "Hi");
    cgm::TEXT_ATTRIBUTES text{};
    // The recorder copies four floats as the text's points; they are what the polyline left at the
    // front of the buffer, as c[2].points shows.
    table.text(&text, data.get(), &state, nullptr, &recorder);
    int columns[3] = {0, 4, 8}, rows[2] = {0, 3};
    cgm::X_CELL_ATTRIBUTES cells{2, 1, 0, 0, columns, rows, 0, 8, 3, 0, {}};
    data->colors()[0] = kGreen, data->colors()[1] = kBlue;
    table.cellRow(&cells, data.get(), &state, 0, &recorder);
    float points[6] = {0, 0, 1, 1, 2, 2};
    int figures[2] = {2, 1};
    table.strokeFigureSet(points, 3, figures, &state, &recorder);
    double rectangle[4] = {1, 2, 3, 4};
    table.clip(rectangle, &state.xform, &recorder);
    table.drawingMode(2, &recorder);
    // Status calls return 0 below stopAt and 3 once the count reaches it, the value a redraw
    // returns after an abort.
    recorder.stopAt = 40;
    EXPECT_EQ(table.status(20, &recorder), 0);
    EXPECT_EQ(table.status(40, &recorder), 3);

    EXPECT_EQ(recorder.slots(), (std::vector<int>{cgm::kPolylineSlot, cgm::kPolygonSetSlot, cgm::kTextSlot, cgm::kCellRowSlot,
                                                  cgm::kStrokeFigureSetSlot, cgm::kClipSlot, cgm::kDrawingModeSlot,
                                                  cgm::kStatusSlot, cgm::kStatusSlot}));
    const auto& c = recorder.calls;
    EXPECT_EQ(c[0].count, 3);
    EXPECT_EQ(c[0].points, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c[0].line().width, 2);
    // The record's address is kept as passed, but the copied cell record below has its boundary
    // pointers cleared, with the arrays held in vectors instead.
    EXPECT_EQ(c[0].recordAddress, &line);
    EXPECT_EQ(c[1].flags, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(c[2].text, "Hi");
    EXPECT_EQ(c[2].points, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(c[3].cells.size(), 2u);
    EXPECT_TRUE(c[3].cells[1] == kBlue);
    EXPECT_EQ(c[3].columnBoundaries, (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(c[3].rowBoundaries, (std::vector<int>{0, 3}));
    EXPECT_EQ(c[3].cell().columnBoundaries, nullptr);
    EXPECT_EQ(c[4].figureCounts, (std::vector<int>{2, 1}));
    EXPECT_EQ(c[4].points.size(), 6u);
    EXPECT_EQ(c[5].rectangle, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(c[6].count, 2);
    EXPECT_EQ(recorder.of(cgm::kStatusSlot).size(), 2u);
    EXPECT_EQ(recorder.of(cgm::kStatusSlot)[1]->count, 40);
}

TEST_F(Drawing, RecorderHandsCallsOn)
{
    Recorder recorder;
    // Every call is recorded and then handed to the raster's table; the clip set between the two
    // lines cuts the second to x 2 and 3, which the first already covered, so the sketch shows
    // just the first line.
    recorder.forward = &table;
    recorder.forwardClient = &raster;
    const cgm::render_struct recording = recorder.table();
    cgm::LINE_ATTRIBUTES line{1, 1, 0, kBlack, {}};
    Put({2, 1, 7, 1});
    recording.polyline(&line, data.get(), &state, 2, &recorder);
    double clip[4] = {0, 0, 4, 10};
    recording.clip(clip, &state.xform, &recorder);
    recording.polyline(&line, data.get(), &state, 2, &recorder);
    EXPECT_EQ(recorder.slots(), (std::vector<int>{cgm::kPolylineSlot, cgm::kClipSlot, cgm::kPolylineSlot}));
    EXPECT_EQ(raster.sketch(0, 0, 9, 3), ".........\n..######.\n.........\n");
}

}  // namespace

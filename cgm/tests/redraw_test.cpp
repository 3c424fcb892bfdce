// Redraw from the display list: which primitives are read again, the order of the callbacks,
// progress after an abort, and windows redrawn as a fresh scan of them draws them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/gpe.h"
#include "cgm/geometry/map.h"
#include "cell_builder.h"
#include "cgm_builder.h"
#include "element_lister.h"
#include "raster.h"
#include "recorder.h"
#include "scan_harness.h"
#include "two_pictures.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::CgmBuilder;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::OnePicture;
using cgm_test::Raster;
using cgm_test::Recorder;
using cgm_test::ScanRun;
using cgm_test::TempDir;

// Scanned with one recorder, redrawn with another.
struct Redrawn : cgm_test::RecordedScan {
    explicit Redrawn(const Bytes& file) : RecordedScan(file)
    {
        scan.render = again.table();
        scan.client = &again;
    }
    Recorder& first = recorder;
    Recorder again;
};

TEST(Redraw, WindowBesideAPrimitiveNeitherReadsNorClipsIt)
{
    Redrawn r(OnePicture(CgmBuilder().add(4, 1, Ints({60, 10, 80, 20}, 16)).add(4, 1, Ints({10, 10, 20, 20}, 16)).bytes()));
    const float left[4] = {0, 0, 50, 50};
    ASSERT_EQ(r.scan.redraw(left), 0);
    const auto lines = r.again.of(cgm::kPolylineSlot);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points[0], 10.0f);
    EXPECT_TRUE(r.again.of(cgm::kClipSlot).empty());
}

TEST(Redraw, SelectionAndBands)
{
    int selection[] = {1};
    for (bool banded : {false, true}) {
        SCOPED_TRACE(banded);
        CgmBuilder file;
        file.beginMetafile();
        if (banded) file.add(6, 1, Int(-100, 16));
        for (int i = 0; i < 3; ++i)
            file.beginPicture().add(2, 6, Ints({0, 0, 99, 99}, 16)).beginBody().add(4, 1, Ints({1, 1, 5, 5}, 16)).endPicture();
        Redrawn r(file.endMetafile().bytes());
        r.scan.selection = selection;
        r.scan.selectionCount = 1;
        const float all[4] = {0, 0, 299, 99};
        ASSERT_EQ(r.scan.redraw(all), 0);
        EXPECT_EQ(r.again.of(cgm::kPolylineSlot).size(), banded ? 3u : 1u);
    }
}

TEST(Redraw, AfterAnAbortStartsOver)
{
    CgmBuilder body;
    for (int i = 0; i < 50; ++i) body.add(4, 1, Ints({i, 0, i, 40}, 16));
    Redrawn r(OnePicture(body.bytes()));
    const float all[4] = {0, 0, 100, 50};
    r.again.stopAt = 40;
    EXPECT_EQ(r.scan.redraw(all), 3);
    const std::size_t drawn = r.again.of(cgm::kPolylineSlot).size();
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 50u);
    Recorder fresh;
    r.scan.render = fresh.table();
    r.scan.client = &fresh;
    ASSERT_EQ(r.scan.redraw(all), 0);
    EXPECT_EQ(fresh.of(cgm::kStatusSlot).front()->count, 20);
    EXPECT_EQ(fresh.of(cgm::kPolylineSlot).size(), 50u);
    EXPECT_EQ(fresh.of(cgm::kPolylineSlot).front()->points[0], 0.0f);
}

// One element built alone.
Bytes Element(int elementClass, int id, const Bytes& params, bool longForm = false)
{
    CgmBuilder b;
    return (longForm ? b.addLong(elementClass, id, params) : b.add(elementClass, id, params)).bytes();
}

// A metafile rewritten in place after the scan: the redraw reads the elements before the first
// one that differs from what the scan recorded at its offset (class, id, length), draws them, and
// ends there with the CHANGED message, whatever lies beyond.
TEST(Redraw, FileChangedSinceTheScanEndsTheRedrawAtTheChange)
{
    constexpr int kKept = 700;  // polylines that stay, past the stream's buffer
    const Bytes line = Element(4, 1, Ints({1, 1, 5, 5}, 16));
    Bytes head = CgmBuilder().beginMetafile().beginPicture().add(2, 6, Ints({0, 0, 100, 50}, 16)).beginBody().bytes();
    for (int i = 0; i < kKept; ++i) head.insert(head.end(), line.begin(), line.end());
    const Bytes tail = Cat({line, line, CgmBuilder().endPicture().endMetafile().bytes()});
    const Bytes longLine = Element(4, 1, Ints(std::vector<long long>(200, 7), 16), true);  // 400 bytes
    const Bytes cellArray = Element(4, 9, cgm_test::CellParams({{0, 0, 2, 2, 2, 0}, 2, 1, 8, 1}, {{1, 2}}, 1));
    // Cell arrays in the long form, of nx x ny cells of colour 1 (60 and 110 bytes of parameters).
    auto cells = [](long long nx, long long ny) {
        const std::vector<std::vector<long long>> rows(ny, std::vector<long long>(nx, 1));
        return cgm_test::CellParams({{0, 0, nx, ny, nx, 0}, nx, ny, 8, 1}, rows, 1);
    };
    const Bytes longCells = CgmBuilder().addLong(4, 9, cells(20, 2)).bytes();
    // What stood at the change, and what the file holds from there on now.
    const struct {
        const char* what;
        Bytes was, is;
        const char* message;
    } cases[] = {
        {"another element", line, Cat({Element(4, 7, Ints({1, 1, 5, 5}, 16)), tail}), "%YQB-E-CHANGED"},
        {"another class", line, Cat({Element(5, 1, Ints({1, 1, 5, 5}, 16)), tail}), "%YQB-E-CHANGED"},
        {"longer", line, Cat({Element(4, 1, Ints({1, 1, 5, 5, 9, 9}, 16)), tail}), "%YQB-E-CHANGED"},
        {"shorter", line, Cat({Element(4, 1, Ints({1, 1}, 16)), tail}), "%YQB-E-CHANGED"},
        // Past its recorded 400 bytes, the million claimed now are refused unread.
        {"longer in the long form", longLine, Cat({Element(4, 1, Bytes(1000000, 0), true), tail}), "%YQB-E-CHANGED"},
        {"a long form now short", longLine, Cat({line, tail}), "%YQB-E-CHANGED"},
        {"a cell array of another size", cellArray,
         Cat({Element(4, 9, cgm_test::CellParams({{0, 0, 2, 2, 2, 0}, 2, 2, 8, 1}, {{1, 2}, {2, 1}}, 1)), tail}),
         "%YQB-E-CHANGED"},
        {"a long cell array of another size", longCells, Cat({CgmBuilder().addLong(4, 9, cells(30, 3)).bytes(), tail}),
         "%YQB-E-CHANGED"},
        // Its first partition as long as before, but another one after it.
        {"a long cell array of more partitions", longCells,
         Cat({CgmBuilder().addLong(4, 9, cells(30, 3), {60, 50}).bytes(), tail}), "%YQB-E-CHANGED"},
        {"cut short", line, Bytes{0x40}, "%YQB-E-FREAD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Redrawn r(Cat({head, c.was, tail}));
        ASSERT_EQ(r.result, 0) << r.scan.message;
        const float all[4] = {0, 0, 100, 50};
        ASSERT_EQ(r.scan.redraw(all), 0);
        EXPECT_EQ(r.again.of(cgm::kPolylineSlot).size(), r.first.of(cgm::kPolylineSlot).size());

        r.again.calls.clear();
        r.dir.write("f.cgm", Cat({head, c.is}));
        EXPECT_EQ(r.scan.redraw(all), 1);
        EXPECT_EQ(std::string(r.scan.message).rfind(c.message, 0), 0u) << r.scan.message;
        EXPECT_EQ(r.again.of(cgm::kPolylineSlot).size(), std::size_t(kKept));
        EXPECT_TRUE(r.again.of(cgm::kCellRowSlot).empty());
    }
}

TEST(Redraw, OrderOfCallsInAScanAndInARedraw)
{
    // A large no-op puts the clip, the drawing mode and the line past 80 per cent of the file.
    const Bytes body = CgmBuilder()
                           .addLong(0, 0, Bytes(60000, 0))
                           .add(3, 5, Ints({0, 0, 50, 50}, 16))
                           .add(6, 1, Ints({-20134, 1}, 16))
                           .add(4, 1, Ints({1, 1, 5, 5}, 16))
                           .bytes();
    Redrawn r(OnePicture(body));
    ASSERT_EQ(r.result, 0);
    using namespace cgm;
    EXPECT_EQ(r.first.slots(), (std::vector<int>{kBackgroundSlot, kStatusSlot, kClipSlot, kDrawingModeSlot, kPolylineSlot, kStatusSlot}));
    const float all[4] = {0, 0, 100, 50};
    ASSERT_EQ(r.scan.redraw(all), 0);
    EXPECT_EQ(r.again.slots(), (std::vector<int>{kBackgroundSlot, kClipSlot, kStatusSlot, kDrawingModeSlot, kPolylineSlot, kStatusSlot}));
    EXPECT_EQ(r.again.calls[2].count, 80);
}

Bytes Fixture(const std::string& name)
{
    return cgm_test::ReadFile(std::string(CGM_TEST_DATA) + "/" + name + ".cgm");
}

// Every pixel of two rasters of one size.
int Differing(const Raster& a, const Raster& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const cgm::COLOR p = a.at(x, y), q = b.at(x, y);
            n += p.red != q.red || p.green != q.green || p.blue != q.blue;
        }
    return n;
}

TEST(Redraw, AWindowRedrawnDrawsWhatAScanOfItDraws)
{
    for (const char* name : {"graph-v1", "graph-v3", "pic-v1", "pic-v3", "long-line", "two-pictures"}) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(name) + (swapped ? " swapped" : ""));
            TempDir dir;
            const Bytes bytes = Fixture(name);
            ASSERT_FALSE(bytes.empty());
            const std::string path = dir.write("f.cgm", swapped ? cgm_test::SwapPairs(bytes) : bytes);
            Raster whole(400, 400), redrawn(400, 400), fresh(400, 400);
            ScanRun scan;
            scan.viewport = {{0, 0, 400, 400}, 400, 400, 1, -1, 1, 0};
            scan.render = whole.table();
            scan.client = &whole;
            ASSERT_EQ(scan.scan(path), 0) << scan.message;
            // The middle of the picture, a quarter of its area.
            const float* e = scan.extent;
            float window[4] = {e[0] + (e[2] - e[0]) / 4, e[1] + (e[3] - e[1]) / 4, e[0] + 3 * (e[2] - e[0]) / 4, e[1] + 3 * (e[3] - e[1]) / 4};
            scan.render = redrawn.table();
            scan.client = &redrawn;
            ASSERT_EQ(scan.redraw(window), 0) << scan.message;
            ScanRun zoomed;
            zoomed.viewport = scan.viewport;
            zoomed.window = window;
            zoomed.render = fresh.table();
            zoomed.client = &fresh;
            ASSERT_EQ(zoomed.scan(path), 0);
            EXPECT_EQ(Differing(redrawn, fresh), 0);
            EXPECT_NE(redrawn.sketch(0, 0, 400, 400).find('#'), std::string::npos);  // something drawn
        }
    }
}

// A cell array is drawn again as the scan read it, its counts, run counts and corners at the
// precisions then in force, however the elements after it set them.
TEST(Redraw, ACellArrayKeepsThePrecisionsItWasReadWith)
{
    for (long long ny : {1, 3}) {  // streamed again from its header, or from its rows' positions
        SCOPED_TRACE(ny);
        const std::vector<std::vector<long long>> rows(ny, {2, 2, 2, 3});
        const Bytes body = CgmBuilder()
                               .add(4, 9, cgm_test::CellParams({{0, 0, 100, 50, 100, 0}, 4, ny, 8, 0}, rows, 1))
                               .add(3, 1, Int(32, 16))  // VDC INTEGER PRECISION
                               .add(1, 4, Int(32, 16))  // INTEGER PRECISION
                               .bytes();
        TempDir dir;
        const std::string path = dir.write("f.cgm", OnePicture(body));
        Raster scanned(100, 50), redrawn(100, 50);
        ScanRun scan;
        scan.viewport = {{0, 0, 100, 50}, 100, 50, 1, -1, 1, 0};
        scan.render = scanned.table();
        scan.client = &scanned;
        ASSERT_EQ(scan.scan(path), 0) << scan.message;
        const cgm::COLOR red = scanned.at(60, 25), green = scanned.at(90, 25);
        EXPECT_EQ((std::vector<int>{red.red, red.green, red.blue}), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ((std::vector<int>{green.red, green.green, green.blue}), (std::vector<int>{0, 255, 0}));

        scan.render = redrawn.table();
        scan.client = &redrawn;
        ASSERT_EQ(scan.redraw(scan.extent), 0) << scan.message;
        EXPECT_EQ(Differing(scanned, redrawn), 0);
    }
}

// Of two pictures of other extents and backgrounds, the one selected is shown: the scan leaves
// its extent with the caller and its mapping in the state, and a redraw at the same size paints
// its background and maps it as the scan did, however the other picture, read later or earlier,
// is made.
TEST(Redraw, ThePictureShownKeepsItsExtentAndBackground)
{
    TempDir dir;
    const std::string path = dir.write("two.cgm", cgm_test::TwoPicturesOfOtherExtents());
    const struct {
        int picture;
        std::vector<float> extent;
        cgm::COLOR background;
        int centreY;  // of the disc, on a 200 x 200 device
    } cases[] = {{0, {0, 0, 1000, 1000}, {255, 255, 0}, 100}, {1, {0, 0, 4000, 2000}, {0, 255, 255}, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        int selection[] = {c.picture};
        Raster scanned(200, 200), redrawn(200, 200);
        ScanRun scan;
        scan.viewport = {{0, 0, 200, 200}, 200, 200, 1, -1, 1, 0};
        scan.selection = selection;
        scan.selectionCount = 1;
        scan.render = scanned.table();
        scan.client = &scanned;
        ASSERT_EQ(scan.scan(path), 0) << scan.message;
        EXPECT_EQ(std::vector<float>(scan.extent, scan.extent + 4), c.extent);
        float centre[2] = {c.extent[2] / 2, c.extent[3] / 2};
        cgm::xForm(centre, centre, 1, &scan.state.xform);
        EXPECT_EQ(centre[0], 100.0f);
        EXPECT_EQ(centre[1], float(c.centreY));

        scan.render = redrawn.table();
        scan.client = &redrawn;
        ASSERT_EQ(scan.redraw(scan.extent), 0) << scan.message;
        EXPECT_EQ(Differing(scanned, redrawn), 0);
        const cgm::COLOR disc = redrawn.at(100, c.centreY), corner = redrawn.at(1, 198);
        EXPECT_EQ((std::vector<int>{disc.red, disc.green, disc.blue}), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ((std::vector<int>{corner.red, corner.green, corner.blue}),
                  (std::vector<int>{c.background.red, c.background.green, c.background.blue}));
    }
}

}  // namespace

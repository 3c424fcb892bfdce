// What the primitives' callbacks find in DATA: point lists (long ones in pieces, the polygon
// forms cut to the areas), arc values in VDC extents of every orientation, the band shift.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/gpe.h"
#include "cgm/primitives/records.h"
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

using Recorded = cgm_test::RecordedScan;

// Copies the floats from index from to the end, so the caller sees only what the decoder appended
// after the raw parameters; from must not exceed v.size(), and from equal to the size gives an
// empty vector.
std::vector<float> Tail(const std::vector<float>& v, std::size_t from) { return {v.begin() + static_cast<std::ptrdiff_t>(from), v.end()}; }

TEST(Decoding, PolygonSetAndRectangle)
{
    // Each vertex is three values: x = i, y = 2i and an edge flag i % 4, so the ten flags come
    // back as {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}.
    std::vector<long long> vertices;
    for (int i = 0; i < 10; ++i) vertices.insert(vertices.end(), {i, 2 * i, i % 4});
    Bytes set;
    // Each value goes in as a 16-bit integer, so 30 values make the 60 bytes checked next.
    for (long long v : vertices) set = Cat({set, Int(v, 16)});
    ASSERT_EQ(set.size(), 60u);
    // Class 4 id 8 carries the polygon set and class 4 id 11 the rectangle; of the rectangle's six
    // integers only the first four come back, as two points.
    Recorded r(OnePicture(CgmBuilder().add(4, 8, set).add(4, 11, Ints({1, 2, 3, 4, 5, 6}, 16)).bytes()));
    const auto sets = r.recorder.of(cgm::kPolygonSetSlot);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->count, 10);
    EXPECT_EQ(sets[0]->flags, (std::vector<std::int32_t>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
    // points holds only x,y pairs with the flags split off, so vertex 9 sits at indexes 18 and 19
    // as (9, 18).
    EXPECT_EQ(sets[0]->points[18], 9.0f);
    EXPECT_EQ(sets[0]->points[19], 18.0f);
    const auto rectangles = r.recorder.of(cgm::kRectangleSlot);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0]->count, 2);
    EXPECT_EQ(rectangles[0]->points, (std::vector<float>{1, 2, 3, 4}));
}

struct ArcCase {
    const char* name;
    // extent is the VDC extent given to OnePicture, so the same values can be decoded under
    // reversed axes.
    std::vector<long long> extent;
    int id;
    std::vector<long long> values;
    std::vector<float> expected;  // the values the decoder adds, from P[6] (3-point) or P[7] (centre)
};

TEST(Decoding, ArcValues)
{
    // For "centre, upright" the start vector (1, 0) and end vector (0, 1) give angles 0 and 90;
    // reversing y flips the end to -90, and reversing x turns the start to 180.
    const std::vector<ArcCase> cases = {
        {"3-point, upright", {-10, -10, 10, 10}, 13, {1, 0, 0, 1, -1, 0}, {0, 0, 1, 0, 180}},
        {"3-point, x reversed", {10, -10, -10, 10}, 13, {1, 0, 0, 1, -1, 0}, {0, 0, 1, 180, -180}},
        {"3-point, clockwise", {-10, -10, 10, 10}, 13, {-1, 0, 0, 1, 1, 0}, {0, 0, 1, 180, -180}},
        {"3-point, collinear", {-10, -10, 10, 10}, 13, {0, 0, 1, 1, 2, 2}, {0, 0, 0}},
        {"3-point close, one slot later", {-10, -10, 10, 10}, 14, {1, 0, 0, 1, -1, 0, 1}, {1, 0, 0, 1, 0, 180}},
        {"centre, upright", {-10, -10, 10, 10}, 15, {0, 0, 1, 0, 0, 1, 5}, {0, 90}},
        {"centre, y reversed", {-10, 10, 10, -10}, 15, {0, 0, 1, 0, 0, 1, 5}, {0, -90}},
        {"centre, x reversed", {10, -10, -10, 10}, 15, {0, 0, 1, 0, 0, 1, 5}, {180, -90}},
        {"centre, both reversed", {10, 10, -10, -10}, 15, {0, 0, 1, 0, 0, 1, 5}, {180, 90}},
        {"centre, y reversed, neither angle 0", {-10, 10, 10, -10}, 15, {0, 0, 1, 1, -1, 1, 5}, {315, -90}},
        {"centre close", {-10, -10, 10, 10}, 16, {0, 0, 1, 0, 0, 1, 5, 0}, {0, 0, 90}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool centre = c.id >= 15;
        Recorded r(OnePicture(CgmBuilder().add(4, c.id, Ints(c.values, 16)).bytes(), c.extent));
        ASSERT_EQ(r.scan.gpeCount, 1);
        // The recorder slot is the element id minus 2, so id 13 is looked up in slot 11.
        const auto calls = r.recorder.of(c.id - 2);
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<float> got = Tail(calls[0]->points, centre ? 7 : 6);
        // ASSERT_GE lets the decoder append more than the listed values; only the listed ones are
        // compared, for example three for the collinear case.
        ASSERT_GE(got.size(), c.expected.size());
        // Angles come from float arithmetic, so each value is compared within 1e-4 rather than
        // exactly.
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4) << i;
    }
}

TEST(Decoding, BandShiftOnPointsAndCentresOnly)
{
    CgmBuilder file;
    file.beginMetafile().add(6, 1, Int(-100, 16));
    for (int i = 0; i < 4; ++i) {
        // Every picture has the VDC extent 0, 0, 999, 999, but primitives go only into the fourth
        // picture (i == 3).
        file.beginPicture().add(2, 6, Ints({0, 0, 999, 999}, 16)).beginBody();
        if (i == 3)
            file.add(4, 1, Ints({1, 2, 3, 4}, 16)).add(4, 12, Ints({10, 20, 5}, 16)).add(4, 15, Ints({10, 20, 1, 0, 0, 1, 5}, 16))
                .add(4, 13, Ints({1, 0, 0, 1, -1, 0}, 16));
        file.endPicture();
    }
    Recorded r(file.endMetafile().bytes());
    ASSERT_EQ(r.result, 0) << r.scan.message;
    // x values come back raised by 3000 while y is unchanged: (1, 2) becomes (3001, 2).
    EXPECT_EQ(r.recorder.of(cgm::kPolylineSlot).at(0)->points, (std::vector<float>{3001, 2, 3003, 4}));
    // The circle (10, 20) with radius 5 has only its centre shifted; the radius stays 5.
    EXPECT_EQ(r.recorder.of(cgm::kCircleSlot).at(0)->points, (std::vector<float>{3010, 20, 5}));
    const std::vector<float> centre = r.recorder.of(cgm::kArcCentreSlot).at(0)->points;
    // The centre arc shifts only its centre (10 to 3010); the two vectors and the radius stay as
    // written.
    EXPECT_EQ(std::vector<float>(centre.begin(), centre.begin() + 7), (std::vector<float>{3010, 20, 1, 0, 0, 1, 5}));
    const std::vector<float> arc = r.recorder.of(cgm::kArc3PointSlot).at(0)->points;
    // The three points of the 3-point arc are shifted, and so is the centre the decoder derives,
    // (3000, 0) with radius 1.
    EXPECT_EQ(std::vector<float>(arc.begin(), arc.begin() + 9), (std::vector<float>{3001, 0, 3000, 1, 2999, 0, 3000, 0, 1}));
}

// A point list of n points at 16-bit VDC: x = i mod 1000, y = i / 1000.
Bytes LongList(int id, int n, std::vector<float>* points)
{
    Bytes params;
    // Each point takes four bytes, two 16-bit values.
    params.reserve(4 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int x = i % 1000, y = i / 1000;
        for (int v : {x, y}) {
            // Each value is written high byte first, then the low byte.
            params.push_back(static_cast<std::uint8_t>(v >> 8));
            params.push_back(static_cast<std::uint8_t>(v));
        }
        // points may be null when the caller needs no expected list.
        if (points) points->insert(points->end(), {static_cast<float>(x), static_cast<float>(y)});
    }
    // addLong builds the element for parameter lists of this size.
    return CgmBuilder().addLong(4, id, params).bytes();
}

std::vector<int> Counts(const std::vector<const cgm_test::RecordedCall*>& calls)
{
    std::vector<int> counts;
    // The counts follow the order of the calls, so the order of the pieces is checked too.
    for (const auto* call : calls) counts.push_back(call->count);
    return counts;
}

TEST(Decoding, LongPointListsInPieces)
{
    std::vector<float> points;
    // Ids 1, 2 and 3 are a polyline, a disjoint polyline and a polymarker; the extent 1000 by 200
    // holds x up to 999 and y up to 199.
    const Bytes file = OnePicture(Cat({LongList(1, 200000, &points), LongList(2, 200000, nullptr), LongList(3, 130000, nullptr)}),
                                  {0, 0, 1000, 200});
    Recorded r(file);
    ASSERT_EQ(r.result, 0) << r.scan.message;
    const auto lines = r.recorder.of(cgm::kPolylineSlot);
    // The polyline's 200000 points come in two pieces: 128000 and 72001. The second repeats the
    // last point of the first, so 128000 + 72001 - 1 = 200000.
    ASSERT_EQ(Counts(lines), (std::vector<int>{128000, 72001}));
    // The pieces share their joining point and together hold every point.
    std::vector<float> joined = lines[0]->points;
    // The first two floats of the second piece are the repeated joining point and are skipped.
    joined.insert(joined.end(), lines[1]->points.begin() + 2, lines[1]->points.end());
    EXPECT_EQ(joined, points);
    // Disjoint polyline pieces share no point, since each pair of points is a separate segment:
    // 128000 + 72000 = 200000.
    EXPECT_EQ(Counts(r.recorder.of(cgm::kDisjointPolylineSlot)), (std::vector<int>{128000, 72000}));
    // The 130000 markers split into 128000 and 2000.
    EXPECT_EQ(Counts(r.recorder.of(cgm::kPolymarkerSlot)), (std::vector<int>{128000, 2000}));
    const float half = static_cast<const cgm::LINE_ATTRIBUTES*>(r.scan.gpes[0].record)->width / 2;
    // The box spans points 0..999 by 0..199, grown on every side by half the line width.
    EXPECT_EQ(std::vector<float>(r.scan.gpes[0].box, r.scan.gpes[0].box + 4), (std::vector<float>{-half, -half, 999 + half, 199 + half}));

    // A redraw delivers the same pieces.
    Recorder again;
    // Redraw replays the stored display list through a fresh recorder, so the pieces must be cut
    // the same way again.
    r.scan.render = again.table();
    r.scan.client = &again;
    const float all[4] = {0, 0, 1000, 200};
    ASSERT_EQ(r.scan.redraw(all), 0) << r.scan.message;
    const auto redrawn = again.of(cgm::kPolylineSlot);
    ASSERT_EQ(Counts(redrawn), (std::vector<int>{128000, 72001}));
    EXPECT_EQ(redrawn[1]->points, lines[1]->points);
}

TEST(Decoding, PolygonFormsCutToTheAreas)
{
    Bytes set;
    // There are 70000 vertices of x, y and edge flag 1, each value as two big-endian bytes.
    for (int i = 0; i < 70000; ++i)
        for (int v : {i % 100, i / 1000, 1}) set.insert(set.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    Recorded r(OnePicture(Cat({CgmBuilder().addLong(4, 8, set).bytes(), LongList(7, 130000, nullptr)}), {0, 0, 1000, 200}));
    ASSERT_EQ(r.result, 0);
    // The polygon forms are cut rather than split: one call each, at 65536 points for the set and
    // 128000 for the polygon, with a warning for each in the scan output.
    EXPECT_EQ(Counts(r.recorder.of(cgm::kPolygonSetSlot)), (std::vector<int>{65536}));
    EXPECT_EQ(Counts(r.recorder.of(cgm::kPolygonSlot)), (std::vector<int>{128000}));
    EXPECT_EQ(r.scan.out, "%YQB-W-POINTS, Polygon Set of 70000 points cut to 65536.\n"
                          "%YQB-W-POINTS, Polygon of 130000 points cut to 128000.\n");
}

}  // namespace

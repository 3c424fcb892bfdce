// Bounding boxes of the primitives from the decoded values in DATA, with their widening.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/bounds.h"
#include "cgm/display/clipping.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"

namespace {

// Each test writes decoded values into the point area and reads the four box values as x min, y
// min, x max, y max. With these attributes a line widens the box by 1 on each side and a marker by
// 1.5.
class Bounds : public testing::Test {
protected:
    // Writes the values into the point area.
    void Put(std::vector<float> values) { std::copy(values.begin(), values.end(), data->points()); }
    std::vector<float> Box() const { return {box, box + 4}; }

    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    float box[4] = {};
    cgm::LINE_ATTRIBUTES line{2, 1, 0, {}, {}};
    cgm::MARKER_ATTRIBUTES marker{3, {}, 1};
};

// Only interior style, edge visibility and edge width are set; every other field is zeroed.
cgm::SHAPE_ATTRIBUTES Shape(int interiorStyle, int edgeVisibility, float edgeWidth)
{
    cgm::SHAPE_ATTRIBUTES s{};
    s.interiorStyle = static_cast<std::uint8_t>(interiorStyle);
    s.edgeVisibility = static_cast<std::uint8_t>(edgeVisibility);
    s.edgeWidth = edgeWidth;
    return s;
}

TEST_F(Bounds, PointLists)
{
    Put({0, 0, 10, 5});
    // The points (0, 0) and (10, 5) widened by 1 give -1, -1 to 11, 6.
    cgm::PolylineBoundingBox(2, data.get(), box, &line);
    EXPECT_EQ(Box(), (std::vector<float>{-1, -1, 11, 6}));
    cgm::DisjointPolylineBoundingBox(2, data.get(), box, &line);
    EXPECT_EQ(Box(), (std::vector<float>{-1, -1, 11, 6}));
    Put({4, 9, -2, 1, 3, 7});
    // The x values 4, -2 and 3 and the y values 9, 1 and 7 span -2 to 4 by 1 to 9; widening by 1.5
    // gives the expected box.
    cgm::PolyMarkerBoundingBox(3, &marker, data.get(), box);
    EXPECT_EQ(Box(), (std::vector<float>{-3.5f, -0.5f, 5.5f, 10.5f}));

    // Shapes: filled with the edge off, the points alone; hollow or edged, half the edge width.
    const struct {
        int style, edge;
        std::vector<float> box;
    } shapes[] = {{1, 0, {-2, 1, 4, 9}}, {3, 0, {-2, 1, 4, 9}}, {0, 0, {-4, -1, 6, 11}}, {1, 1, {-4, -1, 6, 11}}};
    for (const auto& s : shapes) {
        const cgm::SHAPE_ATTRIBUTES shape = Shape(s.style, s.edge, 4);
        cgm::PolygonBoundingBox(3, data.get(), box, &shape);
        EXPECT_EQ(Box(), s.box) << s.style << " " << s.edge;
        cgm::PolygonSetBoundingBox(3, data.get(), box, &shape);
        EXPECT_EQ(Box(), s.box) << s.style << " " << s.edge;
    }
    const cgm::SHAPE_ATTRIBUTES hollow = Shape(0, 0, 2);
    Put({5, 5, 1, 2});
    // The corners (5, 5) and (1, 2) span 1 to 5 by 2 to 5, and half of the edge width of 2 widens
    // that to 0, 1, 6, 6.
    cgm::RectangleBoundingBox(2, data.get(), box, &hollow);
    EXPECT_EQ(Box(), (std::vector<float>{0, 1, 6, 6}));
}

// With no points the box is NaN on all sides, and both the intersection test and clipping treat it
// as outside even a window of plus or minus 1e30.
TEST_F(Bounds, PointListWithoutPointsIsNeverVisible)
{
    cgm::PolylineBoundingBox(0, data.get(), box, &line);
    for (float v : box) EXPECT_TRUE(std::isnan(v));
    const float everything[4] = {-1e30f, -1e30f, 1e30f, 1e30f};
    EXPECT_EQ(cgm::CheckIntersect(everything, box, nullptr), 0);
    EXPECT_EQ(cgm::ProcessClipping(everything, nullptr, box, nullptr, nullptr, nullptr, nullptr), 0);
}

// The circle about (10, 20) with radius 5 spans 5 to 15 by 15 to 25. An edge of width 4 adds 2 and
// a line adds 1, and each arc form yields the box of its whole circle.
TEST_F(Bounds, CirclesAndArcsAreWholeCircles)
{
    const cgm::SHAPE_ATTRIBUTES solid = Shape(1, 0, 4), edged = Shape(1, 1, 4);
    Put({10, 20, 5});
    cgm::CircleBoundingBox(data.get(), box, &solid);
    EXPECT_EQ(Box(), (std::vector<float>{5, 15, 15, 25}));
    cgm::CircleBoundingBox(data.get(), box, &edged);
    EXPECT_EQ(Box(), (std::vector<float>{3, 13, 17, 27}));

    // A quarter arc through (15, 20), (13, 24), (10, 25): its box is the whole circle.
    Put({15, 20, 13, 24, 10, 25, 10, 20, 5, 0, 90});
    cgm::ArcBoundingBox(data.get(), box, &line);
    EXPECT_EQ(Box(), (std::vector<float>{4, 14, 16, 26}));
    Put({15, 20, 13, 24, 10, 25, 0, 10, 20, 5, 0, 90});
    cgm::ArcCloseBoundingBox(data.get(), box, &solid);
    EXPECT_EQ(Box(), (std::vector<float>{5, 15, 15, 25}));
    Put({10, 20, 1, 0, 0, 1, 5, 0, 90});
    cgm::ArcCenterBoundingBox(data.get(), box, &line);
    EXPECT_EQ(Box(), (std::vector<float>{4, 14, 16, 26}));
    Put({10, 20, 1, 0, 0, 1, 5, 1, 0, 90});
    cgm::ArcCenterCloseBoundingBox(data.get(), box, &edged);
    EXPECT_EQ(Box(), (std::vector<float>{3, 13, 17, 27}));
}

// The ellipse about (10, 20) has conjugate diameter ends at (110, 20) and (10, 70), giving
// half-axes of 100 and 50. The arcs running from (1, 0) to (0, 1) cover only the first quadrant,
// and no call alters the values it reads.
TEST_F(Bounds, EllipsesLeaveTheirValues)
{
    const cgm::SHAPE_ATTRIBUTES solid = Shape(1, 0, 0);
    const std::vector<float> values = {10, 20, 110, 20, 10, 70, 1, 0, 0, 1, 0};
    auto expect = [&](std::vector<float> expected) {
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], expected[k], 1e-4) << k;
        EXPECT_EQ(std::vector<float>(data->points(), data->points() + 11), values);
    };
    Put(values);
    cgm::EllipseBoundingBox(data.get(), box, &solid);
    expect({-90, -30, 110, 70});
    cgm::EllipseArcBoundingBox(data.get(), box, &line);
    expect({9, 19, 111, 71});
    cgm::EllipseArcCloseBoundingBox(data.get(), box, &solid);  // a pie of the first quadrant
    expect({10, 20, 110, 70});
}

}  // namespace

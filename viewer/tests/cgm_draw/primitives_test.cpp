// Primitives of byte-built metafiles drawn through the wrapper, against pixels worked out by hand
// (metafiles.h: VDC (x, y) lands on pixel (x, 1000 - y)).
#include <array>
#include <set>
#include <vector>

#include "draw_fixture.h"
#include "viewer/cgm_draw/polygon_region.h"
#include "metafiles.h"

namespace cgm_draw_test {
namespace {

using cgm_test::Cat;

constexpr QRgb kWhite = 0xffffff, kBlack = 0x000000, kRed = 0xff0000, kBlue = 0x0000ff;

class Primitives : public DrawTest {
protected:
    QImage drawn(const Bytes& body, const Bytes& descriptor = {})
    {
        const Drawing d = draw(write("f.cgm", Picture(body, descriptor)), 1000, 1000, true);
        EXPECT_TRUE(d.ok) << d.message;
        EXPECT_TRUE(d.same) << "the two painters differ";
        return d.image;
    }
};

TEST_F(Primitives, LinesLandOnTheirRowsWithTheirWidths)
{
    // Width 0 gives one pixel; width 10 ten rows around row 750.
    for (const auto& [width, top, rows] : std::vector<std::array<int, 3>>{{0, 750, 1}, {10, 745, 10}}) {
        const QImage image = drawn(Cat({El(5, 3, Points({width})), El(5, 4, Rgb(0, 0, 0)),
                                        El(4, 1, Points({100, 250, 900, 250}))}));
        EXPECT_EQ(Extent(image, kBlack, image.rect()), QRect(100, top, 801 - (width ? 1 : 0), rows)) << width;
    }
}

TEST_F(Primitives, DashStylesLeaveGapsEachOfItsOwn)
{
    std::set<std::vector<bool>> patterns;
    for (int type = 1; type <= 5; ++type) {
        const QImage image = drawn(Cat({El(5, 2, Enum(type)), El(5, 4, Rgb(0, 0, 0)),
                                        El(4, 1, Points({100, 250, 900, 250}))}));
        std::vector<bool> row;
        for (int x = 100; x <= 900; ++x) row.push_back(At(image, x, 750) == kBlack);
        const auto on = std::count(row.begin(), row.end(), true);
        if (type == 1)
            EXPECT_EQ(on, 801);
        else
            EXPECT_TRUE(on > 100 && on < 750) << type << ": " << on;
        EXPECT_EQ(CountColor(image, kBlack, QRect(0, 0, 1000, 750)), 0) << type;
        patterns.insert(row);
    }
    EXPECT_EQ(patterns.size(), 5u);
}

// A solid RECTANGLE and a hollow one cover the same pixels: (100, 800) to (299, 899); a CIRCLE
// of radius 50 spans 100 pixels filled and outlined.
TEST_F(Primitives, OutlinesKeepTheExtentOfTheirFills)
{
    for (int style : {1, 0}) {
        const QImage image = drawn(Cat({El(5, 22, Enum(style)), El(5, 23, Rgb(255, 0, 0)),
                                        El(4, 11, Points({100, 100, 300, 200})), El(4, 12, Points({500, 500, 50}))}));
        SCOPED_TRACE(style);
        EXPECT_EQ(Extent(image, kRed, QRect(0, 700, 400, 300)), QRect(100, 800, 200, 100));
        EXPECT_EQ(Extent(image, kRed, QRect(400, 400, 200, 200)), QRect(450, 450, 100, 100));
        EXPECT_EQ(At(image, 200, 850), style ? kRed : kWhite);
    }
}

// Type 4 of size 10 draws hollow 10 x 10 circles centred on the points, even after a fill.
TEST_F(Primitives, CircleMarkersAreHollowTenByTen)
{
    const Bytes fill = Cat({El(5, 22, Enum(1)), El(5, 23, Rgb(255, 0, 0)), El(4, 11, Points({0, 0, 50, 50}))});
    const Bytes marks = Cat({El(5, 7, Points({10})), El(5, 8, Rgb(0, 0, 255))});
    const QImage image = drawn(Cat({fill, marks, El(5, 6, Enum(4)), El(4, 3, Points({200, 500, 600, 500}))}));
    EXPECT_EQ(Extent(image, kBlue, QRect(150, 450, 100, 100)), QRect(195, 495, 10, 10));
    EXPECT_EQ(Extent(image, kBlue, QRect(550, 450, 100, 100)), QRect(595, 495, 10, 10));
    EXPECT_EQ(At(image, 200, 500), kWhite);
}

Bytes Set(std::initializer_list<std::array<int, 3>> points)
{
    std::vector<long long> v;
    for (const auto& p : points) v.insert(v.end(), {p[0], p[1], p[2]});
    return El(4, 8, cgm_test::Ints(v, 16));
}

TEST_F(Primitives, PolygonSetsFillByExclusiveOrAndCloseEachPolygon)
{
    const Bytes solid = Cat({El(5, 22, Enum(1)), El(5, 23, Rgb(255, 0, 0))});
    // Two nested squares: a ring.
    QImage image = drawn(Cat({solid, Set({{100, 100, 1}, {500, 100, 1}, {500, 500, 1}, {100, 500, 3},
                                          {200, 200, 1}, {400, 200, 1}, {400, 400, 1}, {200, 400, 3}})}));
    EXPECT_EQ(At(image, 150, 850), kRed);
    EXPECT_EQ(At(image, 300, 700), kWhite);
    EXPECT_EQ(At(image, 450, 550), kRed);

    // A last flag of 1 closes there: the triangle is filled.
    image = drawn(Cat({solid, Set({{100, 100, 1}, {500, 100, 1}, {300, 500, 1}})}));
    EXPECT_EQ(At(image, 300, 800), kRed);

    // Two triangles closing with flags 2 and 3, edges visible in blue: the second closes back to
    // its own first point (700, 100), not to the set's first point.
    image = drawn(Cat({El(5, 22, Enum(4)), El(5, 30, Enum(1)), El(5, 29, Rgb(0, 0, 255)),
                       Set({{100, 100, 1}, {300, 100, 1}, {200, 300, 2}, {700, 100, 1}, {900, 100, 1},
                            {800, 300, 3}})}));
    EXPECT_EQ(At(image, 750, 800), kBlue);   // on (800, 300) - (700, 100)
    EXPECT_EQ(At(image, 500, 800), kWhite);  // (800, 300) - (100, 100) would cross here
    EXPECT_EQ(At(image, 150, 800), kWhite);  // the first triangle's closing edge is invisible
}

// A polygon set reaching hundreds of thousands of pixels past the device (VDC 0..100 on 1000
// pixels: a VDC unit is ten) still fills what it covers of it, its hole left open (Qt gives no
// region of a polygon that tall).
TEST_F(Primitives, PolygonSetsFarPastTheDeviceFillWhatTheyCover)
{
    const Bytes solid = Cat({El(5, 22, Enum(1)), El(5, 23, Rgb(255, 0, 0))});
    const Bytes body = Cat({solid, Set({{-20000, -20000, 1}, {20000, -20000, 1}, {20000, 20000, 1}, {0, 25000, 1}, {-20000, 20000, 3},
                                        {30, 30, 1}, {70, 30, 1}, {70, 70, 1}, {30, 70, 3}})});
    const Drawing d = draw(write("far.cgm", Picture(body, {}, {0, 0, 100, 100})), 1000, 1000, true);
    ASSERT_TRUE(d.ok) << d.message;
    EXPECT_TRUE(d.same) << "the two painters differ";
    EXPECT_EQ(At(d.image, 0, 0), kRed);
    EXPECT_EQ(At(d.image, 999, 999), kRed);
    EXPECT_EQ(At(d.image, 250, 500), kRed);
    EXPECT_EQ(At(d.image, 500, 500), kWhite);
    EXPECT_EQ(At(d.image, 301, 301), kWhite);
    EXPECT_EQ(At(d.image, 298, 500), kRed);
}

// A polygon of rows Qt makes a region of keeps Qt's own, however far past the device it reaches.
TEST(PolygonRegions, QtsOwnWhereQtMakesOne)
{
    const QRect device(0, 0, 300, 200);
    for (const QPolygon& ring : {QPolygon({{-3000, -2000}, {2900, 150}, {150, 2500}}),
                                 QPolygon({{-9000, 10}, {8000, 190}, {299, -6000}, {-7, 6000}}),
                                 QPolygon({{-7, -5000}, {307, 199}, {3, 7000}, {123, 17}})}) {
        EXPECT_EQ(viewer::PolygonRegion(ring, device).intersected(device),
                  QRegion(ring, Qt::OddEvenFill).intersected(device));
    }
}

// The six hatch bitmaps, rows top first, the leftmost pixel the top bit.
constexpr std::array<std::array<unsigned, 16>, 6> kHatchRows = {{
    {0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0},
    {0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111,
     0x1111, 0x1111},
    {0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, 0x8080, 0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020,
     0x4040, 0x8080},
    {0x8080, 0x4040, 0x2020, 0x1010, 0x0808, 0x0404, 0x0202, 0x0101, 0x8080, 0x4040, 0x2020, 0x1010, 0x0808, 0x0404,
     0x0202, 0x0101},
    {0xFFFF, 0x1111, 0x1111, 0x1111, 0xFFFF, 0x1111, 0x1111, 0x1111, 0xFFFF, 0x1111, 0x1111, 0x1111, 0xFFFF, 0x1111,
     0x1111, 0x1111},
    {0x8181, 0x4242, 0x2424, 0x1818, 0x1818, 0x2424, 0x4242, 0x8181, 0x8181, 0x4242, 0x2424, 0x1818, 0x1818, 0x2424,
     0x4242, 0x8181},
}};

// A hatched RECTANGLE over pixels (0, 0) to (63, 63): set bits in the fill colour, clear bits in
// the picture's background colour; indexes 0 and 7 give the horizontal hatch.
TEST_F(Primitives, HatchesRepeatTheirBitsOverTheBackground)
{
    const Bytes background = El(2, 7, Rgb(0, 255, 0));
    for (int index = 0; index <= 7; ++index) {
        SCOPED_TRACE(index);
        const QImage image = drawn(Cat({El(5, 22, Enum(3)), El(5, 23, Rgb(255, 0, 0)), El(5, 24, Enum(index)),
                                        El(4, 11, Points({0, 1000, 64, 936}))}),
                                   background);
        const auto& rows = kHatchRows[index >= 1 && index <= 6 ? index - 1 : 0];
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool set = rows[y % 16] >> (15 - x % 16) & 1;
                wrong += At(image, x, y) != (set ? kRed : 0x00ff00);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(At(image, 64, 64), 0x00ff00u);
    }
}

}  // namespace
}  // namespace cgm_draw_test

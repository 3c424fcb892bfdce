// The stroke text engine's layout: scale from the cap line, the four paths with kerning,
// spacing and expansion, normal and explicit alignment, the fit box, the box and end position
// of scan_box, strings of any length, the empty string and the space. Expected values are
// worked out by hand from the test font (text_test_support.h).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_test_support.h"

namespace {

using text_test::Box;
using text_test::Draw;
using text_test::Drawn;
using text_test::FontSpec;
using text_test::Glyph;
using text_test::LetterA;
using text_test::Measure;
using text_test::Text;

void ExpectCorners(const Box& box, const std::vector<std::array<double, 2>>& expected)
{
    ASSERT_EQ(box.status, 0) << box.message;
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(box.corners[k][0], expected[k][0], 1e-9) << "corner " << k;
        EXPECT_NEAR(box.corners[k][1], expected[k][1], 1e-9) << "corner " << k;
    }
}

class Layout : public text_test::TextFonts {
protected:
    void SetUp() override
    {
        TextFonts::SetUp();
        FontSpec spec;
        spec.glyphs = {LetterA()};
        Install(100, spec);
    }
};

// The height maps to the cap line (a cap line of 0 to the top line), the expansion widens
// along the base only, and fonts 3726-3729 divide it by 1.1.
TEST_F(Layout, HeightMapsToTheCapLine)
{
    struct Case {
        int font;
        int top, cap;
        double expansion;
        float x, y;  // where the line from font units (0, 0) to (1000, 2000) ends
    };
    // cap 21 at height 10.5 scales by 0.5; cap 0 takes the top line 42: 0.25.
    const Case cases[] = {{101, 30, 21, 1, 500, 1000}, {102, 42, 0, 1, 250, 500}, {101, 30, 21, 2, 1000, 1000},
                          {101, 30, 21, 0, 500, 1000}, {3727, 30, 21, 2.2, 1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        FontSpec spec;
        spec.top = c.top;
        spec.cap = c.cap;
        spec.glyphs = {LetterA()};
        Install(c.font, spec);
        Text t{"A", c.font, 10.5};
        t.position = {100, 200};
        t.expansion = c.expansion;
        const Drawn drawn = Draw(t);
        ASSERT_EQ(drawn.status, 0) << drawn.message;
        ASSERT_EQ(drawn.figures.size(), 1u);
        EXPECT_EQ(drawn.figures[0].points, (std::vector<float>{100, 200, 100 + c.x, 200 + c.y}));
    }
}

// Each path with normal alignment: "AA" at height 20 (f 0.01, advance 10, top 30, cap 20, half
// 10, bottom -10) measured at the origin.
TEST_F(Layout, NormalAlignmentOfEachPath)
{
    struct Case {
        int path;
        std::array<int, 2> resolved;
        std::vector<std::array<double, 2>> corners;
        std::array<double, 2> end;
    };
    const Case cases[] = {
        // Right: left and base.
        {0, {1, 4}, {{0, -10}, {0, 30}, {20, 30}, {20, -10}}, {20, 0}},
        // Left: right-aligned on the origin; the right extent is the first character's first
        // width part (6), the second character starts 10 left of the first.
        {1, {3, 4}, {{-16, -10}, {-16, 30}, {0, 30}, {0, -10}}, {-16, 0}},
        // Up: centred, characters 40 apart (top - bottom), the top line above the last.
        {2, {2, 4}, {{-5, -10}, {-5, 70}, {5, 70}, {5, -10}}, {-5, 40}},
        // Down: centred and hung from the top line.
        {3, {2, 1}, {{-5, -80}, {-5, 0}, {5, 0}, {5, -80}}, {-5, -70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Text t{"AA"};
        t.alignment = {0, 0};
        t.path = c.path;
        const Box box = Measure(t);
        ExpectCorners(box, c.corners);
        EXPECT_EQ(box.alignment, c.resolved);
        EXPECT_NEAR(box.end[0], c.end[0], 1e-9);
        EXPECT_NEAR(box.end[1], c.end[1], 1e-9);
        EXPECT_EQ(Draw(t).alignment, c.resolved);
    }
}

// Every explicit alignment of scan_box on "AA" (left 0, right 20, top 30, cap 20, half 10,
// base 0, bottom -10): the box and the end point move by the shift; codes out of range become
// left and base, silently.
TEST_F(Layout, AlignmentShifts)
{
    struct Case {
        std::array<int, 2> alignment;
        double dx, dy;
        std::array<int, 2> resolved;
    };
    const Case cases[] = {
        {{1, 1}, 0, 30, {1, 1}}, {{2, 2}, 10, 20, {2, 2}}, {{3, 3}, 20, 10, {3, 3}},
        {{4, 4}, 5, 0, {4, 4}},  // continuous: 0.25 of the right extent
        {{1, 5}, 0, -10, {1, 5}}, {{1, 6}, 0, 15, {1, 6}},  // continuous: 0.5 of the top
        {{1, 7}, 0, 10, {1, 7}},  // between base and cap
        {{9, -3}, 0, 0, {1, 4}}, {{-1, 8}, 0, 0, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment[0] << ", " << c.alignment[1]);
        Text t{"AA"};
        t.alignment = c.alignment;
        t.continuousH = 0.25;
        t.continuousV = 0.5;
        testing::internal::CaptureStdout();
        const Box box = Measure(t);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ExpectCorners(box, {{-c.dx, -10 - c.dy}, {-c.dx, 30 - c.dy}, {20 - c.dx, 30 - c.dy}, {20 - c.dx, -10 - c.dy}});
        EXPECT_NEAR(box.end[0], 20 - c.dx, 1e-9);
        EXPECT_NEAR(box.end[1], -c.dy, 1e-9);
        EXPECT_EQ(box.alignment, c.resolved);
    }
}

// place_string reports codes out of range on standard output and draws from left and base,
// leaving the caller's codes as they were.
TEST_F(Layout, PlaceStringReportsInvalidAlignment)
{
    Text t{"A"};
    t.alignment = {9, 12};
    testing::internal::CaptureStdout();
    const Drawn drawn = Draw(t);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "place_string: invalid horizontal origin type\n"
              "              origin type set to 'left'.\n"
              "place_string: invalid vertical origin type\n"
              "              origin type set to 'base'.\n");
    ASSERT_EQ(drawn.figures.size(), 1u);
    EXPECT_EQ(drawn.figures[0].points, (std::vector<float>{0, 0, 10, 20}));
    EXPECT_EQ(drawn.alignment, (std::array<int, 2>{9, 12}));
}

// Kerning (x 162.63 font units), spacing and expansion on paths 0 and 1: 'A' (advance 1000,
// right profile 2 3 4 5) and 'B' (advance 1500, left profile -1 0 0 0, right profile 1 1 1 1)
// at f 0.01, spacing 0.5, expansion 2: a step of 0.03 a font unit.
TEST_F(Layout, KerningSpacingAndExpansion)
{
    FontSpec spec;
    Glyph a = LetterA();
    a.rightKerning = {2, 3, 4, 5};
    Glyph b{'B', {1500, 0, 0}, {{0, 0, 0, -2}, {0, 2000, 1, -2}}, {-1, 0, 0, 0}, {1, 1, 1, 1}};
    spec.glyphs = {a, b};
    Install(101, spec);
    Text t{"AB", 101};
    t.spacing = 0.5;
    t.expansion = 2;
    // A then B kern by min(2 - 1, 3, 4, 5) = 1; B, last, by its own right profile: 1.
    const double first = (1000 - 162.63) * 0.03, second = (1500 - 162.63) * 0.03;
    Box box = Measure(t);
    ExpectCorners(box, {{0, -10}, {0, 30}, {first + second, 30}, {first + second, -10}});
    EXPECT_NEAR(box.end[0], first + second, 1e-9);
    const Drawn drawn = Draw(t);
    ASSERT_EQ(drawn.figures.size(), 2u);
    EXPECT_FLOAT_EQ(drawn.figures[1].points[0], float(first));

    // Leftwards, right-aligned: B goes left of A by its own advance, kerned by B's right and A's
    // left profile (1); the right extent is A's first width part alone (600 x 0.01).
    t.path = 1;
    t.alignment = {3, 4};
    box = Measure(t);
    ExpectCorners(box, {{-6 - second, -10}, {-6 - second, 30}, {0, 30}, {0, -10}});
    EXPECT_NEAR(box.end[0], -6 - second, 1e-9);
}

// Strings longer than the 299 characters a fixed layout would hold lay out whole.
TEST_F(Layout, StringsOfAnyLength)
{
    for (const std::size_t n : {std::size_t(299), std::size_t(2000), std::size_t(32767)}) {
        SCOPED_TRACE(n);
        const Text t{std::string(n, 'A')};
        const Box box = Measure(t);
        ASSERT_EQ(box.status, 0);
        EXPECT_NEAR(box.end[0], 10.0 * double(n), 1e-6);
        EXPECT_NEAR(box.corners[2][0], 10.0 * double(n), 1e-6);
        const Drawn drawn = Draw(t);
        ASSERT_EQ(drawn.figures.size(), n);
        EXPECT_NEAR(drawn.figures.back().points[0], 10.0 * double(n - 1), 1e-3);
    }
}

// No characters: every corner and the end point are the position on every path, and nothing is
// drawn.
TEST_F(Layout, EmptyString)
{
    for (int path = 0; path < 4; ++path) {
        SCOPED_TRACE(path);
        Text t{""};
        t.position = {7, 9};
        t.path = path;
        t.alignment = {0, 0};
        const Box box = Measure(t);
        ExpectCorners(box, {{7, 9}, {7, 9}, {7, 9}, {7, 9}});
        EXPECT_EQ(box.end, (std::array<double, 2>{7, 9}));
        const Drawn drawn = Draw(t);
        EXPECT_EQ(drawn.status, 0);
        EXPECT_TRUE(drawn.figures.empty());
    }
}

// A space without strokes advances by the period's width; one with strokes keeps its own.
TEST_F(Layout, SpaceTakesThePeriodsWidth)
{
    FontSpec spec;
    spec.glyphs = {LetterA(), {'.', {300, 100, 100}, {{0, 0, 0, -2}, {0, 100, 1, -2}}}, {' ', {900, 0, 0}, {}}};
    Install(101, spec);
    spec.glyphs[2] = {' ', {900, 0, 0}, {{0, 0, 0, -2}, {0, 100, 1, -2}}};
    Install(102, spec);
    EXPECT_NEAR(Measure(Text{" ", 101}).end[0], 5, 1e-9);
    EXPECT_NEAR(Measure(Text{" ", 102}).end[0], 9, 1e-9);
    const Drawn drawn = Draw(Text{"A A", 101});
    ASSERT_EQ(drawn.figures.size(), 2u);
    EXPECT_FLOAT_EQ(drawn.figures[1].points[0], 15);
}

// A fit box larger than the text leaves it alone unless the fit mode flag is set; a smaller one
// shrinks the base and up vectors. "AA" is 20 wide and 20 from base to cap.
TEST_F(Layout, FitBox)
{
    struct Case {
        std::array<double, 2> fit;
        int flag;
        double sx, sy;
    };
    const Case cases[] = {{{40, 40}, 0, 1, 1}, {{10, 5}, 0, 0.5, 0.25}, {{40, 10}, 0, 1, 0.5},
                          {{40, 30}, 1, 2, 1.5}, {{10, 5}, 1, 0.5, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fit[0] << " x " << c.fit[1] << " flag " << c.flag);
        cgm::setNistFlag(c.flag);
        Text t{"AA"};
        t.fit = c.fit;
        const Box box = Measure(t);
        const Drawn drawn = Draw(t);
        cgm::setNistFlag(0);
        EXPECT_EQ(box.fitScale[0], c.sx);
        EXPECT_EQ(box.fitScale[1], c.sy);
        ExpectCorners(box, {{0, -10 * c.sy}, {0, 30 * c.sy}, {20 * c.sx, 30 * c.sy}, {20 * c.sx, -10 * c.sy}});
        ASSERT_EQ(drawn.figures.size(), 2u);
        EXPECT_EQ(drawn.figures[1].points,
                  (std::vector<float>{float(10 * c.sx), 0, float(20 * c.sx), float(20 * c.sy)}));
    }
    // A text without width or height is never divided by, whatever the flag.
    FontSpec spec;
    spec.glyphs = {{'Z', {0, 0, 0}, {}}};
    Install(101, spec);
    cgm::setNistFlag(1);
    Text t{"Z", 101};
    t.fit = {10, 10};
    t.height = 0;
    const Box box = Measure(t);
    cgm::setNistFlag(0);
    EXPECT_EQ(box.fitScale[0], 1);
    EXPECT_EQ(box.fitScale[1], 1);
    // Without a fit box the scales are not written.
    EXPECT_EQ(Measure(Text{"AA"}).fitScale[0], -1);
}

// A turned text: base (0, 1), up (-1, 0), left and base aligned at (100, 50). The box's first two
// corners lie on the up direction's line through the position (left is 0), and the end point on
// the base line through it.
TEST_F(Layout, CornersOfATurnedText)
{
    Text t{"AA"};
    t.position = {100, 50};
    t.base = {0, 3};
    t.up = {-0.5, 0};
    const Box box = Measure(t);
    ExpectCorners(box, {{110, 50}, {70, 50}, {70, 70}, {110, 70}});
    EXPECT_NEAR(box.end[0], 100, 1e-9);
    EXPECT_NEAR(box.end[1], 70, 1e-9);
}

// A base or up vector of no length collapses the text along it: every corner and point stays
// finite (a NaN would reach the renderer's conversion to device pixels).
TEST_F(Layout, VectorOfNoLength)
{
    struct Case {
        std::array<double, 2> base, up;
        std::vector<std::array<double, 2>> corners;
        std::vector<float> second;  // the second 'A', from (0, 0) to (1000, 2000) in font units
    };
    const Case cases[] = {
        {{0, 0}, {0, 1}, {{100, 40}, {100, 80}, {100, 80}, {100, 40}}, {100, 50, 100, 70}},
        {{1, 0}, {0, 0}, {{100, 50}, {100, 50}, {120, 50}, {120, 50}}, {110, 50, 120, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base[0] << " " << c.up[1]);
        Text t{"AA"};
        t.position = {100, 50};
        t.base = c.base;
        t.up = c.up;
        const Box box = Measure(t);
        ExpectCorners(box, c.corners);
        const Drawn drawn = Draw(t);
        ASSERT_EQ(drawn.figures.size(), 2u);
        EXPECT_EQ(drawn.figures[1].points, c.second);
    }
}

}  // namespace

// Stroking: arcs stepped by their device radius, quadratic curves, which callback each figure
// goes to in either mode, the shipped fonts' centre lines, and "HELLO" drawn by the test
// renderer into the box scan_box gives.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "raster.h"
#include "stroke_text.h"
#include "text_test_support.h"

namespace {

using text_test::Draw;
using text_test::Drawn;
using text_test::FontSpec;
using text_test::Glyph;
using text_test::Measure;
using text_test::StrokeRecord;
using text_test::Text;

class Strokes : public text_test::TextFonts {
protected:
    // One glyph 'C' in a font whose cap line is the height: font units are VDC units.
    Drawn DrawGlyph(const std::vector<StrokeRecord>& strokes, int mode = 0, cgm::CGM* cgm = nullptr)
    {
        FontSpec spec;
        spec.glyphs = {{'C', {1000, 0, 0}, strokes}};
        Install(++font_, spec);
        return Draw(Text{"C", font_, 2000}, mode, cgm);
    }
    int font_ = 100;
};

// An arc from (r, 0) around the origin: below a device radius of 24 a step is half a turn, so
// an arc under half a turn is one segment; from 24 on the step is 2 acos(1 - 48 / R). The
// intermediate points are cut to whole font units.
TEST_F(Strokes, ArcsFollowTheirDeviceRadius)
{
    struct Case {
        const char* what;
        int r;
        StrokeRecord arc;
        double scale;  // VDC to device; 0: no metafile state
        std::vector<float> points;
    };
    const Case cases[] = {
        {"quarter turn, R 10", 10, {0, 10, 1, 1}, 0, {10, 0, 0, 10}},
        {"three quarters, R 23.88", 12, {0, -12, 1, 1}, 1.99, {12, 0, -8, 8, 0, -12}},
        {"three quarters, R 24", 12, {0, -12, 1, 1}, 2, {12, 0, 0, -12}},
        {"three quarters clockwise, R 23.88", 12, {0, 12, 1, -1}, 1.99, {12, 0, -8, -8, 0, 12}},
        // R 1300: a step of 2 acos(1 - 48 / 1300) = 0.5445 over pi + atan(12 / 5) = 4.3176 gives 8
        // steps of 0.5397, 7 points between the ends.
        {"to (-5, -12), R 1300", 13, {-5, -12, 1, 1}, 100,
         {13, 0, 11, 6, 6, 11, 0, 12, -7, 10, -11, 5, -12, -1, -10, -7, -5, -12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cgm::CGM state{};
        state.xform.xScale = c.scale;
        const Drawn drawn = DrawGlyph({{c.r, 0, 0, -2}, c.arc}, 0, c.scale ? &state : nullptr);
        ASSERT_EQ(drawn.figures.size(), 1u);
        EXPECT_EQ(drawn.figures[0].slot, cgm::kStrokeFigureSlot);
        EXPECT_EQ(drawn.figures[0].points, c.points);
    }
}

// A quadratic curve: ten points at t = 0.1, 0.2, ... (the tenth just short of 1), then the end
// point.
TEST_F(Strokes, QuadraticCurveHasTenPoints)
{
    StrokeRecord curve{100, 0, 1, 4, {50, 100}};
    const Drawn drawn = DrawGlyph({{0, 0, 0, -2}, curve});
    ASSERT_EQ(drawn.figures.size(), 1u);
    const std::vector<float>& p = drawn.figures[0].points;
    ASSERT_EQ(p.size(), 2u * 12);
    for (int k = 1; k <= 10; ++k) {
        const double t = k / 10.0;  // x = 100 t, y = 200 t (1 - t)
        EXPECT_NEAR(p[2 * k], 100 * t, 1e-4) << k;
        EXPECT_NEAR(p[2 * k + 1], 200 * t * (1 - t), 1e-4) << k;
    }
    EXPECT_EQ(p[22], 100);
    EXPECT_EQ(p[23], 0);
}

// A character of two filled figures and a centre line. Mode 0 hands each filled figure to the
// polygon callback; another mode collects them into one polygon set with their counts, after the
// line. A move delivers the figure before it through the callback its own kind selects.
TEST_F(Strokes, FiguresGoToTheirCallbacks)
{
    const std::vector<StrokeRecord> strokes = {
        {0, 0, 0, 0},        {1000, 0, 1, 0},  {1000, 1000, 1, 0}, {0, 1000, 1, 0},  // square
        {2000, 0, 0, 0},     {3000, 0, 1, 0},  {2000, 1000, 1, 0},                   // triangle
        {0, 2000, 0, 0},     {500, 2500, 1, -2},                                     // centre line
    };
    const std::vector<float> square = {0, 0, 1000, 0, 1000, 1000, 0, 1000};
    const std::vector<float> triangle = {2000, 0, 3000, 0, 2000, 1000};
    const std::vector<float> line = {0, 2000, 500, 2500};

    Drawn drawn = DrawGlyph(strokes, 0);
    ASSERT_EQ(drawn.figures.size(), 3u);
    EXPECT_EQ(drawn.figures[0].slot, cgm::kStrokeFigureSlot);
    EXPECT_EQ(drawn.figures[0].points, square);
    EXPECT_EQ(drawn.figures[1].slot, cgm::kStrokeFigureSlot);
    EXPECT_EQ(drawn.figures[1].points, triangle);
    EXPECT_EQ(drawn.figures[2].slot, cgm::kStrokeLineSlot);
    EXPECT_EQ(drawn.figures[2].points, line);

    drawn = DrawGlyph(strokes, 1);
    ASSERT_EQ(drawn.figures.size(), 2u);
    EXPECT_EQ(drawn.figures[0].slot, cgm::kStrokeLineSlot);
    EXPECT_EQ(drawn.figures[0].points, line);
    EXPECT_EQ(drawn.figures[1].slot, cgm::kStrokeFigureSetSlot);
    std::vector<float> both = square;
    both.insert(both.end(), triangle.begin(), triangle.end());
    EXPECT_EQ(drawn.figures[1].points, both);
    EXPECT_EQ(drawn.figures[1].counts, (std::vector<int>{4, 3, 0}));
}

// The shipped fonts are centre lines: in either mode every printable character's strokes come
// through the line callback alone.
TEST(ShippedStrokes, OnlyLines)
{
    cgm::set_fontlib((std::string(YDN_FONT_DIR) + "/").c_str());
    std::string printable;
    for (char c = 32; c < 127; ++c) printable += c;
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(YDN_FONT_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("yfont", 0) != 0) continue;
        ++fonts;
        Text t{printable, std::stoi(name.substr(5))};
        for (int mode : {0, 1}) {
            SCOPED_TRACE(name + " mode " + std::to_string(mode));
            const Drawn drawn = Draw(t, mode);
            ASSERT_EQ(drawn.status, 0) << drawn.message;
            EXPECT_GT(drawn.figures.size(), printable.size());
            for (const text_test::Figure& f : drawn.figures) ASSERT_EQ(f.slot, cgm::kStrokeLineSlot);
        }
    }
    EXPECT_GE(fonts, 3);
    cgm::set_fontlib("");
}

// "HELLO" in the simplex Roman face at a height of 42 (0.02 a font unit, 2 pixels a unit of the
// glyph data), drawn through the text slot by the test renderer on a device where a VDC unit
// is a pixel and y grows upwards. The capitals run from the base line to exactly 42 above it;
// the ink begins H's left bearing (4 units) inside the box scan_box gives and ends O's right
// bearing (3 units) inside it, the box 97 units wide (H 22, E 19, L 17, L 17, O 22).
TEST(ShippedStrokes, HelloFillsItsBox)
{
    cgm::set_fontlib((std::string(YDN_FONT_DIR) + "/").c_str());
    constexpr int kWidth = 220, kHeight = 100;
    cgm::CGM state{};
    const cgm::VIEWPORT viewport{{0, 0, kWidth, kHeight}, kWidth, kHeight, 1, -1, 0, 0};
    const float vdc[4] = {0, 0, kWidth, kHeight};
    cgm::GetMap(vdc, &state.xform, &viewport);
    cgm_test::Raster raster(kWidth, kHeight);
    raster.textEngine = cgm_test::StrokeText;
    cgm::render_struct table = raster.table();

    cgm::TEXT_ATTRIBUTES text{};
    text.height = 42;
    text.horizontalAlignment = 1;
    text.verticalAlignment = 4;
    text.expansion = 1;
    text.base[0] = 1;
    text.up[1] = 1;
    text.color = {0, 0, 0};
    text.font = 15021;
    auto data = std::make_unique<cgm::DATA>();
    std::strcpy(data->text, "HELLO");
    const float position[4] = {10, 20, 0, 0};  // the position, then no fit box
    std::copy(position, position + 4, data->points());
    table.text(&text, data.get(), &state, &table, &raster);

    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (raster.at(x, y).red == 255) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(top, kHeight - (20 + 42));
    EXPECT_EQ(bottom, kHeight - 20);
    EXPECT_EQ(left, 10 + 2 * 4);
    EXPECT_EQ(right, 10 + 2 * (97 - 3));

    Text t{"HELLO", 15021, 42};
    t.position = {10, 20};
    const text_test::Box box = Measure(t);
    ASSERT_EQ(box.status, 0) << box.message;
    EXPECT_NEAR(box.corners[0][0], 10, 1e-9);
    EXPECT_NEAR(box.corners[2][0], 10 + 2 * 97, 1e-9);
    EXPECT_LE(box.corners[0][1], 20);  // the bottom line, below the base line
    EXPECT_GE(box.corners[2][1], 20 + 42);
    EXPECT_NEAR(box.end[0], 10 + 2 * 97, 1e-9);
    EXPECT_NEAR(box.end[1], 20, 1e-9);
    cgm::set_fontlib("");
}

}  // namespace

// Text primitives with the shipped stroke fonts: measured boxes, restricted text fitted to its
// box, restricted and appended text drawn as one group, fast text, and texts redrawn.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/gpe.h"
#include "cgm/display/text_bounds.h"
#include "cgm/fonts/fontdata.h"
#include "cgm/primitives/records.h"
#include "cgm/text/text.h"
#include "cgm_builder.h"
#include "element_lister.h"
#include "raster.h"
#include "recorder.h"
#include "scan_harness.h"
#include "shipped_fonts.h"
#include "stroke_text.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::CgmBuilder;
using cgm_test::Fixed32;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::OnePicture;
using cgm_test::Recorder;
using cgm_test::ScanRun;
using cgm_test::Str;
using cgm_test::TempDir;

// Scans with the shipped fonts.
class Text : public testing::Test {
protected:
    // Every test depends on the shipped fonts loading, so a failed load stops the test here with
    // its message, before any scan.
    void SetUp() override { ASSERT_EQ(shipped.result(), 0) << shipped.message(); }

    // Scans with a recording table and the fonts; the scan stays open.
    int Scan(ScanRun& scan, Recorder& recorder, const Bytes& file)
    {
        // The recorder is both the render table and the client, so every callback lands in
        // `recorder.calls`. Each call writes the file under the same name, replacing the one
        // before. The scan's status comes back, 0 on success.
        scan.render = recorder.table();
        scan.client = &recorder;
        scan.fonts = &fonts;
        return scan.scan(dir.write("t.cgm", file));
    }

    // Width and height of a string laid out upright with a record.
    std::pair<double, double> Size(const cgm::TEXT_ATTRIBUTES& t, const std::string& text)
    {
        // The record supplies alignment, height, spacing, expansion, path and continuous values,
        // but base and up are fixed upright and there is no fit box. The result therefore measures
        // the string as the record sizes it, in any orientation. `unused` receives the two fit
        // scales.
        int alignment[2] = {t.horizontalAlignment, t.verticalAlignment};
        double position[2] = {0, 0}, corners[4][2], unused[2];
        const double base[2] = {1, 0}, up[2] = {0, 1}, fit[2] = {0, 0};
        char message[cgm::kMessageSize];
        EXPECT_EQ(cgm::scan_box(text.c_str(), t.font, t.height, alignment, position, t.spacing, t.expansion, base, up, t.path, fit,
                                t.continuousHorizontal, t.continuousVertical, corners, &unused[0], &unused[1], message),
                  0);
        // Upright, corners 0 and 3 differ only along the base and corners 0 and 1 only along the
        // up, so these differences are the width and the height.
        return {corners[3][0] - corners[0][0], corners[1][1] - corners[0][1]};
    }

    // `shipped` must stay declared before `fonts`, because the reference is bound to
    // `shipped.data` in member order.
    cgm_test::ShippedFonts shipped;
    cgm::FONT_DATA& fonts = shipped.data;
    TempDir dir;
};

// Text element (class 4, id 4): x, y and a final flag of 1 at precision 16, then the string.
Bytes TextElement(long long x, long long y, const std::string& s) { return CgmBuilder().add(4, 4, Cat({Ints({x, y, 1}, 16), Str(s)})).bytes(); }

// Restricted text (class 4, id 5): box width and height, position, final flag, then the string.
Bytes Restricted(long long w, long long h, long long x, long long y, bool final, const std::string& s)
{
    return CgmBuilder().add(4, 5, Cat({Ints({w, h, x, y, final}, 16), Str(s)})).bytes();
}

// Append text (class 4, id 6): final flag, then the string.
Bytes Append(bool final, const std::string& s) { return CgmBuilder().add(4, 6, Cat({Int(final, 16), Str(s)})).bytes(); }

TEST_F(Text, GroupDrawnAtItsFinalPieceFittedToTheBox)
{
    // Character height 10, then a 200 by 20 restricted box at (10, 10) holding "AB", an unfinished
    // "CD", a polyline, and a final "EF". Only the final piece closes the group.
    const Bytes body = Cat({CgmBuilder().add(5, 15, Int(10, 16)).bytes(), Restricted(200, 20, 10, 10, false, "AB"), Append(false, "CD"),
                            CgmBuilder().add(4, 1, Ints({0, 0, 5, 5}, 16)).bytes(), Append(true, "EF")});
    ScanRun scan;
    Recorder recorder;
    ASSERT_EQ(Scan(scan, recorder, OnePicture(body, {0, 0, 1000, 500})), 0) << scan.message;
    ASSERT_EQ(scan.gpeCount, 4);
    std::vector<int> drawn;
    for (const auto& call : recorder.calls)
        if (call.slot == cgm::kTextSlot || call.slot == cgm::kPolylineSlot) drawn.push_back(call.slot);
    // The polyline is drawn first: the three pieces wait for the final one, then go out together.
    EXPECT_EQ(drawn, (std::vector<int>{cgm::kPolylineSlot, cgm::kTextSlot, cgm::kTextSlot, cgm::kTextSlot}));
    const auto texts = recorder.of(cgm::kTextSlot);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text + texts[1]->text + texts[2]->text, "ABCDEF");
    EXPECT_EQ(texts[0]->points[0], 10.0f);
    EXPECT_EQ(texts[0]->points[1], 10.0f);
    // Each piece from the end of the one before, the widths together filling the box.
    double width = 0;
    auto data = std::make_unique<cgm::DATA>();
    // Each piece's end point, from its own record and position, must be where the next piece
    // starts. The last piece only adds its width, hence the break at 2.
    for (int i = 0; i < 3; ++i) {
        const cgm::TEXT_ATTRIBUTES& t = texts[i]->textRecord();
        EXPECT_FLOAT_EQ(t.height, 20.0f);  // the tallest fills the height
        width += Size(t, texts[i]->text).first;
        if (i == 2) break;
        std::copy(texts[i]->points.begin(), texts[i]->points.begin() + 2, data->points());
        std::snprintf(data->text, cgm::DATA::kTextSize, "%s", texts[i]->text.c_str());
        float end[2], box[4];
        char message[cgm::kMessageSize];
        ASSERT_EQ(cgm::TextBoundingBox(&t, data.get(), end, box, message), 0);
        EXPECT_NEAR(texts[i + 1]->points[0], end[0], 1e-3);
        EXPECT_NEAR(texts[i + 1]->points[1], end[1], 1e-3);
    }
    // The pieces together span the box's 200 width, within rounding of the measured sizes.
    EXPECT_NEAR(width, 200.0, 0.5);
    // The group's totals before scaling: widths at height 10, the tallest height.
    EXPECT_NE(scan.out.find(" 10.000000\n"), std::string::npos) << scan.out;
    // The records drawn are the ones the GPEs hold, for the redraw.
    EXPECT_EQ(texts[2]->recordAddress, scan.gpes[3].record);
}

// The texts a scan and then a redraw of the whole picture deliver: string, position, height and
// expansion.
struct Stroked {
    std::string text;
    float x, y, height, expansion;
    // The defaulted comparison tests every field exactly, so a redraw must reproduce the scanned
    // floats bit for bit.
    bool operator==(const Stroked&) const = default;
};

// Only text-slot calls are collected, in the order they were made.
std::vector<Stroked> TextsOf(const Recorder& recorder)
{
    std::vector<Stroked> texts;
    for (const auto* c : recorder.of(cgm::kTextSlot))
        texts.push_back({c->text, c->points[0], c->points[1], c->textRecord().height, c->textRecord().expansion});
    return texts;
}

// Each case scans one picture, then redraws its whole VDC extent. The redraw must deliver the same
// texts, with the same positions and sizes, as the scan.
TEST_F(Text, GroupsRedrawnAsScannedUnfinishedOnesNever)
{
    const Bytes height = CgmBuilder().add(5, 15, Int(10, 16)).bytes();
    struct Case {
        const char* name;
        Bytes body;
        int texts;
        bool scaled;
    };
    const std::vector<Case> cases = {
        {"fitted", Cat({height, Restricted(300, 40, 10, 10, false, "AB"), Append(true, "CD")}), 2, true},
        // A box side of 0 fits nothing: the pieces keep their sizes.
        {"side 0", Cat({height, Restricted(0, 40, 10, 10, false, "AB"), Append(true, "CD")}), 2, false},
        {"flat", Cat({height, Restricted(300, 0, 10, 10, false, "AB"), Append(true, "CD")}), 2, false},
        // Never finished: recorded, never drawn.
        {"unfinished", Cat({height, Restricted(300, 40, 10, 10, false, "AB"), Append(false, "CD")}), 0, false},
        // A second group replaces the pending one.
        {"restarted", Cat({height, Restricted(300, 40, 10, 10, false, "AB"), Restricted(300, 40, 10, 100, false, "XY"),
                           Append(true, "CD")}),
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRun scan;
        Recorder recorder;
        ASSERT_EQ(Scan(scan, recorder, OnePicture(c.body, {0, 0, 1000, 500})), 0) << scan.message;
        const std::vector<Stroked> scanned = TextsOf(recorder);
        ASSERT_EQ(static_cast<int>(scanned.size()), c.texts);
        for (const Stroked& s : scanned) {
            // A fitted group changes both height and expansion away from 10 and 1. An unfitted one
            // keeps both.
            EXPECT_EQ(s.height != 10.0f, c.scaled) << s.text;
            EXPECT_EQ(s.expansion != 1.0f, c.scaled) << s.text;
        }
        if (c.texts) {
            EXPECT_EQ(scanned.back().text, "CD");
        }
        // Cleared so that `TextsOf` below sees only the redraw's calls.
        recorder.calls.clear();
        float whole[4] = {0, 0, 1000, 500};
        // The window equals the extent given to `OnePicture`, so the whole picture is redrawn.
        ASSERT_EQ(scan.redraw(whole), 0) << scan.message;
        EXPECT_EQ(TextsOf(recorder), scanned);
    }
}

TEST_F(Text, LongStringsCutShortElementsSkipped)
{
    // One text of 40000 characters, then text, restricted and append elements each shorter than
    // their fixed parameters, then a valid text.
    const Bytes body = Cat({TextElement(10, 10, std::string(40000, 'W')),
                            CgmBuilder().add(4, 4, Ints({10, 10}, 16)).bytes(),  // no flag, no string
                            CgmBuilder().add(4, 5, Ints({100, 20, 10}, 16)).bytes(),
                            CgmBuilder().add(4, 6, Bytes{}).bytes(), TextElement(10, 50, "ok")});
    ScanRun scan;
    Recorder recorder;
    ASSERT_EQ(Scan(scan, recorder, OnePicture(body, {0, 0, 30000, 500})), 0) << scan.message;
    const auto texts = recorder.of(cgm::kTextSlot);
    ASSERT_EQ(texts.size(), 2u);
    // The overlong string is kept, cut to 32767 characters.
    EXPECT_EQ(texts[0]->text, std::string(32767, 'W'));
    EXPECT_EQ(texts[1]->text, "ok");
    // Only the two texts drawn make GPEs. The short elements are reported and leave none.
    EXPECT_EQ(scan.gpeCount, 2);
    EXPECT_NE(scan.out.find("String of 40000 characters cut to 32767."), std::string::npos) << scan.out;
    // The expected minimums are 3×2+1, 5×2+1 and 1×2+1: two bytes per integer parameter plus one
    // for the string.
    EXPECT_NE(scan.out.find("Element of 4 bytes is shorter than its 7 parameter bytes"), std::string::npos) << scan.out;
    EXPECT_NE(scan.out.find("Element of 6 bytes is shorter than its 11 parameter bytes"), std::string::npos) << scan.out;
    EXPECT_NE(scan.out.find("Element of 0 bytes is shorter than its 3 parameter bytes"), std::string::npos) << scan.out;
}

TEST_F(Text, RestrictedTextShrinksToItsBoxNeverGrows)
{
    // At height 10, "AB" restricted to a box 1000 wide, 5 wide and 0 wide. Each box is 50 high and
    // each element is final.
    const Bytes body = Cat({CgmBuilder().add(5, 15, Int(10, 16)).bytes(), Restricted(1000, 50, 10, 10, true, "AB"),
                            Restricted(5, 50, 10, 100, true, "AB"), Restricted(0, 50, 10, 200, true, "AB")});
    ScanRun scan;
    Recorder recorder;
    ASSERT_EQ(Scan(scan, recorder, OnePicture(body, {0, 0, 1000, 500})), 0) << scan.message;
    const auto texts = recorder.of(cgm::kTextSlot);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->textRecord().height, 10.0f);
    EXPECT_EQ(texts[0]->textRecord().expansion, 1.0f);
    EXPECT_EQ(texts[1]->textRecord().height, 10.0f);
    // Only the expansion shrinks, until the string is 5 wide. The height stays 10 even though the
    // box is 50 high.
    EXPECT_LT(texts[1]->textRecord().expansion, 1.0f);
    EXPECT_NEAR(Size(texts[1]->textRecord(), "AB").first, 5.0, 0.01);
    EXPECT_NEAR(scan.gpes[1].box[2] - scan.gpes[1].box[0], 5.0, 0.01);
    EXPECT_EQ(texts[2]->textRecord().expansion, 1.0f);  // a side of 0 fits nothing
    // The first and third texts, whose attributes came out equal, point to the same record.
    EXPECT_EQ(scan.gpes[0].record, scan.gpes[2].record);
}

// A picture of real VDC (fixed point) 0-100 on the 1000-pixel device: 10 pixels a VDC unit.
Bytes RealPicture(const Bytes& body)
{
    // Element (1, 3) with 1 selects real VDC. Element (2, 6) gives the extent as four fixed-point
    // values with zero fractions.
    return CgmBuilder().beginMetafile().add(1, 3, Int(1, 16)).beginPicture()
        .add(2, 6, Cat({Fixed32(0, 0), Fixed32(0, 0), Fixed32(100, 0), Fixed32(100, 0)})).beginBody().raw(body)
        .endPicture().endMetafile().bytes();
}

TEST_F(Text, FastTextByDeviceHeight)
{
    // The character height that makes the box of "AB" 0.2 VDC (2 pixels) high.
    cgm::TEXT_ATTRIBUTES upright{};
    upright.height = 10;
    upright.expansion = 1;
    upright.base[0] = upright.up[1] = 1;
    upright.font = cgm::kDefaultFont;
    const double boxHeight = Size(upright, "AB").second;
    // Box height scales with character height, so this height makes the box 0.2 VDC. For example,
    // a box 14 high at height 10 gives 10 × 0.2 / 14 = 0.143.
    const double height = 10 * 0.2 / boxHeight;
    // Splits `v` into its whole part and a rounded 16-bit fraction. For example, 0.1 gives (0,
    // 6554), since 0.1 × 65536 + 0.5 = 6554.1.
    const auto fixed = [](double v) { return Fixed32(static_cast<int>(std::floor(v)), static_cast<unsigned>((v - std::floor(v)) * 65536 + 0.5)); };
    const Bytes text = CgmBuilder().add(4, 4, Cat({fixed(50), fixed(50), Int(1, 16), Str("AB")})).bytes();
    const Bytes tall = CgmBuilder().add(5, 15, fixed(height)).raw(text).bytes();
    // `tilted` draws "AB" twice: once upright, then after an orientation element with up (0.1, 1)
    // and base (1, 0).
    const Bytes tilted = Cat({tall, CgmBuilder().add(5, 16, Cat({fixed(0.1), fixed(1), fixed(1), fixed(0)})).raw(text).bytes()});
    struct Case {
        int threshold;
        bool fastSlot;
        Bytes body;
        std::vector<int> slots;
    };
    // At 2 pixels high the text becomes a line at threshold 2, but not at 1 or -1. Tilted text is
    // never a line, and a null `fastText` callback sends the text to the text slot.
    const std::vector<Case> cases = {
        {2, true, tall, {cgm::kFastTextSlot}},
        {1, true, tall, {cgm::kTextSlot}},
        {-1, true, tall, {cgm::kTextSlot}},
        {1000, true, tilted, {cgm::kFastTextSlot, cgm::kTextSlot}},
        {1000, false, tall, {cgm::kTextSlot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        ScanRun scan;
        scan.viewport.fastText = c.threshold;
        Recorder recorder;
        scan.render = recorder.table();
        if (!c.fastSlot) scan.render.fastText = nullptr;
        scan.client = &recorder;
        scan.fonts = &fonts;
        ASSERT_EQ(scan.scan(dir.write("t.cgm", RealPicture(c.body))), 0) << scan.message;
        std::vector<int> slots;
        for (int slot : recorder.slots())
            if (slot == cgm::kTextSlot || slot == cgm::kFastTextSlot) slots.push_back(slot);
        EXPECT_EQ(slots, c.slots);
        // The line runs along the box's vertical middle, from its left edge. Its width is the box
        // height, 0.2.
        if (c.slots[0] == cgm::kFastTextSlot) {
            const auto* line = recorder.of(cgm::kFastTextSlot)[0];
            EXPECT_EQ(line->count, 2);
            EXPECT_NEAR(line->line().width, 0.2, 1e-3);
            EXPECT_EQ(line->line().type, 1);
            EXPECT_FLOAT_EQ(line->points[1], (scan.gpes[0].box[1] + scan.gpes[0].box[3]) / 2);
            EXPECT_EQ(line->points[1], line->points[3]);
            EXPECT_EQ(line->points[0], scan.gpes[0].box[0]);
        }
    }
}

TEST_F(Text, FontIndexOutsideTheListDrawsTheFallbackFont)
{
    ScanRun scan;
    Recorder recorder;
    // Element (5, 10) selects text font index 300, which is outside the font list.
    ASSERT_EQ(Scan(scan, recorder, OnePicture(Cat({CgmBuilder().add(5, 10, Int(300, 16)).bytes(), TextElement(10, 10, "A")}))), 0);
    ASSERT_EQ(recorder.of(cgm::kTextSlot).size(), 1u);
    EXPECT_EQ(recorder.of(cgm::kTextSlot)[0]->textRecord().font, 15021);
}

Bytes Fixture(const std::string& name)
{
    // Reads a stored metafile from the test data directory.
    return cgm_test::ReadFile(std::string(CGM_TEST_DATA) + "/" + name + ".cgm");
}

// For each fixture, a scan draws the whole picture. The GPEs are then redrawn in a window into a
// second raster, while a fresh scan of only that window draws into a third raster. The two must
// match pixel for pixel.
TEST_F(Text, AWindowRedrawnStrokesTheTextsAScanOfItStrokes)
{
    for (const char* name : {"graph-v1", "pic-v1"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.write("f.cgm", Fixture(name));
        cgm_test::Raster whole(400, 400), redrawn(400, 400), fresh(400, 400);
        for (cgm_test::Raster* r : {&whole, &redrawn, &fresh}) r->textEngine = cgm_test::StrokeText;
        ScanRun scan;
        scan.viewport = {{0, 0, 400, 400}, 400, 400, 1, -1, 1, 0};
        scan.fonts = &fonts;
        scan.render = whole.table();
        scan.client = &whole;
        ASSERT_EQ(scan.scan(path), 0) << scan.message;
        const float* e = scan.extent;
        // The window runs from the extent's first corner to its midpoint. For example, an extent
        // of 0, 0, 1000, 800 gives 0, 0, 500, 400.
        float window[4] = {e[0], e[1], e[0] + (e[2] - e[0]) / 2, e[1] + (e[3] - e[1]) / 2};
        scan.render = redrawn.table();
        scan.client = &redrawn;
        ASSERT_EQ(scan.redraw(window), 0);
        ScanRun zoomed;
        zoomed.viewport = scan.viewport;
        zoomed.fonts = &fonts;
        // The fresh scan gets the same viewport and fonts as the first, and is limited to the
        // window.
        zoomed.window = window;
        zoomed.render = fresh.table();
        zoomed.client = &fresh;
        ASSERT_EQ(zoomed.scan(path), 0);
        EXPECT_EQ(redrawn.sketch(0, 0, 400, 400), fresh.sketch(0, 0, 400, 400));
        int texts = 0;
        // This checks that the fixture holds text GPEs, so the comparison above exercises text and
        // not only other primitives.
        for (int i = 0; i < scan.gpeCount; ++i) texts += scan.gpes[i].kind == cgm::kTextKind;
        EXPECT_GT(texts, 0);
    }
}

}  // namespace

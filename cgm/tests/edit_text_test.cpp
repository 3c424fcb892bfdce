// Text edits on a scanned TEXT, measured with the shipped fonts: which changes keep the box and
// which lay the text out again, string replacement and its undo, rotations by the degree table,
// and the redraw of the edited text.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "cgm/display/text_bounds.h"
#include "cgm/fonts/fontdata.h"
#include "cgm/primitives/records.h"
#include "cgm_builder.h"
#include "edit_support.h"
#include "recorder.h"
#include "scan_harness.h"
#include "shipped_fonts.h"

namespace {

using cgm_test::CgmBuilder;
using cgm_test::Cat;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::OnePicture;
using cgm_test::Recorder;
using cgm_test::ScanRun;
using cgm_test::Str;
using cgm_test::TempDir;

// "AB" at (10, 10), 10 high, scanned with the shipped fonts; its GPE edited with the scan's storage.
class TextEdit : public testing::Test {
protected:
    // The shipped fonts must load before the scan, because the text's box is measured with them.
    void SetUp() override
    {
        ASSERT_EQ(shipped.result(), 0) << shipped.message();
        scan.fonts = &fonts;
        scan.render = recorder.table();
        scan.client = &recorder;
        // CHARACTER HEIGHT (5/15) of 10, then TEXT (4/4) at (10,10) with final flag 1 and the
        // string "AB".
        const auto body = Cat({CgmBuilder().add(5, 15, Int(10, 16)).add(4, 4, Cat({Ints({10, 10, 1}, 16), Str("AB")})).bytes()});
        ASSERT_EQ(scan.scan(home.write("t.cgm", OnePicture(body, {0, 0, 200, 100}))), 0) << scan.message;
        ASSERT_EQ(scan.gpeCount, 1);
        gpe = &scan.gpes[0];
        ASSERT_EQ(gpe->kind, cgm::kTextKind);
        // The record and box are copied before any edit, so later checks compare against the
        // scanned state rather than the live GPE.
        start = *static_cast<const cgm::TEXT_ATTRIBUTES*>(gpe->record);
        std::copy(gpe->box, gpe->box + 4, startBox);
    }
    void TearDown() override { scan.end(); }

    // Every command targets the one scanned text GPE. The GPE made by the command is discarded.
    int run(const cgm::EDIT_COMMAND& command, const char* text = nullptr)
    {
        cgm::GPE* made;
        return cgm::ProcessCommand(&command, &undo, gpe, oldBox, newBox, text, &scan.hash, scan.data.get(), &scan.state,
                                   &scan.added, &made, 0, 0, scan.message);
    }

    // What is drawn now: the text slot's string and position.
    std::pair<std::string, float> redrawn()
    {
        // A new recorder is used so that only this redraw's text calls are seen. Exactly one text
        // call is expected, and its string and first x are returned.
        Recorder again;
        scan.render = again.table();
        scan.client = &again;
        const float all[4] = {0, 0, 200, 100};
        EXPECT_EQ(scan.redraw(all), 0) << scan.message;
        const auto texts = again.of(cgm::kTextSlot);
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? std::pair<std::string, float>{} : std::pair{texts[0]->text, texts[0]->points[0]};
    }

    cgm_test::ShippedFonts shipped;
    cgm::FONT_DATA& fonts = shipped.data;
    TempDir home;
    Recorder recorder;
    ScanRun scan;
    cgm::GPE* gpe = nullptr;
    cgm::TEXT_ATTRIBUTES start{};
    float startBox[4] = {};
    cgm::EDIT_COMMAND undo{};
    float oldBox[4] = {}, newBox[4] = {};
};

float Width(const float box[4]) { return box[2] - box[0]; }

TEST_F(TextEdit, ColourKeepsTheBoxHeightMeasuresItAgain)
{
    cgm::TEXT_ATTRIBUTES red = start;
    red.color = {255, 0, 0};
    // A colour change leaves the box exactly as scanned, with no new measuring.
    ASSERT_EQ(run(edit_test::Command(cgm::kTextCommand, &red)), 0);
    EXPECT_EQ(std::vector<float>(newBox, newBox + 4), std::vector<float>(startBox, startBox + 4));
    EXPECT_EQ(static_cast<const cgm::TEXT_ATTRIBUTES*>(gpe->record)->color.red, 255);
    EXPECT_EQ(undo.flags, cgm::kTextCommand);

    cgm::TEXT_ATTRIBUTES tall = red;
    tall.height = 20;
    ASSERT_EQ(run(edit_test::Command(cgm::kTextCommand, &tall)), 0);
    // Doubling the height roughly doubles the measured width, while the left edge stays near x 10.
    EXPECT_NEAR(Width(newBox) / Width(startBox), 2.0, 0.02);
    EXPECT_NEAR(newBox[0], startBox[0], 0.5);
    const cgm::EDIT_COMMAND back = undo;
    // The undo saved by the height edit restores the scanned box exactly.
    ASSERT_EQ(run(back), 0);
    EXPECT_EQ(std::vector<float>(newBox, newBox + 4), std::vector<float>(startBox, startBox + 4));
}

TEST_F(TextEdit, ReplacedStringIsMeasuredAtTheMovedPlaceAndNotUndone)
{
    cgm::EDIT_COMMAND move{};
    move.flags = cgm::kMoveCommand;
    // word1 moves the text 30 to the right.
    move.word1.f = 30;
    ASSERT_EQ(run(move), 0);
    ASSERT_EQ(run(edit_test::Command(cgm::kTextStringCommand), "ABAB"), 0) << scan.message;
    // "ABAB" is measured at the moved place: about twice the width of "AB", with its left edge 30
    // further right.
    EXPECT_NEAR(Width(newBox) / Width(startBox), 2.0, 0.1);
    EXPECT_NEAR(newBox[0], startBox[0] + 30, 0.5);
    EXPECT_EQ(undo.flags, 1u);
    // The redraw draws the new string at 10 + 30 = 40.
    EXPECT_EQ(redrawn(), (std::pair<std::string, float>{"ABAB", 40.0f}));
    // The undo does nothing.
    const float after[4] = {newBox[0], newBox[1], newBox[2], newBox[3]};
    // edited is cleared so that the replayed undo can be seen to leave it unset.
    scan.state.edited = 0;
    const cgm::EDIT_COMMAND replay = undo;
    // The undo saved by the string replacement has flags 1. Running it changes neither the box nor
    // the edited mark.
    ASSERT_EQ(run(replay), 0);
    EXPECT_EQ(std::vector<float>(gpe->box, gpe->box + 4), std::vector<float>(after, after + 4));
    EXPECT_EQ(scan.state.edited, 0);
}

TEST_F(TextEdit, GroupRotationByTheTable)
{
    cgm::TEXT_ATTRIBUTES source = start;
    source.color = {1, 2, 3};  // not in the mask
    // The colour differs from the scan, but with mask 0x100 it is not copied, as the red check
    // below shows. Index 3 turns base and up by 45 degrees, as the asserted vectors show.
    ASSERT_EQ(run(edit_test::Command(cgm::kGroupTextCommand, &source, 0x100, 3)), 0) << scan.message;
    const auto* turned = static_cast<const cgm::TEXT_ATTRIBUTES*>(gpe->record);
    EXPECT_EQ(turned->base[0], 0.707107f);
    EXPECT_EQ(turned->base[1], 0.707107f);
    EXPECT_EQ(turned->up[0], -0.707107f);
    EXPECT_EQ(turned->up[1], 0.707107f);
    EXPECT_EQ(turned->color.red, start.color.red);
    // The undo carries the same mask with index 8, which turns the text back.
    EXPECT_EQ(undo.word3.i, 8);
    EXPECT_EQ(undo.word2.i, 0x100);
    EXPECT_GT(newBox[3] - newBox[1], startBox[3] - startBox[1]);  // a slanted line is taller
    const cgm::EDIT_COMMAND back = undo;
    ASSERT_EQ(run(back), 0);
    const auto* again = static_cast<const cgm::TEXT_ATTRIBUTES*>(gpe->record);
    EXPECT_NEAR(again->base[0], 1.0f, 1e-5);
    EXPECT_NEAR(again->base[1], 0.0f, 1e-6);
    EXPECT_NEAR(again->up[1], 1.0f, 1e-5);
    EXPECT_NEAR(newBox[0], startBox[0], 1e-2);
    EXPECT_NEAR(newBox[3], startBox[3], 1e-2);

    // Index 0 turns nothing and undoes with 0.
    const void* record = gpe->record;
    // Index 0 leaves the record pointer as it was, and its undo index is also 0.
    ASSERT_EQ(run(edit_test::Command(cgm::kGroupTextCommand, again, 0x200, 0)), 0);
    EXPECT_EQ(gpe->record, record);
    EXPECT_EQ(undo.word3.i, 0);
}

}  // namespace

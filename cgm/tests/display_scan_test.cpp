// What the scan does for drawing: the attribute tables and display list it sets up and frees, the
// clip and drawing mode of the first picture body, CLIP RECTANGLE in the clip table, and the
// recording table on a real scan.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/clipping.h"
#include "cgm/display/hash.h"
#include "cgm_builder.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::CgmBuilder;
using cgm_test::Ints;
using cgm_test::Recorder;
using cgm_test::ScanRun;
using cgm_test::TempDir;

Bytes Picture(const Bytes& body)
{
    return CgmBuilder().beginMetafile().beginPicture().add(2, 6, Ints({0, 0, 100, 50}, 16)).beginBody().raw(body)
        .endPicture().endMetafile().bytes();
}

int Clip(double[4], cgm::XFORM*, void*) { return 0; }

TEST(ScanForDrawing, FirstPictureBodySetsTheCurrentClipAndDrawingMode)
{
    TempDir dir;
    const std::string path = dir.write("p", Picture({}));
    const float area[4] = {0, 0, 100, 50}, elsewhere[4] = {1, 2, 3, 4};

    // With a clip slot, the picture area becomes the clip the first primitive is compared with.
    cgm::SetCurrentClip(elsewhere);
    cgm::SetCurrentDrawingMode(7);
    ScanRun scan;
    scan.render.clip = Clip;
    ASSERT_EQ(scan.run(path), 0);
    EXPECT_EQ(cgm::ClipChanged(area), 0);
    EXPECT_EQ(cgm::DrawingModeChanged(0), 0);

    // The caller's window, when it gives one.
    float window[4] = {10, 5, 60, 30};
    ScanRun zoomed;
    zoomed.render.clip = Clip;
    zoomed.window = window;
    ASSERT_EQ(zoomed.run(path), 0);
    EXPECT_EQ(cgm::ClipChanged(window), 0);

    // Without a clip slot no clip is ever sent, and the current one is left alone.
    cgm::SetCurrentClip(elsewhere);
    ScanRun unclipped;
    ASSERT_EQ(unclipped.run(path), 0);
    EXPECT_EQ(cgm::ClipChanged(elsewhere), 0);
}

TEST(ScanForDrawing, ClipRectanglesEnterTheClipTable)
{
    TempDir dir;
    CgmBuilder body;
    body.add(3, 5, Ints({0, 0, 10, 10}, 16))
        .add(3, 5, Ints({10, 10, 0, 0}, 16))  // the same rectangle, corners the other way
        .add(3, 5, Ints({5, 5, 20, 20}, 16))
        .add(3, 5, Ints({5, 5, 5, 20}, 16));  // no area: ignored
    ScanRun scan;
    ASSERT_EQ(scan.scan(dir.write("clips", Picture(body.bytes()))), 0);
    EXPECT_EQ(scan.out, "%YQB-E-CLIP, Ignoring zero area clip rectangle\n");
    EXPECT_EQ(scan.hash.clip.size(), 2u);
    EXPECT_NE(scan.gpes, nullptr);  // the display list's first block
    EXPECT_EQ(scan.gpeCount, 0);
    const float first[4] = {0, 0, 10, 10};
    char message[cgm::kMessageSize];
    EXPECT_NE(cgm::HashIt(&scan.hash.clip, first, message), nullptr);
    EXPECT_EQ(scan.hash.clip.size(), 2u);

    // FreeAllMemory empties the tables; the next scan starts from empty tables.
    scan.end();
    EXPECT_EQ(scan.hash.clip.size(), 0u);
    ASSERT_EQ(scan.scan(dir.write("one", Picture(CgmBuilder().add(3, 5, Ints({1, 1, 2, 2}, 16)).bytes()))), 0);
    EXPECT_EQ(scan.hash.clip.size(), 1u);
}

TEST(ScanForDrawing, RecordedProgressBackgroundAndAbort)
{
    TempDir dir;
    CgmBuilder body;
    for (int i = 0; i < 20; ++i) body.add(3, 5, Ints({0, 0, 10, 10 + i}, 16));
    const std::string path = dir.write("long", Picture(body.bytes()));

    Recorder recorder;
    ScanRun scan;
    scan.render = recorder.table();
    scan.client = &recorder;
    ASSERT_EQ(scan.run(path), 0);
    const std::vector<const cgm_test::RecordedCall*> backgrounds = recorder.of(cgm::kBackgroundSlot);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0]->rectangle, (std::array<double, 4>{0, 0, 100, 50}));
    EXPECT_TRUE(backgrounds[0]->color().red == 255 && backgrounds[0]->color().blue == 255);
    std::vector<int> percents;
    for (const auto* call : recorder.of(cgm::kStatusSlot)) percents.push_back(call->count);
    EXPECT_EQ(percents, (std::vector<int>{20, 40, 60, 80, 100}));

    Recorder stopping;
    stopping.stopAt = 40;
    ScanRun stopped;
    stopped.render = stopping.table();
    stopped.client = &stopping;
    EXPECT_EQ(stopped.run(path), 3);
    EXPECT_EQ(stopping.of(cgm::kStatusSlot).size(), 2u);
}

}  // namespace

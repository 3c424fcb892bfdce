// Which primitives are drawn and when the clip and drawing-mode callbacks are called.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/clipping.h"
#include "cgm/display/gpe.h"
#include "cgm/geometry/map.h"
#include "cgm/render/render.h"

namespace {

// Every rectangle passed to Clip is appended here in call order; tests clear it first, and its
// address also serves as the client pointer that Clip checks it gets back.
std::vector<std::vector<double>> clips;

// Stands in for a renderer's clip callback: it records the rectangle and returns 0.
int Clip(double rectangle[4], cgm::XFORM*, void* client)
{
    EXPECT_EQ(client, &clips);
    clips.push_back({rectangle, rectangle + 4});
    return 0;
}

TEST(Clipping, Intersections)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rectangles are two corners in any order, and sides that only touch still meet. out holds the
    // overlap with its lower corner first, so {10,10,0,0} and {5,20,15,5} give {5,5,10,10}. A gap
    // of 0.5 or a NaN coordinate means no meeting.
    const struct {
        float a[4], b[4];
        int meet;
        float out[4];
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, 1, {10, 0, 10, 10}},  // touching sides
        {{0, 0, 10, 10}, {10, 10, 20, 20}, 1, {10, 10, 10, 10}}, // touching corners
        {{10, 10, 0, 0}, {5, 20, 15, 5}, 1, {5, 5, 10, 10}},    // corners in any order
        {{0, 0, 10, 10}, {2, 3, 4, 5}, 1, {2, 3, 4, 5}},        // inside
        {{0, 0, 10, 10}, {10.5f, 0, 20, 10}, 0, {}},
        {{0, 0, 10, 10}, {0, -5, 10, -0.5f}, 0, {}},
        {{0, 0, 10, 10}, {nan, 0, 5, 5}, 0, {}},
    };
    for (const auto& c : cases) {
        float out[4] = {};
        EXPECT_EQ(cgm::CheckIntersect(c.a, c.b, out), c.meet) << &c - cases;
        if (c.meet) {
            EXPECT_EQ(std::vector<float>(out, out + 4), std::vector<float>(c.out, c.out + 4)) << &c - cases;
        }
        // The swapped call with a null output checks that the meet flag is symmetric and needs no
        // output array.
        EXPECT_EQ(cgm::CheckIntersect(c.b, c.a, nullptr), c.meet) << &c - cases;
    }
    float values[5] = {3, nan, -1, 2, -7};
    // FloatSort orders the values ascending and leaves the NaN last, where the vector comparison
    // skips it.
    cgm::FloatSort(values, 5);
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{-7, -1, 2, 3}));
    EXPECT_TRUE(std::isnan(values[4]));
}

TEST(Clipping, ClipCallbackOnlyWhenTheEffectiveClipChanges)
{
    clips.clear();
    cgm::XFORM xform{};
    // The window is given with its corners reversed; the rectangle later sent for it comes back
    // ordered as {0,0,100,100}.
    const float window[4] = {100, 100, 0, 0};
    cgm::SetCurrentClip(window);
    const float box[4] = {10, 10, 20, 20}, left[4] = {-50, 10, -1, 20};
    const float clipRecord[4] = {5, 5, 50, 50}, otherRecord[4] = {0, 0, 15, 15}, apart[4] = {200, 0, 300, 50};
    float visible[4];
    // A null record means only the window clips. A result of 1 means the primitive shows, with
    // visible set to the box cut by the window and any record.
    auto process = [&](const float* record, const float* b) {
        return cgm::ProcessClipping(window, record, b, visible, Clip, &xform, &clips);
    };
    // The window is the current clip (set at the picture's start): nothing to send.
    EXPECT_EQ(process(nullptr, box), 1);
    EXPECT_TRUE(clips.empty());
    EXPECT_EQ(std::vector<float>(visible, visible + 4), (std::vector<float>{10, 10, 20, 20}));
    // Outside the window: not drawn, no call.
    EXPECT_EQ(process(nullptr, left), 0);
    // A clip record outside the window hides even a box that lies inside the window.
    EXPECT_EQ(process(apart, box), 0);
    EXPECT_TRUE(clips.empty());
    // A clip record: one call for two primitives with the same effective clip, another for the next.
    EXPECT_EQ(process(clipRecord, box), 1);
    // The repeat sends nothing because the effective clip is unchanged. The next record sends
    // {0,0,15,15}, and dropping the record sends the window again.
    EXPECT_EQ(process(clipRecord, box), 1);
    EXPECT_EQ(process(otherRecord, box), 1);
    EXPECT_EQ(std::vector<float>(visible, visible + 4), (std::vector<float>{10, 10, 15, 15}));
    EXPECT_EQ(process(nullptr, box), 1);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0], (std::vector<double>{5, 5, 50, 50}));
    EXPECT_EQ(clips[1], (std::vector<double>{0, 0, 15, 15}));
    EXPECT_EQ(clips[2], (std::vector<double>{0, 0, 100, 100}));
    // A primitive the clip record hides entirely sends nothing.
    const float hidden[4] = {60, 60, 70, 70};
    // {60,60,70,70} lies outside {5,5,50,50}, so no call is made even though the effective clip
    // would differ from the last one sent.
    EXPECT_EQ(process(clipRecord, hidden), 0);
    EXPECT_EQ(clips.size(), 3u);
    // Without a callback the clip state is left alone.
    EXPECT_EQ(cgm::ProcessClipping(window, otherRecord, box, nullptr, nullptr, &xform, nullptr), 1);
    const float ordered[4] = {0, 0, 100, 100};
    // ClipChanged reports 0 against the window, so the call without a callback did not store
    // otherRecord as current.
    EXPECT_EQ(cgm::ClipChanged(ordered), 0);
}

TEST(Clipping, DrawingModesGroupsAndPictures)
{
    cgm::SetCurrentDrawingMode(0);
    // DrawingModeChanged stores the mode it is given, so a second 3 reports no change until
    // SetCurrentDrawingMode resets it.
    EXPECT_EQ(cgm::DrawingModeChanged(0), 0);
    EXPECT_EQ(cgm::DrawingModeChanged(3), 1);
    EXPECT_EQ(cgm::DrawingModeChanged(3), 0);
    cgm::SetCurrentDrawingMode(0);
    EXPECT_EQ(cgm::DrawingModeChanged(3), 1);

    cgm::GPE_GROUP group{1, 2, 0};
    // A null group counts as visible, and a nonzero hidden value, here 7, hides the group.
    EXPECT_EQ(cgm::IsObjectVisible(nullptr), 1);
    EXPECT_EQ(cgm::IsObjectVisible(&group), 1);
    group.hidden = 7;
    EXPECT_EQ(cgm::IsObjectVisible(&group), 0);

    const int list[2] = {0, 3};
    const struct {
        const int* selection;
        int count, banded, picture, ok;
    } pictures[] = {{nullptr, 0, 0, 5, 1}, {list, 2, 1, 5, 1}, {list, 2, 0, 3, 1}, {list, 2, 0, 5, 0}, {list, 1, 0, 3, 0}, {list, 0, 0, 0, 0}};
    // A null selection accepts any picture. Otherwise picture 3 passes only if it is among the
    // first count entries, so a count of 1 or 0 rejects it, while banded output accepts picture 5
    // even though it is not in the list.
    for (const auto& p : pictures) EXPECT_EQ(cgm::PictureOK(p.selection, p.count, p.banded, p.picture), p.ok) << &p - pictures;
}

int Line(cgm::LINE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int, void*) { return 0; }
int Shape(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int, void*) { return 0; }
int Pip(cgm::PIP_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int, void*) { return 0; }

TEST(FunctionExists, SlotOfEachKind)
{
    cgm::render_struct render{};
    // An empty render_struct has no function for kinds 1 to 20, while kinds -1, 0, 21 and 22
    // report 1.
    for (int kind = -1; kind <= 22; ++kind) EXPECT_EQ(cgm::FunctionExists(kind, &render), kind < 1 || kind > 20) << kind;
    render.polyline = Line;
    render.ellipticalArcClose = Shape;
    render.pipTrace = Pip;
    // Filling polyline, ellipticalArcClose and pipTrace makes exactly kinds 1, 19 and 20 report a
    // function.
    for (int kind = 1; kind <= 20; ++kind)
        EXPECT_EQ(cgm::FunctionExists(kind, &render), kind == 1 || kind == 19 || kind == 20) << kind;
    // Kinds 4 to 6 share slot 3, kind 0 has no slot (-1), and slot 8 belongs to kind 20, so kinds
    // 7 to 10 map to kind minus 3 and kinds 11 to 19 map to kind minus 2.
    const int slots[21] = {-1, 0, 1, 2, 3, 3, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 8};
    for (int kind = 0; kind <= 20; ++kind) EXPECT_EQ(cgm::SlotOfKind(kind), slots[kind]) << kind;
}

}  // namespace

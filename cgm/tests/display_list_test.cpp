// The display list: growth by appends, the counted first block, copies of a GPE and what each
// record owns (the sanitizer build reports any double free or leak here).
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cgm/cells/cell_array.h"
#include "cgm/display/gpe.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"
#include "cgm/traces/records.h"

namespace {

using cgm::GPE;

bool Zeroed(const GPE& gpe)
{
    // static zero-initialization also zeroes padding bytes, so memcmp compares every byte a fresh
    // GPE from AddToArray must have cleared.
    static const GPE zero{};
    return std::memcmp(&gpe, &zero, sizeof(GPE)) == 0;
}

template <class T>
T* Make(char* message)
{
    // The block comes from yMalloc and is zeroed, then handed to a GPE. The test frees none of it
    // directly, leaving that to GpeFree and RmGpe.
    void* p = nullptr;
    EXPECT_EQ(cgm::yMalloc(&p, sizeof(T), 1, message), 0);
    std::memset(p, 0, sizeof(T));
    return static_cast<T*>(p);
}

TEST(DisplayList, AppendsKeepEarlierRecords)
{
    char message[cgm::kMessageSize] = {};
    // The list grows with a large block, a tiny one and 0.
    for (int block : {1000, 3, 0}) {
        // SetGpeBlock changes shared state, so it is set back to 1000 after the loop for the tests
        // that follow.
        cgm::SetGpeBlock(block);
        GPE* gpes = nullptr;
        ASSERT_EQ(cgm::GpeInit(&gpes, message), 0);
        int count = 0;
        for (int i = 0; i < 2500; ++i) {
            GPE* gpe = cgm::AddToArray(&gpes, &count, message);
            ASSERT_NE(gpe, nullptr);
            ASSERT_EQ(count, i + 1);
            // The returned record must lie in the current array; after any growth, the loop below
            // checks that earlier records were carried over intact.
            ASSERT_EQ(gpe, gpes + i);
            ASSERT_TRUE(Zeroed(*gpe)) << i;
            gpe->kind = 1 + i % 19;
            // An offset past 4 GB and a picture number above 65535 show the fields keep their full
            // width through growth.
            gpe->offset = 5000000000LL + i;  // past 4 GB
            gpe->box[2] = static_cast<float>(i);
            gpe->picture = 70000u + static_cast<unsigned>(i);
        }
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(gpes[i].kind, 1 + i % 19) << i;
            ASSERT_EQ(gpes[i].offset, 5000000000LL + i) << i;
            ASSERT_EQ(gpes[i].box[2], static_cast<float>(i)) << i;
            ASSERT_EQ(gpes[i].picture, 70000u + static_cast<unsigned>(i)) << i;
        }
        EXPECT_EQ(cgm::GpeFree(gpes, count), 0);
    }
    cgm::SetGpeBlock(1000);
    // message stays empty when no allocation or free reported an error.
    EXPECT_STREQ(message, "");
}

// Records of every kind that owns something, with a copy of each: the copies share the owned
// attribute records and the trace display, and have their own values and group records.
TEST(DisplayList, CopiesOwnWhatTheyCopyAndFreeNothingShared)
{
    char message[cgm::kMessageSize] = {};
    // A block of 8 makes the list grow while the eleven records below are added.
    cgm::SetGpeBlock(8);
    GPE* gpes = nullptr;
    ASSERT_EQ(cgm::GpeInit(&gpes, message), 0);
    int count = 0;
    auto add = [&](int kind) {
        GPE* gpe = cgm::AddToArray(&gpes, &count, message);
        gpe->kind = kind;
        return count - 1;
    };
    // The static line attributes and clip outlive the list and belong to no GPE; freeing a GPE
    // must leave them alone.
    static cgm::LINE_ATTRIBUTES shared{};
    static float clip[4] = {0, 0, 1, 1};

    const int text = add(cgm::kTextKind);
    const char string[] = "Hello";
    void* values = nullptr;
    // The text values hold 8 bytes ahead of the string, which is why the copy is read at offset 8.
    ASSERT_EQ(cgm::yMalloc(&values, 8 + sizeof string, 1, message), 0);
    std::memcpy(static_cast<char*>(values) + 8, string, sizeof string);
    gpes[text].values = values;
    gpes[text].record = &shared;
    gpes[text].clip = clip;
    gpes[text].group = Make<cgm::GPE_GROUP>(message);
    gpes[text].group->dx = 3;

    const int arc = add(cgm::kArc3PointKind);
    gpes[arc].values = Make<float[5]>(message);
    static_cast<float*>(gpes[arc].values)[4] = -90;

    const int cells = add(cgm::kCellArrayKind);
    auto* cell = Make<cgm::CELL_ARRAY_ATTRIBUTES>(message);
    // rowTable points at the first element of a four-element array.
    cell->rowTable = Make<cgm::CELL_ROW_POSITION[4]>(message)[0];
    gpes[cells].record = cell;

    // One display is shared by three trace records, and only trace 0 is marked as owning it, so it
    // is freed once.
    auto* display = Make<cgm::CGM_PLUS_TRACE_DISPLAY>(message);
    for (int trace = 0; trace < 3; ++trace) {
        const int i = add(cgm::kCgmPlusKind);
        auto* plus = Make<cgm::CGM_PLUS_ATTRIBUTES>(message);
        plus->traceNumber = trace;
        plus->display = display;
        gpes[i].record = plus;
        if (trace == 0) gpes[i].borrowed = cgm::kOwnsTraceDisplay;
        add(cgm::kPolylineKind);  // the traces of one display need not be neighbours
    }
    const int pip = add(cgm::kPipKind);
    gpes[pip].record = Make<cgm::PIP_ATTRIBUTES>(message);

    // A kind without values that has some anyway: the copy shares them and says so.
    const int odd = add(cgm::kPolylineKind);
    gpes[odd].values = Make<float[2]>(message);

    // Each record is copied and the copy copied again; every copy must share record and clip but
    // get its own values and group.
    for (int i = 0; i < count; ++i) {
        GPE* copy = nullptr;
        testing::internal::CaptureStdout();
        ASSERT_EQ(cgm::CpGpe(&gpes[i], &copy, message), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, i == odd ? "/* -- Unexpected non-NULL AuxPtr! -- */\n" : "") << i;
        EXPECT_EQ(copy->kind, gpes[i].kind);
        EXPECT_EQ(copy->record, gpes[i].record);
        EXPECT_EQ(copy->clip, gpes[i].clip);
        if (i == text) {
            EXPECT_NE(copy->values, values);
            EXPECT_STREQ(static_cast<const char*>(copy->values) + 8, "Hello");
            ASSERT_NE(copy->group, nullptr);
            EXPECT_NE(copy->group, gpes[i].group);
            EXPECT_EQ(copy->group->dx, 3);
        }
        if (i == arc) {
            EXPECT_EQ(static_cast<float*>(copy->values)[4], -90);
        }
        if (i == odd) {
            EXPECT_EQ(copy->values, gpes[i].values);
        }
        // A copy of a copy still owns none of the shared records.
        GPE* again = nullptr;
        testing::internal::CaptureStdout();
        ASSERT_EQ(cgm::CpGpe(copy, &again, message), 0);
        testing::internal::GetCapturedStdout();
        // Removing both copies must not free anything the originals share, or GpeFree at the end
        // would free it a second time.
        cgm::RmGpe(copy);
        cgm::RmGpe(again);
    }
    EXPECT_EQ(cgm::GpeFree(gpes, count), 0);
    EXPECT_STREQ(message, "");
    cgm::SetGpeBlock(1000);
}

TEST(DisplayList, BoxesOfGroupsAndOrderedRectangles)
{
    GPE a{}, b{};
    const float boxA[4] = {0, 5, 10, 6}, boxB[4] = {-2, 7, 3, 9};
    std::copy(boxA, boxA + 4, a.box);
    std::copy(boxB, boxB + 4, b.box);
    GPE* both[2] = {&a, &b};
    float box[4] = {1, 1, 1, 1};
    // The group box takes the lowest x and y and the highest x and y over both boxes: -2 from b, 5
    // from a, 10 from a, 9 from b.
    cgm::GroupBoundingBox(both, 2, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-2, 5, 10, 9}));
    // With no GPEs the box is overwritten with zeros, replacing the earlier 1s.
    cgm::GroupBoundingBox(both, 0, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 0, 0}));
    const float corners[4] = {10, 2, -3, 8};
    // Corners (10, 2) and (-3, 8) come back as low corner (-3, 2) and high corner (10, 8).
    cgm::OrderValues(corners, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-3, 2, 10, 8}));
    EXPECT_EQ(cgm::CheckUserExtents(), 0);
}

}  // namespace

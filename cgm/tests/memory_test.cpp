// Allocation with the interpreter's message, and the allocation tracking list.
#include <climits>

#include <gtest/gtest.h>

#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"

// A request the allocator cannot meet comes back as null instead of ending the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

TEST(Memory, AllocationFailuresAreStatusTwo)
{
    char message[cgm::kMessageSize] = "";
    void* p = nullptr;
    // 16 elements of 4 bytes succeed with status 0, leave the message untouched, and the block
    // goes back through cgm::Free.
    EXPECT_EQ(cgm::yMalloc(&p, 16, 4, message), 0);
    EXPECT_NE(p, nullptr);
    EXPECT_STREQ(message, "");
    cgm::Free(p);

    // The size is the product taken in 64 bits: (2^31 - 1)^2 = 4611686014132420609. The allocator
    // cannot meet it, so the call gives status 2, a null pointer and that byte count in the
    // message.
    EXPECT_EQ(cgm::yMalloc(&p, INT_MAX, INT_MAX, message), 2);
    EXPECT_EQ(p, nullptr);
    EXPECT_STREQ(message, "%YQB-F-MALLOC, Could not allocate 4611686014132420609 bytes.");
    // A negative count is not rejected up front: -8 * 2 = -16 is reported as requested, again with
    // status 2.
    EXPECT_EQ(cgm::yMalloc(&p, -8, 2, message), 2);
    EXPECT_STREQ(message, "%YQB-F-MALLOC, Could not allocate -16 bytes.");
}

TEST(Memory, TrackingTotals)
{
    int a, b;
    // The totals are process-wide, so they are zeroed first. The first number printed is the bytes
    // still tracked; the one in parentheses is the running total of everything added.
    cgm::ZeroMallocTotal();
    cgm::AddMallocEntry(&a, 100);
    cgm::AddMallocEntry(&b, 20);
    // Removing returns the size recorded for the address, and 0 for an address no longer tracked.
    EXPECT_EQ(cgm::RmMallocEntry(&a), 100);
    EXPECT_EQ(cgm::RmMallocEntry(&a), 0);
    testing::internal::CaptureStdout();
    cgm::PrintMallocTotal();
    // FreeMallocEntries empties the list but keeps the running 120; only ZeroMallocTotal clears
    // that.
    cgm::FreeMallocEntries();
    cgm::PrintMallocTotal();
    cgm::ZeroMallocTotal();
    cgm::PrintMallocTotal();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "%YQB-I-MALLOC, 1 allocations, 20 (120) total bytes.\n"
              "%YQB-I-MALLOC, 0 allocations, 0 (120) total bytes.\n"
              "%YQB-I-MALLOC, 0 allocations, 0 (0) total bytes.\n");
}

}  // namespace

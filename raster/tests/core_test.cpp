/*
 * Checks the status helpers and the byte-swapping reader. Status codes map to exit statuses, a
 * code past the table gets its last message, and a fatal status prints a formatted line and exits.
 * freadNswap reverses each element when asked, warns and leaves bytes as read for a size it cannot
 * swap, and returns nonzero when nothing is left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/freadnswap.h"
#include "core/messages.h"

namespace {

TEST(Messages, ExitStatusByKind)
{
    struct Row { int code; int status; };
    const Row rows[] = {{4, 3}, {5, 3}, {6, 4}, {9, 4}, {11, 4}, {7, 2}, {8, 2}, {10, 2},
                        {33, 1}, {41, 1}, {2, 5}, {18, 5}, {71, 5}, {999, 5}};
    for (const Row& r : rows) EXPECT_EQ(raster::rgb_exit_status(r.code), r.status) << r.code;
}

TEST(Messages, UnknownCodeUsesLastRow)
{
    EXPECT_STREQ(raster::rgb_status_msg(80), "Unknown internal error");
    EXPECT_STREQ(raster::rgb_status_msg(29), "EXEC Pass ");
}

TEST(Messages, FatalLineAndStatus)
{
    // Code 9 exits with status 4, as in the table above, after printing its prefix and the
    // formatted detail.
    EXPECT_EXIT(raster::rgb_status(raster::kFatal, 9, "Data file %s could not be read.", "x.tif"),
                testing::ExitedWithCode(4), "^%RASTER-E-FREAD File read error. Data file x.tif could not be read.\n$");
}

TEST(FreadNswap, SwapsBySize)
{
    unsigned char bytes[] = {1, 2, 3, 4, 5, 6};
    FILE* f = fmemopen(bytes, sizeof bytes, "rb");
    unsigned char out[4];
    EXPECT_EQ(raster::freadNswap(out, 4, 1, f, 1), 0);
    EXPECT_EQ(std::memcmp(out, "\x04\x03\x02\x01", 4), 0);
    std::fclose(f);

    f = fmemopen(bytes, sizeof bytes, "rb");
    unsigned char three[6];
    testing::internal::CaptureStderr();
    // Six bytes as two 3-byte elements: the warning is printed, the call still returns 0 and the
    // bytes stay in file order. The file is then at its end, so the next read returns 1.
    EXPECT_EQ(raster::freadNswap(three, 3, 2, f, 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "%RLE-E-READ, Byteswapping on an element of size 3 is not defined.\n");
    EXPECT_EQ(std::memcmp(three, bytes, 6), 0);
    EXPECT_EQ(raster::freadNswap(three, 1, 1, f, 0), 1);  // at the end: nothing read
    std::fclose(f);
}

}  // namespace

// The rows the GIF, BMP, Targa and PCX readers hold: for a file whose size is not known they
// take room as their bytes come, whatever was claimed; what did not come reads as zeros, and no
// reader can be handed room past the rows allocated for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "readers/held_image.h"

namespace {

using raster::HeldImage;

std::vector<uint8_t> planes_of(const HeldImage& held, size_t row, size_t width)
{
    std::vector<uint8_t> planes(3 * width, 0xEE);
    held.copy_planes(row, planes.data());
    return planes;
}

TEST(HeldImage, RowsComeInPiecesAndNoFurther)
{
    for (const bool backed : {true, false}) {
        SCOPED_TRACE(backed);
        HeldImage held;
        held.allocate(3, 6, backed);  // rows of two pixels
        std::memcpy(held.next_row(), "\1\2\3\4\5\6", 6);
        std::memcpy(held.next(3), "\7\10\11", 3);  // half of the second row
        EXPECT_EQ(planes_of(held, 0, 2), (std::vector<uint8_t>{1, 4, 2, 5, 3, 6}));
        EXPECT_EQ(planes_of(held, 1, 2), (std::vector<uint8_t>{7, 0, 8, 0, 9, 0}));
        EXPECT_EQ(planes_of(held, 2, 2), std::vector<uint8_t>(6, 0));
        EXPECT_NE(held.row(0), nullptr);
        EXPECT_EQ(held.row(1), nullptr);
        const uint8_t* rest = held.next(3);
        EXPECT_EQ(std::vector<uint8_t>(rest, rest + 3), std::vector<uint8_t>(3, 0));
        held.next_row();
        EXPECT_DEATH(held.next(1), "");
    }
}

// A row larger than any machine holds costs nothing before its bytes come, and only as much as
// they fill when they do.
TEST(HeldImage, ClaimedRowTakesRoomAsItsBytesCome)
{
    HeldImage held;
    held.allocate(2, size_t(3) << 41, false);
    std::memset(held.next(4096), 1, 4096);
    EXPECT_EQ(held.row(0), nullptr);
}

}  // namespace

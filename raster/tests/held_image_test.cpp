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
using raster::kPiecePixels;
using raster::RgbPiece;

// Of a row of `width` pixels, the pixel at x in its planes.
std::vector<uint8_t> pixel_of(const std::vector<uint8_t>& planes, size_t width, size_t x)
{
    return {planes[x], planes[width + x], planes[2 * width + x]};
}

void fill(const RgbPiece& piece, uint8_t red, uint8_t green, uint8_t blue)
{
    std::memset(piece.red, red, piece.pixels);
    std::memset(piece.green, green, piece.pixels);
    std::memset(piece.blue, blue, piece.pixels);
}

TEST(HeldImage, RowsComeInPiecesAndNoFurther)
{
    const size_t width = kPiecePixels + 1;  // two pieces a row
    std::vector<uint8_t> planes(3 * width);
    for (const bool backed : {true, false}) {
        SCOPED_TRACE(backed);
        HeldImage held;
        held.allocate(2, 3 * width, backed);
        const RgbPiece first = held.next_piece();
        EXPECT_EQ(first.pixels, kPiecePixels);
        fill(first, 1, 2, 3);
        // Half a row: the piece not come reads as zeros.
        EXPECT_EQ(held.row(0), nullptr);
        held.copy_planes(0, planes.data());
        EXPECT_EQ(pixel_of(planes, width, 0), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(pixel_of(planes, width, kPiecePixels - 1), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(pixel_of(planes, width, kPiecePixels), (std::vector<uint8_t>{0, 0, 0}));
        const RgbPiece last = held.next_piece();
        EXPECT_EQ(last.pixels, 1u);
        fill(last, 4, 5, 6);
        EXPECT_NE(held.row(0), nullptr);
        held.copy_planes(0, planes.data());
        EXPECT_EQ(pixel_of(planes, width, kPiecePixels), (std::vector<uint8_t>{4, 5, 6}));
        // A row not come reads as zeros; what is handed out comes zero-filled.
        held.copy_planes(1, planes.data());
        EXPECT_EQ(planes, std::vector<uint8_t>(3 * width, 0));
        const RgbPiece next = held.next_piece();
        EXPECT_EQ(std::vector<uint8_t>(next.red, next.red + 3), std::vector<uint8_t>(3, 0));
        held.next_piece();
        EXPECT_DEATH(held.next(1), "");
    }
}

// A row larger than any machine holds costs nothing before its bytes come, and only as much as
// they fill when they do.
TEST(HeldImage, ClaimedRowTakesRoomAsItsBytesCome)
{
    HeldImage held;
    held.allocate(2, size_t(3) << 41, false);
    fill(held.next_piece(), 1, 2, 3);
    EXPECT_EQ(held.row(0), nullptr);
}

}  // namespace

// The cell-row compression helpers: when runs are kept and how they are cut.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "writer/compress.h"

namespace {

using namespace cgm;
using Ints = std::vector<int>;
using Row = std::vector<unsigned char>;

TEST(WriterCompress, RunLimitsByCountPrecision)
{
    // Counts are read back signed: 8 bits stop at 127, 16 at 32767, 24 at 8388607.
    const struct {
        int count, precision;
        bool ok;
    } cases[] = {{126, 8, true},        {127, 8, false},      {32766, 16, true}, {32767, 16, false},
                 {8388606, 24, true},   {8388607, 24, false}, {INT_MAX - 1, 32, true}};
    for (const auto& k : cases) EXPECT_EQ(OkToIncrement(k.count, k.precision), k.ok) << k.count << "/" << k.precision;
}

Ints compress8(const Row& row, int precision, int* packed)
{
    Ints cells(row.size());
    cells.resize(size_t(CellCompress8(row.data(), cells.data(), int(row.size()), precision, packed)));
    return cells;
}

TEST(WriterCompress, EightBitRows)
{
    int packed = -1;
    EXPECT_EQ(compress8(Row(100, 7), 32, &packed), (Ints{100, 7}));
    EXPECT_EQ(packed, 0);
    // Runs are cut at what the count precision holds.
    EXPECT_EQ(compress8(Row(300, 9), 8, &packed), (Ints{127, 9, 127, 9, 46, 9}));
    // Two runs at 32-bit counts cost 16 bytes: kept for 17 cells, not for 16.
    Row row(8, 1);
    row.insert(row.end(), 9, 2);
    EXPECT_EQ(compress8(row, 32, &packed), (Ints{8, 1, 9, 2}));
    row.pop_back();
    EXPECT_EQ(compress8(row, 32, &packed), Ints(row.begin(), row.end()));
    EXPECT_EQ(packed, 1);
    // More runs than the list holds: the cells one by one.
    const Row noisy = {1, 2, 3, 4, 5};
    EXPECT_EQ(compress8(noisy, 8, &packed), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(packed, 1);
}

TEST(WriterCompress, RgbRowsFromPlanesOrInterleaved)
{
    int packed = -1;
    // Interleaved pixels through a stride of 3.
    Row pixels;
    for (int i = 0; i < 20; ++i) pixels.insert(pixels.end(), {10, 20, 30});
    Ints cells(60);
    int n = CellCompress24(&pixels[0], &pixels[1], &pixels[2], 3, cells.data(), 20, 32, &packed);
    EXPECT_EQ(Ints(cells.begin(), cells.begin() + n), (Ints{20, 10, 20, 30}));
    EXPECT_EQ(packed, 0);
    // Planes with a stride of 1; too varied for runs: cells of three components.
    const Row planes = {1, 2, 3, 4, 5, 6};
    cells.assign(6, 0);
    n = CellCompress24(&planes[0], &planes[2], &planes[4], 1, cells.data(), 2, 32, &packed);
    EXPECT_EQ(Ints(cells.begin(), cells.begin() + n), (Ints{1, 3, 5, 2, 4, 6}));
    EXPECT_EQ(packed, 1);
}

TEST(WriterCompress, BilevelRows)
{
    struct Case {
        Row bits;
        int pixels, precision;
        Ints cells;
        int packed, local_precision;
    };
    Row twenty_black(10, 0);
    twenty_black[0] = twenty_black[1] = 0xFF, twenty_black[2] = 0xF0;
    Row all_black(10, 0xFF);
    all_black[9] = 0xFC;  // 78 pixels; the last two bits are padding
    const Case cases[] = {
        {Row(8, 0), 64, 32, {64, 0}, 0, 8},
        // 1 + 1 bit change = 2 runs at 5 bytes each: 10 bytes, kept for a row of 10 bytes...
        {twenty_black, 80, 32, {20, 1, 60, 0}, 0, 8},
        // ...and not for one of 5.
        {Row(twenty_black.begin(), twenty_black.begin() + 5), 40, 32, Ints(20, 1), 1, 1},
        {all_black, 78, 32, {78, 1}, 0, 8},
        {Row{0xAA, 0x55}, 16, 32, {1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1}, 1, 1},
        {Row(5000, 0), 40000, 16, {32767, 0, 7233, 0}, 0, 8},
    };
    for (const Case& k : cases) {
        Ints cells(size_t(k.pixels));
        int packed = -1, local = -1;
        const int n = CellCompressMono(k.bits.data(), cells.data(), k.pixels, k.precision, &packed, &local);
        Ints expected = k.cells;
        if (k.packed) expected.resize(size_t(k.pixels), 0);
        EXPECT_EQ(Ints(cells.begin(), cells.begin() + n), expected) << k.pixels << " pixels";
        EXPECT_EQ(packed, k.packed);
        EXPECT_EQ(local, k.local_precision);
    }
    EXPECT_TRUE(MonoScanCompresses(Row(5, 0).data(), 5));
    EXPECT_FALSE(MonoScanCompresses(Row{0x0F, 0xF0, 0x00, 0x00, 0x00}.data(), 5));
}

TEST(WriterCompress, GeneralCells)
{
    Ints out;
    int packed = -1, precision = -1;
    // Eight 4-bit cells of one colour: one run (16 + 8 bits) beats 4 packed bytes.
    const Ints same(8, 5);
    EXPECT_EQ(CellCompress(same.data(), out, 8, 0, 4, 16, &packed, &precision), 2);
    EXPECT_EQ(out, (Ints{8, 5}));
    EXPECT_EQ(precision, 8);
    // Eight 1-bit cells pack into one byte: no runs.
    const Ints ones(8, 1);
    CellCompress(ones.data(), out, 8, 0, 1, 16, &packed, &precision);
    EXPECT_EQ(out, ones);
    EXPECT_EQ(packed, 1);
    EXPECT_EQ(precision, 1);
    // Direct cells: a run of three.
    const Ints rgb = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    CellCompress(rgb.data(), out, 3, 1, 8, 16, &packed, &precision);
    EXPECT_EQ(out, (Ints{3, 1, 2, 3}));
    EXPECT_EQ(packed, 0);
}

}  // namespace

// The SGI image-file module: run-length packets, what opening and reading refuse, and the
// writing side, whose files read back through getrow and through netpbm's sgitopnm.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "pnm.h"
#include "readers/sgi_image.h"
#include "scratch_dir.h"

namespace {

using raster::getrow;
using raster::iopen;
using raster::putrow;
using raster::SgiImage;

// Installs an error function that keeps the last text, for one scope.
class CaughtErrors {
public:
    CaughtErrors() { raster::i_seterror(&keep); }
    ~CaughtErrors() { raster::i_seterror(nullptr); }
    static std::string last;

private:
    static void keep(const char* text) { last = text; }
};
std::string CaughtErrors::last;

template <class Item>
std::vector<Item> expanded(const std::vector<uint16_t>& packets, size_t out_items)
{
    std::vector<Item> in(packets.begin(), packets.end());
    std::vector<Item> out(out_items, 0xEE);
    const long n = raster::img_rle_expand(in.data(), in.size(), sizeof(Item), out.data(), sizeof(Item), out_items);
    EXPECT_GE(n, 0);
    out.resize(size_t(n));
    return out;
}

TEST(SgiRle, PacketsExpand)
{
    const struct {
        std::vector<uint16_t> packets;
        size_t room;
        std::vector<uint16_t> row;
    } cases[] = {
        {{0x83, 10, 20, 30, 0x03, 40, 0x00, 99}, 8, {10, 20, 30, 40, 40, 40}},  // copy 3, repeat 3, end
        {{0x05, 9, 0}, 3, {9, 9, 9}},                                          // no further than the row
        {{0x85, 1, 2}, 8, {1, 2}},                                             // the data ends first
        {{0x04}, 8, {}},                                                       // a repeat without its item
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expanded<uint8_t>(c.packets, c.room), std::vector<uint8_t>(c.row.begin(), c.row.end()));
        EXPECT_EQ(expanded<uint16_t>(c.packets, c.room), c.row);
    }
    // Two-byte counts use their low byte only.
    EXPECT_EQ(expanded<uint16_t>({0x1283, 1000, 2000, 3000, 0xFF02, 65535, 0}, 8),
              (std::vector<uint16_t>{1000, 2000, 3000, 65535, 65535}));
    CaughtErrors errors;
    uint8_t item = 0;
    EXPECT_EQ(raster::img_rle_expand(&item, 1, 3, &item, 1, 1), -1);
    EXPECT_EQ(CaughtErrors::last, "rle_expand: bad bpp: 3 1");
}

std::vector<uint8_t> compacted(const std::vector<uint8_t>& row)
{
    std::vector<uint8_t> out(row.size() + row.size() / 126 + 2);
    out.resize(size_t(raster::img_rle_compact(row.data(), 1, out.data(), 1, row.size())));
    return out;
}

TEST(SgiRle, RowsCompact)
{
    std::vector<uint8_t> distinct(130), literal{0x80 | 126};
    for (size_t i = 0; i < distinct.size(); ++i) distinct[i] = uint8_t(i);
    literal.insert(literal.end(), distinct.begin(), distinct.begin() + 126);
    literal.push_back(0x84);
    literal.insert(literal.end(), distinct.begin() + 126, distinct.end());
    literal.push_back(0);
    EXPECT_EQ(compacted({1, 2, 3, 3, 3, 3, 4}), (std::vector<uint8_t>{0x82, 1, 2, 0x04, 3, 0x81, 4, 0}));
    EXPECT_EQ(compacted(std::vector<uint8_t>(130, 7)), (std::vector<uint8_t>{126, 7, 4, 7, 0}));
    EXPECT_EQ(compacted({5, 5}), (std::vector<uint8_t>{0x82, 5, 5, 0}));
    EXPECT_EQ(compacted({}), std::vector<uint8_t>{0});
    EXPECT_EQ(compacted(distinct), literal);
}

// --- Opening and reading ---

void put_be(std::string& b, size_t at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char(v >> (8 * (bytes - 1 - i)));
}

TEST(SgiOpen, RefusedFiles)
{
    ScratchDir dir;
    CaughtErrors errors;
    const std::string rle = filebytes::read("data/sgi/rle.sgi");
    std::string tables = rle;
    put_be(tables, 8, 65535, 2);  // 65535 rows of 65535 channels: tables the file does not hold
    put_be(tables, 10, 65535, 2);
    const struct {
        std::string bytes;
        const char* mode;
        const char* error;
    } cases[] = {
        {rle, "r+", "iopen: read/write mode not supported"},
        {"P6\n17 19\n255\n" + std::string(200, 'x'), "r", "iopen: bad magic in image file 5036"},
        {rle.substr(0, 151), "r", "iopen: error on read of image header"},
        {tables, "r", "iopen: error on read of rowstart"},
        {rle.substr(0, 512 + 4 * 57 + 10), "r", "iopen: error on read of rowsize"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        CaughtErrors::last.clear();
        EXPECT_EQ(iopen(dir.write("x.sgi", c.bytes).c_str(), c.mode), nullptr);
        EXPECT_EQ(CaughtErrors::last, c.error);
    }
    EXPECT_EQ(iopen((dir.path() + "missing.sgi").c_str(), "r"), nullptr);
}

// A run-length row marked absent, or longer than a row can be, is no row; the others still are.
TEST(SgiRead, RowsThatAreNotThere)
{
    ScratchDir dir;
    std::string b = filebytes::read("data/sgi/rle.sgi");
    const size_t lengths = 512 + 4 * 57;
    put_be(b, lengths + 4 * 3, 0xFFFFFFFF, 4);        // row 3 of red
    put_be(b, lengths + 4 * (4 + 19), 0x00010000, 4);  // row 4 of green: 65536 bytes
    const std::unique_ptr<SgiImage> image = iopen(dir.write("rows.sgi", b).c_str(), "r");
    ASSERT_NE(image, nullptr);
    std::vector<uint16_t> row(image->xsize);
    EXPECT_EQ(getrow(*image, row.data(), 3, 0), -1);
    EXPECT_EQ(getrow(*image, row.data(), 4, 1), -1);
    EXPECT_EQ(getrow(*image, row.data(), 3, 1), 17);
    EXPECT_EQ(putrow(*image, row.data(), 3, 1), -1);  // not open for writing
}

// --- Writing ---

// The sample of a test image: one byte's worth of value, times 257 for two bytes a sample so
// that it scales back exactly; every row but the second of each channel has runs.
uint16_t sample(size_t x, size_t y, size_t c, bool two)
{
    const uint8_t v = y == 1 ? uint8_t(x * 37 + c * 53) : x < 9 ? uint8_t(255 - 40 * c) : uint8_t(y * 30 + x / 4);
    return two ? uint16_t(v * 257) : v;
}

std::vector<uint16_t> row_of(size_t width, size_t y, size_t c, bool two)
{
    std::vector<uint16_t> row(width);
    for (size_t x = 0; x < width; ++x) row[x] = sample(x, y, c, two);
    return row;
}

// The picture as sgitopnm writes it, top row (the last one) first, at 8 bits.
rtltest::Pnm sgitopnm(const std::string& file, const ScratchDir& dir)
{
    const std::string out = dir.path() + "out.ppm";
    const std::string command = "sgitopnm '" + file + "' 2>/dev/null | pamdepth 255 2>/dev/null >'" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return rtltest::read_pnm(out);
}

TEST(SgiWrite, RowsReadBackThroughGetrowAndSgitopnm)
{
    const size_t width = 23, height = 5;
    for (unsigned type : {raster::kItypeVerbatim | 1, raster::kItypeRle | 1, raster::kItypeVerbatim | 2,
                          raster::kItypeRle | 2}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const bool two = (type & 0xFF) == 2;
        ScratchDir dir;
        const std::string file = dir.path() + "written.sgi";
        {
            const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "w", type, 3, width, height, 3);
            ASSERT_NE(image, nullptr);
            raster::isetname(*image, "written by the test");
            for (size_t c = 0; c < 3; ++c)
                for (size_t y = 0; y < height; ++y) ASSERT_EQ(putrow(*image, row_of(width, y, c, two).data(), y, c), 23);
        }
        const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "r");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->dim, 3);
        EXPECT_EQ(image->min, 0u);
        EXPECT_EQ(image->max, two ? 65535u : 255u);
        EXPECT_STREQ(image->name.data(), "written by the test");
        std::vector<uint16_t> row(width);
        for (size_t c = 0; c < 3; ++c) {
            for (size_t y = 0; y < height; ++y) {
                ASSERT_EQ(getrow(*image, row.data(), y, c), 23);
                EXPECT_EQ(row, row_of(width, y, c, two)) << "row " << y << " of channel " << c;
            }
        }
        const rtltest::Pnm picture = sgitopnm(file, dir);
        ASSERT_EQ(picture.width, int(width));
        ASSERT_EQ(picture.height, int(height));
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < width; ++x)
                for (size_t c = 0; c < 3; ++c)
                    ASSERT_EQ(picture.rows[height - 1 - y][3 * x + c], sample(x, y, c, false)) << x << "," << y;
    }
}

// Rows of two-byte samples of a wide image take more than 32767 bytes coded.
TEST(SgiWrite, WideRunLengthRows)
{
    ScratchDir dir;
    const std::string file = dir.path() + "wide.sgi";
    std::vector<uint16_t> noise(20000);
    for (size_t x = 0; x < noise.size(); ++x) noise[x] = uint16_t(x * 2654435761u >> 7);
    {
        const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "w", raster::kItypeRle | 2, 3, noise.size(), 1, 3);
        ASSERT_NE(image, nullptr);
        for (unsigned c = 0; c < 3; ++c) ASSERT_EQ(putrow(*image, noise.data(), 0, c), 20000);
    }
    const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "r");
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->rowsize[0], 32767);
    std::vector<uint16_t> row(noise.size());
    for (unsigned c = 0; c < 3; ++c) {
        ASSERT_EQ(getrow(*image, row.data(), 0, c), 20000);
        EXPECT_EQ(row, noise);
    }
}

// A run-length row written again takes the data end; the earlier bytes count as wasted.
TEST(SgiWrite, RowWrittenTwice)
{
    ScratchDir dir;
    const std::string file = dir.path() + "twice.sgi";
    const std::vector<uint16_t> first(10, 3), second{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    {
        const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "w", raster::kItypeRle | 1, 2, 10, 2, 1);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(putrow(*image, first.data(), 1, 0), 10);
        ASSERT_EQ(putrow(*image, second.data(), 1, 0), 10);
    }
    const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "r");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->wastebytes, 3u);  // 0x0A 3 0
    std::vector<uint16_t> row(10);
    EXPECT_EQ(getrow(*image, row.data(), 0, 0), -1);  // never written
    ASSERT_EQ(getrow(*image, row.data(), 1, 0), 10);
    EXPECT_EQ(row, second);
    EXPECT_EQ(getrow(*image, row.data(), 1, 0), 10);
}

// The dimension follows the sizes: more than one channel is 3, more than one row 2.
TEST(SgiWrite, HeaderOfANewFile)
{
    ScratchDir dir;
    const struct {
        unsigned dim, y, z;
        uint16_t dim_out, y_out, z_out;
    } cases[] = {{1, 7, 9, 1, 1, 1}, {2, 7, 9, 2, 7, 1}, {3, 7, 9, 3, 7, 9}, {3, 1, 1, 1, 1, 1}, {3, 7, 1, 2, 7, 1}};
    for (const auto& c : cases) {
        const std::string file = dir.path() + "new.sgi";
        EXPECT_NE(iopen(file.c_str(), "w", raster::kItypeVerbatim | 1, c.dim, 4, c.y, c.z), nullptr);
        const std::unique_ptr<SgiImage> image = iopen(file.c_str(), "r");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->dim, c.dim_out);
        EXPECT_EQ(image->xsize, 4);
        EXPECT_EQ(image->ysize, c.y_out);
        EXPECT_EQ(image->zsize, c.z_out);
        EXPECT_EQ(image->min, 10000000u);
        EXPECT_EQ(image->max, 0u);
        EXPECT_STREQ(image->name.data(), "no name");
    }
}

}  // namespace

// The tests' RTL decoder, checked on PCL raster written by netpbm and on hand-made records.
#include <gtest/gtest.h>

#include "pnm.h"
#include "rtl_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Rows of a decoded job cut or padded with white to the bitmap's row length.
std::vector<Bytes> fitted(const rtltest::RtlJob& job, size_t row_bytes, size_t count)
{
    std::vector<Bytes> rows = job.rows;
    rows.resize(std::max(rows.size(), count));
    rows.resize(count);
    for (Bytes& row : rows) row.resize(row_bytes, 0);
    return rows;
}

TEST(RtlDecode, NetpbmRowsOfEveryMethod)
{
    const rtltest::Pnm pbm = rtltest::read_pnm("data/pcl/lines.pbm");
    for (const char* file : {"data/pcl/lines-plain.lj", "data/pcl/lines-delta.lj"}) {
        const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(file));
        EXPECT_EQ(fitted(job, pbm.row_bytes, size_t(pbm.height)), pbm.rows) << file;
        EXPECT_EQ(job.start_mode, 1);
        EXPECT_TRUE(job.raster_end);
    }
    const rtltest::RtlJob mixed = rtltest::decode_rtl(rtltest::read_file("data/pcl/lines-delta.lj"));
    for (int method : {0, 2, 3})
        EXPECT_NE(std::find(mixed.row_methods.begin(), mixed.row_methods.end(), method), mixed.row_methods.end())
            << method;
}

TEST(RtlDecode, AdaptiveRecordsOfEveryKind)
{
    // ESC *b5M, then one block: a raw row, RLE, PackBits, seed row, a duplicate and an empty row.
    const std::string block = std::string("\0\0\2\x12\x34", 5) + std::string("\1\0\2\1\x56", 5) +
                              std::string("\2\0\4\xff\x78\x00\x00", 7) + std::string("\3\0\2\x01\x9a", 5) +
                              std::string("\5\0\2", 3) + std::string("\4\0\1", 3);
    const std::string job = "\x1b*r1A\x1b*b5M\x1b*b" + std::to_string(block.size()) + "W" + block + "\x1b*rC";
    const rtltest::RtlJob decoded = rtltest::decode_rtl(Bytes(job.begin(), job.end()));
    const std::vector<Bytes> want = {{0x12, 0x34}, {0x56, 0x56}, {0x78, 0x78, 0x00}, {0x78, 0x9a, 0x00},
                                     {0x78, 0x9a, 0x00}, {0x78, 0x9a, 0x00}, {0, 0, 0}};
    EXPECT_EQ(decoded.rows, want);
    EXPECT_EQ(decoded.row_methods, std::vector<int>({0, 1, 2, 3, 5, 5, 4}));
}

TEST(RtlDecode, TruncatedDataIsAnError)
{
    const std::string job = "\x1b*b0M\x1b*b9W\x01\x02";
    EXPECT_THROW(rtltest::decode_rtl(Bytes(job.begin(), job.end())), std::runtime_error);
}

}  // namespace

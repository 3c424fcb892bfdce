// The Intergraph reader on files built byte by byte: header fields in either byte order, the
// decoders of each data type and their cuts, colour tables, tile directories that do not fit,
// the COT writer's files, and the application-packet dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "file_bytes.h"
#include "ig_bytes.h"
#include "reader_fixture.h"
#include "readers/intergraph.h"
#include "readers/readers.h"
#include "scratch_dir.h"
#include "writers/writers.h"

namespace raster {
namespace {

using filebytes::FileBytes;
using bytetest::IgLayout;
using Rows = std::vector<std::vector<uint8_t>>;

// The bytes of a literal, NULs included.
template <size_t N>
std::string bin(const char (&bytes)[N])
{
    return std::string(bytes, N - 1);
}

void put32(std::string& bytes, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = char(v >> (8 * i));
}

// read_intergraph_header on the file: 0, or 1 for a file it refuses.
int read_header(const std::string& path, IgHeader* h)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr) << path;
    const int result = read_intergraph_header(f, h);
    std::fclose(f);
    return result;
}

class IntergraphReader : public readertest::ReaderTest<ig_init_input> {
protected:
    std::string write(const std::string& bytes) { return dir_.write("t.ig", bytes); }

    void open_bytes(const std::string& bytes)
    {
        open(write(bytes));
        scan_.assign(image_.bytes_per_scan, 0xEE);
    }

    const uint8_t* next()
    {
        EXPECT_EQ(reader_->get_scan(options_, image_, scan_.data()), 0);
        return scan_.data();
    }

    // Every line as its pixels' red, green and blue bytes.
    Rows rgb_rows()
    {
        Rows rows;
        const size_t w = image_.pixels_per_scan;
        for (uint32_t y = 0; y < image_.scans; ++y) {
            const uint8_t* s = next();
            std::vector<uint8_t> row;
            for (size_t x = 0; x < w; ++x) row.insert(row.end(), {s[x], s[w + x], s[2 * w + x]});
            rows.push_back(row);
        }
        EXPECT_EQ(reader_->end(options_, image_), 0);
        return rows;
    }

    // Every line of values read without a colour table (grey: red, green and blue alike).
    Rows value_rows()
    {
        Rows rows;
        for (const std::vector<uint8_t>& rgb : rgb_rows()) {
            std::vector<uint8_t> row;
            for (size_t p = 0; p < rgb.size(); p += 3) {
                EXPECT_TRUE(rgb[p] == rgb[p + 1] && rgb[p] == rgb[p + 2]);
                row.push_back(rgb[p]);
            }
            rows.push_back(row);
        }
        return rows;
    }

    ScratchDir dir_;
    std::vector<uint8_t> scan_;
};

TEST(IntergraphHeader, FieldsAreReadInTheFilesByteOrder)
{
    ScratchDir dir;
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "09 08" : "08 09");
        const std::string bytes = bytetest::ig_header({.big = big, .orientation = 0xF6, .line_headers = true}, 300, 20).str();
        EXPECT_EQ(bytes.substr(0, 2), big ? "\x09\x08" : "\x08\x09");
        IgHeader h;
        ASSERT_EQ(read_header(dir.write("h.ig", bytes + std::string(6000, '\0')), &h), 0);
        EXPECT_EQ(h.little, !big);
        EXPECT_EQ(h.data_type, 2);
        EXPECT_EQ(h.data_offset, 1536u);
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(h.matrix[i], double(i) + 0.5) << i;
        EXPECT_EQ(h.width, 300u);
        EXPECT_EQ(h.height, 20u);
        EXPECT_EQ(h.resolution, 300);
        EXPECT_EQ(h.orientation, 2);
        EXPECT_EQ(h.orientation_flag, -3);
        EXPECT_TRUE(h.line_header);
        EXPECT_FALSE(h.has_table);
    }
}

TEST_F(IntergraphReader, HeaderFaultsAreFatal)
{
    const std::string good = bytetest::ig_header({}, 4, 2).str() + std::string(8, '\0');
    std::string wrong_order = good;
    wrong_order[1] = 0x08;
    const std::string path = write(wrong_order);
    IgHeader h;
    EXPECT_EQ(read_header(path, &h), 1);
    EXPECT_EXIT(open(path), testing::ExitedWithCode(5), "^%RASTER-E-IGFILE Not an Intergraph raster file. File " + path + "\n$");
    const std::string cut = write(good.substr(0, 100));
    EXPECT_EXIT(open(cut), testing::ExitedWithCode(4), "^%RASTER-E-FREAD File read error. Could not read 128 bytes from metafile\n$");
}

// The data begin at byte 512, where a longer header's colour table fields would be.
TEST_F(IntergraphReader, WordsToFollow254PutTheDataAtByte512)
{
    bytetest::Raster r{8, 5, 1, {}};
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 8; ++x) r.pixels.push_back(uint8_t(40 + 5 * x + y));
    open_bytes(bytetest::ig_file({.words_to_follow = 254}, r));
    const Rows rows = value_rows();
    ASSERT_EQ(rows.size(), 5u);
    for (uint32_t y = 0; y < 5; ++y) EXPECT_EQ(rows[y], std::vector<uint8_t>(r.at(0, y), r.at(0, y) + 8)) << y;
}

TEST_F(IntergraphReader, RunLengthRowsDecodeTheirPackets)
{
    const struct {
        const char* what;
        uint32_t width;
        std::string data;
        Rows rows;
    } cases[] = {
        {"stretch then repeat", 6, bin("\x03\x41\x42\x43\xfd\x44"), {{0x41, 0x42, 0x43, 0x44, 0x44, 0x44}}},
        {"count byte 0 passed over", 5, bin("\x00\x05\x41\x42\x43\x44\x45"), {{0x41, 0x42, 0x43, 0x44, 0x45}}},
        {"repeat cut at the row's end", 4, bin("\xfa\x7f\xfd\x01\xff\x02"), {{0x7f, 0x7f, 0x7f, 0x7f}, {1, 1, 1, 2}}},
        {"stretch read whole, cut at the row's end", 3, bin("\x05\x10\x11\x12\x13\x14\xfd\x55"),
         {{0x10, 0x11, 0x12}, {0x55, 0x55, 0x55}}},
        {"data ending early", 4, bin("\x02\x09\x08\xfe"), {{9, 8, 0, 0}}},
        {"data ending inside a stretch", 4, bin("\x04\x09\x08"), {{9, 8, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_bytes(bytetest::ig_file_of({.type = 29}, c.width, uint32_t(c.rows.size()), {c.data}));
        EXPECT_EQ(value_rows(), c.rows);
    }
    // Type 27: a row of each colour, each behind its own line header.
    const std::string header(8, '\x01');
    open_bytes(bytetest::ig_file_of({.type = 27, .line_headers = true}, 2, 1,
                                    {header + bin("\xfe\x0a") + header + bin("\x02\x14\x15") + header + bin("\xfe\x1e")}));
    EXPECT_EQ(rgb_rows(), (Rows{{0x0a, 0x14, 0x1e, 0x0a, 0x15, 0x1e}}));
}

// Pairs {value, count}: the value's low byte, never past the row's end.
TEST_F(IntergraphReader, ValueCountPairsFillToTheRowsEnd)
{
    FileBytes plain(false);
    plain.u16(0x1207).u16(3).u16(0x3409).u16(5).u16(0x0001).u16(4);
    open_bytes(bytetest::ig_file_of({.type = 10}, 4, 2, {plain.str()}));
    EXPECT_EQ(value_rows(), (Rows{{7, 7, 7, 9}, {1, 1, 1, 1}}));

    // With line headers a line is the words its header counts, read whole (an odd word too).
    FileBytes headed(true);
    headed.u16(0).u16(2 + 6).u16(0).u16(0).u16(7).u16(3).u16(9).u16(5).u16(3).u16(3);
    headed.u16(0).u16(2 + 5).u16(1).u16(0).u16(1).u16(2).u16(2).u16(2).u16(0xFFFF);
    headed.u16(0).u16(2 + 2).u16(2).u16(0).u16(6).u16(1);
    open_bytes(bytetest::ig_file_of({.big = true, .type = 10, .line_headers = true}, 4, 3, {headed.str()}));
    EXPECT_EQ(value_rows(), (Rows{{7, 7, 7, 9}, {1, 1, 2, 2}, {6, 0, 0, 0}}));
}

TEST_F(IntergraphReader, BilevelRunLinesThatDoNotFitAreFatal)
{
    // Width 4: a line of width + 1 runs fits, in the host's order.
    FileBytes fits(true);
    fits.u16(0x5900).u16(2 + 5).u16(0).u16(0).u16(0).u16(1).u16(1).u16(1).u16(1);
    open_bytes(bytetest::ig_file_of({.big = true, .type = 9}, 4, 1, {fits.str()}));
    EXPECT_EQ(image_.bits_per_sample, 16);
    const uint8_t* s = next();
    EXPECT_EQ(image_.pixels_per_scan, 5u);
    const uint16_t want[5] = {0, 1, 1, 1, 1};
    EXPECT_EQ(std::memcmp(s, want, sizeof want), 0);

    const struct {
        std::string data;
        const char* bytes;
    } cases[] = {
        {FileBytes(false).u16(0).u16(1).u16(0).u16(0).str(), "-2"},          // fewer words than the header's
        {FileBytes(false).u16(0).u16(2 + 6).u16(0).u16(0).str(), "12"},      // more runs than width + 1
        {FileBytes(false).u16(0).u16(2 + 3).u16(0).u16(0).u16(4).str(), "6"},  // the file ends first
        {FileBytes(false).u16(0).u16(2).str(), "8"},                         // a header cut short
    };
    for (const auto& c : cases) {
        open_bytes(bytetest::ig_file_of({.type = 9}, 4, 1, {c.data}));
        EXPECT_EXIT(next(), testing::ExitedWithCode(4),
                    std::string("^%RASTER-E-FREAD File read error. Could not read ") + c.bytes + " bytes from metafile\n$");
    }
}

// A listed table stores each colour at its slot; a slot beyond the table is passed over, and
// values whose slot is not listed show as grey.
TEST_F(IntergraphReader, ListedColourTableEntriesGoToTheirSlots)
{
    const bytetest::Raster r{5, 1, 1, {0, 1, 2, 3, 200}};
    std::string bytes = bytetest::ig_file({.table_type = 2, .palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}}, r);
    const Rows want{{10, 20, 30, 40, 50, 60, 70, 80, 90, 3, 3, 3, 200, 200, 200}};
    open_bytes(bytes);
    EXPECT_EQ(rgb_rows(), want);
    // An entry count far beyond the file reads the entries the file holds: here the header's
    // zeros after the table, which make slot 0 black.
    put32(bytes, 536, 100000);
    open_bytes(bytes);
    Rows zeros = want;
    std::fill_n(zeros[0].begin(), 3, 0);
    EXPECT_EQ(rgb_rows(), zeros);
}

// Refused by the header reading, which the reader's open makes message 27.
TEST_F(IntergraphReader, TileDirectoriesThatDoNotFitAreRefused)
{
    bytetest::Raster r{300, 140, 1, std::vector<uint8_t>(300 * 140, 9)};
    const std::string good = bytetest::ig_file({.tile = 128}, r);  // 3 x 2 tiles, the last column 44 wide
    const size_t tiles = 1536, directory = tiles + 128;
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"tile size 0", tiles + 120, 0},
        {"tile size above 65536", tiles + 120, 65537},
        {"5 directory entries", tiles + 4, 6 * 5 + 59},
        {"no directory entries", tiles + 4, 0},
        {"tiles of a type without pixels", tiles + 18, 65},
        {"a tile beyond the end", directory + 12 * 5, uint32_t(good.size() - tiles + 1)},
        {"a tile running past the end", directory + 8, uint32_t(good.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        put32(bytes, c.at, c.value);
        IgHeader h;
        EXPECT_EQ(read_header(write(bytes), &h), 1);
    }
    IgHeader h;
    ASSERT_EQ(read_header(write(good), &h), 0);
    EXPECT_EQ(h.tiles_across, 3u);
    EXPECT_EQ(h.tiles_down, 2u);
    // A directory that the file cuts short.
    EXPECT_EQ(h.width - 2 * h.tile_size, 44u);
    const std::string cut = write(good.substr(0, directory + 30));
    EXPECT_EXIT(open(cut), testing::ExitedWithCode(4), "^%RASTER-E-FREAD File read error. Could not read 72 bytes from metafile\n$");
}

// A tiled image of no width has no tiles in any of its rows of tiles: it opens at once, its
// height in lines of tiles one line high notwithstanding.
TEST_F(IntergraphReader, TiledImageOfNoWidthOpensAtOnce)
{
    const std::clock_t start = std::clock();
    open(write(bytetest::ig_file_of({.type = 9, .tile = 1}, 0, 0xFFFFFFFF, {})));
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
    EXPECT_EQ(image_.scans, 0xFFFFFFFFu);
    EXPECT_EQ(image_.pixels_per_scan, 0u);
}

TEST_F(IntergraphReader, DamagedGroup4DataWarnOnce)
{
    const std::vector<uint8_t> strip = filebytes::read<std::vector<uint8_t>>("data/g4-varied-lsb.g4");
    const std::string path = write(bytetest::ig_file_of({.type = 24}, 101, 64, {std::string(strip.begin(), strip.begin() + 200)}));
    open(path);
    scan_.assign(image_.bytes_per_scan, 0);
    testing::internal::CaptureStderr();
    for (uint32_t y = 0; y < image_.scans; ++y) next();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.rfind("%RASTER-W-GETSCAN Data input read error. " + path + " : Group 4 data end in line ", 0), 0u)
        << messages;
    EXPECT_EQ(messages.find('\n'), messages.size() - 1);
    // The last line is white: one run of the width.
    EXPECT_EQ(image_.pixels_per_scan, 1u);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(scan_.data())[0], 101u);
}

// The COT writer's files (type 2, a 256-entry table, 08 09) read back to the rows written.
TEST_F(IntergraphReader, CotWriterFilesReadBackToTheirRows)
{
    std::array<uint8_t, 768> palette;
    for (size_t i = 0; i < 768; ++i) palette[i] = uint8_t(i * 5 + i / 3);
    const Rows values{{0, 1, 2, 3, 250}, {9, 8, 7, 6, 255}};
    for (uint8_t* colours : {static_cast<uint8_t*>(nullptr), palette.data()}) {
        RgbOptions options;
        rgb_default_options(&options);
        options.output_file = dir_.path() + "image.cot";
        RgbImage image;
        rgb_init_image(&image);
        image.scans = 2;
        image.pixels_per_scan = 5;
        image.samples_per_pixel = 1;
        image.bytes_per_scan = 5;
        image.colour_model = colours ? kPalette : kGrey;
        image.scan_layout = kOneSample;
        image.palette = colours;
        testing::internal::CaptureStderr();
        auto writer = ig_init_output();
        ASSERT_EQ(writer->open(options, image), 0);
        for (const std::vector<uint8_t>& row : values) ASSERT_EQ(writer->put_scan(options, image, row.data()), 0);
        ASSERT_EQ(writer->end(options, image), 0);
        testing::internal::GetCapturedStderr();

        open(*options.output_file);
        scan_.assign(image_.bytes_per_scan, 0);
        Rows want;
        for (const std::vector<uint8_t>& row : values) {
            want.emplace_back();
            for (uint8_t v : row)
                for (size_t c = 0; c < 3; ++c) want.back().push_back(colours ? colours[3 * v + c] : v);
        }
        EXPECT_EQ(rgb_rows(), want);
    }
}

// Application packets: a statistics packet, a histogram packet and a packet of length 0 that
// ends the walk, in either byte order.
std::string packets(bool big)
{
    FileBytes b = bytetest::ig_header({.big = big}, 1, 1);
    b.put(540, 1600, 4);
    b.u8(0x55).at(1600);
    b.u16(2).u16(15).u32(112);  // statistics: 224 bytes
    b.u16(7).u16(2).u16(1).u16(0);
    for (int i = 0; i < 16; ++i) b.f64(i + 0.25);
    for (int i = 0; i < 10; ++i) b.u16(100 + i);
    for (int i = 0; i < 8; ++i) b.f64(1.0 - 0.5 * i);
    b.u16(1).u16(2);
    b.u16(2).u16(16).u32(7);  // a histogram: the id and 3 bins
    b.u16(9).u32(5).u32(6).u32(4000000000u);
    b.u16(5).u16(1).u32(0);
    return b.str();
}

std::string dump(const std::string& path, bool little, long start)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, start, SEEK_SET);
    testing::internal::CaptureStdout();
    ParseAppPackets(f, little);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::ftell(f), start);  // the file position is back
    std::fclose(f);
    return out;
}

TEST(IntergraphPackets, DumpShowsEachPacketAndTheStatisticsFields)
{
    ScratchDir dir;
    for (const bool big : {false, true}) {
        const std::string path = dir.write("p.ig", packets(big));
        EXPECT_EQ(dump(path, !big, 1536),
                  "currloc = 1600\n"
                  "AppPacket found @ offset 1600, type = 2, subtype = 15\n"
                  "id = 7, version = 2, stats_valid = 1\n"
                  "sample_pct = 0.250000\nmin = 1.250000\nmax = 2.250000\nrange = 3.250000\nmean = 4.250000\n"
                  "median = 5.250000\nstd_dev = 6.250000\nvariance = 7.250000\nmode = 8.250000\nskewness = 9.250000\n"
                  "wt_sum = 10.250000\npct_ratio = 11.250000\nvar_sum = 12.250000\npix_gain = 13.250000\n"
                  "bin_offset = 14.250000\nthird_moment = 15.250000\n"
                  "sample_ct = 100\narea_flg = 101\nsl = 102\nsp = 103\nnl = 104\nnp = 105\nx = 106\ny = 107\n"
                  "mid = 108\nmedian_flag = 109\n"
                  "reserved0 = 1.000000\nreserved1 = 0.500000\nreserved2 = 0.000000\nreserved3 = -0.500000\n"
                  "reserved4 = -1.000000\nreserved5 = -1.500000\nreserved6 = -2.000000\nreserved7 = -2.500000\n"
                  "compressed_map = 1\ncompressed_hist = 2\n"
                  "currloc = 1832\n"
                  "AppPacket found @ offset 1832, type = 2, subtype = 16\n"
                  "currloc = 1854\n"
                  "AppPacket found @ offset 1854, type = 5, subtype = 1\n");
        FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 1832 + 8, SEEK_SET);
        testing::internal::CaptureStdout();
        ParseHistPacket(f, !big, 7);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "id = 9\n0 has value 5\n1 has value 6\n2 has value 4000000000\n");
        std::fclose(f);
    }
}

TEST(IntergraphPackets, NoPacketsAndPacketsPastTheEnd)
{
    ScratchDir dir;
    EXPECT_EQ(dump(dir.write("none.ig", bytetest::ig_file({}, bytetest::Raster{1, 1, 1, {0}})), true, 0),
              "No AppPackets found\n");
    std::string bytes = packets(false);
    put32(bytes, 1600 + 4, 1000);  // the statistics packet runs past the end of the file
    EXPECT_EQ(dump(dir.write("long.ig", bytes), true, 0),
              "currloc = 1600\nAppPacket found @ offset 1600, type = 2, subtype = 15\nReached EOF\n");
    put32(bytes, 540, 5000);
    EXPECT_EQ(dump(dir.write("beyond.ig", bytes), true, 0), "currloc = 5000\nReached EOF\n");
}

}  // namespace
}  // namespace raster

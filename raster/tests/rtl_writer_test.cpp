// The RTL writer: header bytes, row codes, adaptive blocks, footer and failures.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "rtl_decode.h"
#include "writers/rtl_encode.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using Bytes = std::vector<uint8_t>;

// Embedded NUL bytes are kept, so a job compares exactly with the expected strings built with
// explicit lengths.
std::string text(const Bytes& b)
{
    return {b.begin(), b.end()};
}

Bytes bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Bilevel packs 8 pixels a byte, rounded up (10 pixels give 2 bytes), and grey uses one byte a
// pixel. Other models take 3 bytes a pixel and keep rgb_init_image's sample fields and layout;
// RowAssemblyAndEveryMethodRoundTrips shows such scans are read as three planes one after another.
RgbImage make_image(int model, uint32_t pixels, uint32_t scans)
{
    RgbImage image;
    rgb_init_image(&image);
    image.colour_model = model;
    image.pixels_per_scan = pixels;
    image.scans = scans;
    if (model == kBilevel) {
        image.samples_per_pixel = 1;
        image.bits_per_sample = 1;
        image.bytes_per_scan = (pixels + 7) / 8;
        image.scan_layout = kOneSample;
    } else if (model == kGrey) {
        image.samples_per_pixel = 1;
        image.bytes_per_scan = pixels;
        image.scan_layout = kOneSample;
    } else {
        image.bytes_per_scan = 3 * pixels;
    }
    return image;
}

class RtlWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array. Each test
        // gets its own directory.
        char pattern[] = "/tmp/rtlwriterXXXXXX";
        dir_ = mkdtemp(pattern);
        rgb_default_options(&options_);
        // Sends the job to the file that write_job reads back, not to standard output.
        options_.rtl_to_stdout = 0;
        options_.output_file = dir_ + "/job.rtl";
    }
    void TearDown() override
    {
        // Only job.rtl is removed, so rmdir succeeds only if the test left no other file behind.
        std::remove((dir_ + "/job.rtl").c_str());
        rmdir(dir_.c_str());
    }

    // Runs the writer over the rows and returns the job's bytes; stderr goes to err_.
    Bytes write_job(RgbImage image, const std::vector<Bytes>& rows)
    {
        // The capture spans open, put_scan and end, so err_ holds every message of the job.
        testing::internal::CaptureStderr();
        auto writer = rtl_init_output();
        EXPECT_EQ(writer->open(options_, image), 0);
        for (const Bytes& row : rows) EXPECT_EQ(writer->put_scan(options_, image, row.data()), 0);
        EXPECT_EQ(writer->end(options_, image), 0);
        err_ = testing::internal::GetCapturedStderr();
        // The file is read only after end: UnopenableFileAndLostBytes shows bytes are held in a
        // buffer until end flushes them.
        return rtltest::read_file(*options_.output_file);
    }

    std::string dir_;
    RgbOptions options_;
    std::string err_;
};

// Every job ends with end raster, an HP-GL/2 PG, the universal exit and PJL EOJ.
const std::string kFooter = "\x1b*rC\x1b%0B;PG;\x1b%-12345X@PJL EOJ";

// Only the render mode, resolution and paper length and width vary. The header ends with the ESC E
// reset right after the language line.
std::string pjl_header(const char* render, int resolution, int length, int width)
{
    return "\x1b%-12345X@PJL SET MIRROR=OFF\r\n@PJL SET PALETTESOURCE=SOFTWARE\r\n@PJL SET RENDERMODE=" +
           std::string(render) + "\r\n@PJL SET RESOLUTION=" + std::to_string(resolution) +
           "\r\n@PJL SET RET=OFF\r\n@PJL SET PRINTAREA=FULLSIZE\r\n@PJL SET ORIENTATION=PORTRAIT\r\n"
           "@PJL SET MARGIN=NORMAL\r\n@PJL SET PAPERLENGTH=" + std::to_string(length) +
           "\r\n@PJL SET PAPERWIDTH=" + std::to_string(width) +
           "\r\n@PJL SET PAGELENGTHACCURACY=EXACT\r\n@PJL ENTER LANGUAGE=HPGL2\r\n\x1b" "E";
}

TEST_F(RtlWriterTest, DefaultResolutionHeaderOfSmallBilevelImage)
{
    // With no dpi given, the writer falls back to 300 with a warning. A bilevel image gets config
    // bytes 0,0,1,1,1,1, method 5 and start mode 1.
    const Bytes job = write_job(make_image(kBilevel, 1000, 1000), {});
    const std::string want = pjl_header("GRAYSCALE", 300, 8113, 8113) +
                             "\x1b%0BBP5,1;QL0;PS3386;\x1b%0A\x1b&a1N\x1b*v6W" + std::string("\0\0\1\1\1\1", 6) +
                             "\x1b*t300R\x1b*r1000S\x1b*r1000T\x1b*b5M\x1b*r1A" + kFooter;
    EXPECT_EQ(text(job), want);
    EXPECT_EQ(err_, "Output dpi not specified, default to 300 dpi.\n%RASTER-I-OUTPUT File is " +
                        *options_.output_file + "\n");
}

TEST_F(RtlWriterTest, SizedHeaderOfRgbImage)
{
    options_.rtl_dpi = 600;
    // With the size flag set, the destination size is 720 units per size step: 10 gives *t7200H
    // and 20 gives *t14400V. No dpi warning appears since rtl_dpi is set.
    options_.rtl_size_flag = 1;
    options_.rtl_size_x = 10;
    options_.rtl_size_y = 20;
    options_.print_mode = 100;
    const Bytes job = write_job(make_image(kRgb, 4, 0), {});
    // RGB gets COLOR, config 0,3,0,8,8,8, method 0 at 4 pixels and start mode 3. print_mode 100
    // appears as QL100.
    const std::string want = pjl_header("COLOR", 600, 16560, 9360) +
                             "\x1b%0BBP5,1;QL100;PS20320;\x1b%0A\x1b&a1N\x1b*v6W" + std::string("\0\3\0\10\10\10", 6) +
                             "\x1b*r4S\x1b*r0T\x1b*t7200H\x1b*t14400V\x1b*b0M\x1b*r3A" + kFooter;
    EXPECT_EQ(text(job), want);
    EXPECT_EQ(err_.find("dpi"), std::string::npos);
}

TEST_F(RtlWriterTest, GreyImageGetsItsPaletteBeforeTheRaster)
{
    options_.rtl_dpi = 100;
    // A grey job carries config 0,1,8,8,8,8 and a 256-entry grey palette written between *b5M and
    // the raster start.
    const rtltest::RtlJob job = rtltest::decode_rtl(write_job(make_image(kGrey, 3, 2), {{0, 128, 255}, {0, 128, 255}}));
    EXPECT_EQ(job.config, Bytes({0, 1, 8, 8, 8, 8}));
    EXPECT_EQ(job.pjl[2], "@PJL SET RENDERMODE=GRAYSCALE");
    ASSERT_EQ(job.palette_entries, 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(job.palette[size_t(i)], std::vector<int>({i, i, i, i}));
    EXPECT_EQ(job.methods, std::vector<int>{5});
    EXPECT_EQ(job.rows, std::vector<Bytes>({{0, 128, 255}, {0, 128, 255}}));
    const std::string raw = text(rtltest::read_file(*options_.output_file));
    EXPECT_NE(raw.find("\x1b*b5M\x1b*v0a0b0c0I\x1b*v1a1b1c1I"), std::string::npos);
    EXPECT_NE(raw.find("\x1b*v255a255b255c255I\x1b*r1A"), std::string::npos);
}

TEST_F(RtlWriterTest, MethodChoice)
{
    struct Row {
        int model;
        uint32_t pixels;
        const char* compression;
        int method;
        bool warns;
    };
    // Adaptive holds only rows under 16383 bytes: 5460 RGB pixels make 16380 bytes, while 5461
    // make 16383 and fall to seed row (3). Names are matched case-sensitively, so "PackBits" warns
    // and gets grey's default 5, and "zip" warns and gets RGB's default 0.
    const Row rows[] = {
        {kRgb, 10, nullptr, 0, false},         {kRgb, 10, "adaptive", 5, false},
        {kRgb, 5460, "adaptive", 5, false},    {kRgb, 5461, "adaptive", 3, false},
        {kBilevel, 8 * 16382, nullptr, 5, false}, {kBilevel, 8 * 16383, nullptr, 3, false},
        {kGrey, 16383, nullptr, 3, false},     {kGrey, 10, "none", 0, false},
        {kGrey, 10, "rle", 1, false},          {kGrey, 10, "packbits", 2, false},
        {kGrey, 10, "seedrow", 3, false},      {kGrey, 10, "PackBits", 5, true},
        {kRgb, 10, "zip", 0, true},
    };
    options_.rtl_dpi = 300;
    for (const Row& r : rows) {
        // Reset on each pass, so a row without a compression name sees the default rather than the
        // previous row's choice.
        options_.output_compression.reset();
        if (r.compression) options_.output_compression = r.compression;
        const rtltest::RtlJob job = rtltest::decode_rtl(write_job(make_image(r.model, r.pixels, 0), {}));
        EXPECT_EQ(job.methods, std::vector<int>{r.method}) << r.pixels << " " << (r.compression ? r.compression : "");
        // The warning must begin err_, not merely appear in it.
        EXPECT_EQ(err_.find("%RASTER-W-WARNING Compression '") == 0, r.warns) << err_;
    }
}

TEST(RtlEncode, PackBits)
{
    struct Row {
        Bytes in, out;
    };
    // 130 distinct bytes need a full 128-byte literal (0x7f) and then two more. The last two come
    // out as two one-byte literals, as packbits_by_bytes also cuts them.
    Bytes long_literal(130), long_run(130, 7);
    for (size_t i = 0; i < long_literal.size(); ++i) long_literal[i] = uint8_t(i);
    Bytes literal_out{0x7f};
    literal_out.insert(literal_out.end(), long_literal.begin(), long_literal.begin() + 128);
    literal_out.insert(literal_out.end(), {0, 128, 0, 129});
    const Row rows[] = {
        {{9, 9, 4}, {0xff, 9, 0x00, 4}},
        {{1, 2, 3}, {0x01, 1, 2, 0x00, 3}},
        {{5}, {0x00, 5}},
        {{1, 2, 2}, {0x00, 1, 0xff, 2}},
        {{1, 1, 2, 2}, {0xff, 1, 0xff, 2}},  // no empty literal between two runs
        {long_run, {0x81, 7, 0xff, 7}},        // 128 + 2: the rest is a run again
        {long_literal, literal_out},
        {{}, {}},
    };
    for (const Row& r : rows) {
        // Twice the input plus 2 bytes is room enough for these rows. The encoder's return value
        // trims the buffer to the encoded length.
        Bytes out(2 * r.in.size() + 2);
        out.resize(size_t(encodePackBits(r.in.data(), out.data(), int(r.in.size()))));
        EXPECT_EQ(out, r.out);
        // Each encoded row must also decode back to its input through the test decoder.
        EXPECT_EQ(rtltest::unpack_packbits(out.data(), out.size()), r.in);
    }
}

TEST(RtlEncode, RunLength)
{
    Bytes row(300, 0xaa);
    row.push_back(1);
    Bytes out(2 * row.size());
    out.resize(size_t(encodeRLE(row.data(), out.data(), int(row.size()))));
    // 301 bytes: a 256-byte run (255, 0xaa), 44 more (43, 0xaa), then the single 1 (0, 1).
    EXPECT_EQ(out, Bytes({255, 0xaa, 43, 0xaa, 0, 1}));
}

TEST(RtlEncode, SeedRowOffsetsAndPieces)
{
    Bytes seed(400, 0), row(400, 0);
    for (int i = 0; i < 10; ++i) row[size_t(i)] = uint8_t(i + 1);
    row[12] = 0x20;
    row[44] = 0x44;   // 31 unchanged bytes before it
    row[331] = 0x33;  // 286 unchanged: 31 + 255
    Bytes difference(400);
    for (size_t i = 0; i < row.size(); ++i) difference[i] = row[i] != seed[i];
    Bytes out(800);
    out.resize(size_t(CompressBuffer(3, difference.data(), row.data(), out.data(), 400)));
    // 0xe0 is 8 bytes at offset 0, 0x20 is 2 bytes at offset 0, and 0x02 is 1 byte after 2
    // unchanged ones. 0x1f 0x00 gives offset 31, and 0x1f 0xff 0x00 gives 31 + 255 = 286.
    const Bytes want = {0xe0, 1, 2, 3, 4, 5, 6, 7, 8, 0x20, 9, 10, 0x02, 0x20, 0x1f, 0x00, 0x44, 0x1f, 0xff, 0x00, 0x33};
    EXPECT_EQ(out, want);
    rtltest::apply_delta(out.data(), out.size(), seed);
    EXPECT_EQ(seed, row);

    const Bytes none(400, 0);
    // With no byte marked as changed, the seed row code writes nothing.
    EXPECT_EQ(encodeSeedRow(none.data(), row.data(), out.data(), 400), 0);
    testing::internal::CaptureStderr();
    // Method 4 has no encoder: -1 and a message on stderr.
    EXPECT_EQ(CompressBuffer(4, none.data(), row.data(), out.data(), 400), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unsupported compression method 4.\n");
}

// The row codes cut byte by byte, as their rules read; the writer's word-wise scans must
// cut the same.
Bytes packbits_by_bytes(const Bytes& row)
{
    Bytes out;
    const size_t length = row.size();
    for (size_t p = 0; p < length;) {
        size_t run = 1;
        while (p + run < length && run < 128 && row[p + run] == row[p]) ++run;
        // Two or more equal bytes make a repeat piece of up to 128 bytes, coded 1 - run.
        if (run >= 2) {
            out.insert(out.end(), {uint8_t(1 - int(run)), row[p]});
            p += run;
            continue;
        }
        size_t count = 1;
        while (count < 128 && p + count + 1 < length && row[p + count + 1] != row[p + count]) ++count;
        out.push_back(uint8_t(count - 1));
        out.insert(out.end(), row.begin() + std::ptrdiff_t(p), row.begin() + std::ptrdiff_t(p + count));
        p += count;
    }
    return out;
}

Bytes rle_by_bytes(const Bytes& row)
{
    Bytes out;
    for (size_t p = 0; p < row.size();) {
        size_t run = 1;
        while (p + run < row.size() && run < 256 && row[p + run] == row[p]) ++run;
        // At most 256 bytes per pair, since the count byte holds run - 1.
        out.insert(out.end(), {uint8_t(run - 1), row[p]});
        p += run;
    }
    return out;
}

Bytes seed_row_by_bytes(const Bytes& difference, const Bytes& row)
{
    Bytes out;
    size_t offset = 0;
    for (size_t p = 0; p < row.size();) {
        if (!difference[p]) {
            ++p;
            ++offset;
            continue;
        }
        size_t count = 1;
        while (count < 8 && p + count < row.size() && difference[p + count]) ++count;
        // The command byte holds at most 31 as its offset. From 31 on, 255s and then the remainder
        // follow, with the remainder always written even when 0, so offset 31 gives 0x1f then
        // 0x00.
        out.push_back(uint8_t(((count - 1) << 5) | std::min<size_t>(offset, 31)));
        if (offset >= 31) {
            for (offset -= 31; offset >= 255; offset -= 255) out.push_back(255);
            out.push_back(uint8_t(offset));
        }
        out.insert(out.end(), row.begin() + std::ptrdiff_t(p), row.begin() + std::ptrdiff_t(p + count));
        p += count;
        // Offsets count from the end of the previous piece, so the count restarts after each one.
        offset = 0;
    }
    return out;
}

// Runs, literal stretches and unchanged stretches of every length around 8, 128 and 256 bytes,
// starting at every alignment.
TEST(RtlEncode, WordScansCutAsTheByteRulesRead)
{
    // The lengths sit around 8 (the seed row's largest piece), 31 and 286 (offset extension
    // bytes), 128 (the PackBits limit) and 256 (the RLE limit).
    const size_t lengths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 30, 31, 32, 126, 127, 128, 129, 130, 255, 256, 257, 287};
    for (size_t shift = 0; shift < 8; ++shift) {
        // shift equal leading bytes move every later stretch to another alignment, exercising the
        // writer's word-wise scans at each start.
        Bytes row(shift, 5), seed(shift, 5);
        uint8_t value = 0;
        for (size_t length : lengths) {
            row.insert(row.end(), length, ++value);  // a run
            seed.insert(seed.end(), length, value);
            for (size_t i = 0; i < length; ++i) {    // a literal stretch, changed in every byte
                row.push_back(uint8_t(++value));
                // The seed differs from the row in every literal byte but matches every run, so
                // the seed row code sees changed stretches and unchanged stretches of each length.
                seed.push_back(uint8_t(value + 1));
            }
        }
        row.push_back(value);  // the last byte repeats: a literal must stop before it
        seed.push_back(value);
        Bytes difference(row.size());
        for (size_t i = 0; i < row.size(); ++i) difference[i] = row[i] != seed[i];
        const int n = int(row.size());
        Bytes out(2 * row.size() + 2);
        out.resize(size_t(encodePackBits(row.data(), out.data(), n)));
        EXPECT_EQ(out, packbits_by_bytes(row)) << "shift " << shift;
        // The buffer is grown back before each encoder, since the previous resize shrank it to
        // that encoder's output.
        out.resize(2 * row.size() + 2);
        out.resize(size_t(encodeRLE(row.data(), out.data(), n)));
        EXPECT_EQ(out, rle_by_bytes(row)) << "shift " << shift;
        out.resize(2 * row.size() + 2);
        out.resize(size_t(encodeSeedRow(difference.data(), row.data(), out.data(), n)));
        EXPECT_EQ(out, seed_row_by_bytes(difference, row)) << "shift " << shift;
        // The seed row code applied to the seed must rebuild the row exactly.
        rtltest::apply_delta(out.data(), out.size(), seed);
        EXPECT_EQ(seed, row) << "shift " << shift;
    }
}

TEST_F(RtlWriterTest, AdaptiveBlockWithDuplicateRecord)
{
    options_.rtl_dpi = 300;
    const Bytes job = write_job(make_image(kBilevel, 16, 3), {{0xff, 0x00}, {0xff, 0x00}, {0x0f, 0x00}});
    // Row 1 is a delta of 1 byte at offset 0 from a zero seed, row 2 is a duplicate record of one
    // row, and row 3 changes byte 0 to 0x0f. 5 + 3 + 5 = 13 bytes, and the adaptive count is
    // written space-padded to five characters.
    const std::string block = std::string("\x1b*b   13W") + std::string("\3\0\2\0\xff", 5) + std::string("\5\0\1", 3) +
                              std::string("\3\0\2\0\x0f", 5);
    const std::string raw = text(job);
    ASSERT_GE(raw.size(), block.size() + kFooter.size());
    EXPECT_EQ(raw.substr(raw.size() - block.size() - kFooter.size()), block + kFooter);
}

// A seed row as short as the PackBits row loses to it: a row of 128 blank bytes after one
// that begins black is two bytes either way.
TEST_F(RtlWriterTest, AdaptiveTieGoesToPackBits)
{
    options_.rtl_dpi = 300;
    Bytes first(128, 0);
    first[0] = 0xff;
    const Bytes job = write_job(make_image(kBilevel, 1024, 2), {first, Bytes(128, 0)});
    // Row 1 as a delta is 2 bytes (0x00, 0xff). Row 2 is 2 bytes either way, as a delta 0x00 0x00
    // or as PackBits 0x81 0x00, and the tie goes to PackBits: 5 + 5 = 10.
    const std::string block =
        std::string("\x1b*b   10W") + std::string("\3\0\2\0\xff", 5) + std::string("\2\0\2\x81\0", 5);
    const std::string raw = text(job);
    ASSERT_GE(raw.size(), block.size() + kFooter.size());
    EXPECT_EQ(raw.substr(raw.size() - block.size() - kFooter.size()), block + kFooter);
}

TEST_F(RtlWriterTest, AdaptiveBlocksStayUnderTheirLimitAndRestartWithPackBits)
{
    options_.rtl_dpi = 300;
    const uint32_t width = 4000;
    std::vector<Bytes> rows;
    for (int r = 0; r < 30; ++r) {
        Bytes row(width);
        // The formula gives bytes that vary along the row and between rows. Every fifth row copies
        // the one before it, giving duplicate records.
        for (uint32_t i = 0; i < width; ++i) row[i] = uint8_t((i * 7 + uint32_t(r) * 13 + (i >> 3)) % 251);
        if (r % 5 == 4) row = rows.back();  // some duplicates
        rows.push_back(row);
    }
    const Bytes job = write_job(make_image(kGrey, width, 30), rows);
    const rtltest::RtlJob decoded = rtltest::decode_rtl(job);
    // Rows decode correctly across block boundaries, so seed rows carry over between blocks.
    EXPECT_EQ(decoded.rows, rows);
    // Every block's data fits the limit; each block after the first starts with a PackBits row.
    const std::string raw = text(job);
    int blocks = 0;
    for (size_t at = raw.find("\x1b*b"); at != std::string::npos; at = raw.find("\x1b*b", at + 1)) {
        // A block transfer is ESC * b, a five-character count and W, 9 characters in all. Other *b
        // commands fail the W check.
        const std::string command = raw.substr(at, 9);
        if (command.back() != 'W') continue;
        // std::stoi skips the leading spaces of the padded count.
        const int size = std::stoi(command.substr(3, 5));
        EXPECT_LE(size, 32767);
        if (blocks++ > 0) {
            // The byte after the W is the block's first record command, and 2 is PackBits.
            EXPECT_EQ(raw[at + 9], 2);
        }
    }
    EXPECT_GT(blocks, 2);
}

TEST_F(RtlWriterTest, SeedRowRepeatIsAnEmptyTransfer)
{
    options_.rtl_dpi = 300;
    options_.output_compression = "seedrow";
    const std::string raw = text(write_job(make_image(kBilevel, 16, 2), {{0x80, 0x01}, {0x80, 0x01}}));
    // The first row is one delta piece (0x20: 2 bytes at offset 0), 3 bytes in all. The identical
    // second row is a transfer of zero bytes, and counts outside adaptive blocks carry no padding.
    EXPECT_NE(raw.find("\x1b*b3W\x20\x80\x01\x1b*b0W\x1b*rC"), std::string::npos);
}

TEST_F(RtlWriterTest, RowAssemblyAndEveryMethodRoundTrips)
{
    options_.rtl_dpi = 300;
    RgbImage planes = make_image(kRgb, 3, 2);
    const std::vector<Bytes> scans = {{1, 2, 3, 10, 20, 30, 100, 200, 250}, {1, 2, 3, 10, 20, 30, 100, 200, 251}};
    const std::vector<Bytes> rows = {{1, 10, 100, 2, 20, 200, 3, 30, 250}, {1, 10, 100, 2, 20, 200, 3, 30, 251}};
    for (const char* method : {"none", "rle", "packbits", "seedrow", "adaptive"}) {
        options_.output_compression = method;
        // Scans given as three planes (R, then G, then B) come out as pixel-interleaved rows under
        // every method.
        EXPECT_EQ(rtltest::decode_rtl(write_job(planes, scans)).rows, rows) << method;
    }
    // Pixel-interleaved with a fourth sample keeps the first three bytes of each pixel.
    RgbImage rgba = make_image(kRgb, 2, 1);
    rgba.scan_layout = kInterleaved;
    rgba.samples_per_pixel = 4;
    rgba.bytes_per_scan = 8;
    options_.output_compression = "none";
    EXPECT_EQ(rtltest::decode_rtl(write_job(rgba, {{1, 2, 3, 9, 4, 5, 6, 9}})).rows, std::vector<Bytes>({{1, 2, 3, 4, 5, 6}}));
}

TEST_F(RtlWriterTest, RefusedImages)
{
    options_.rtl_dpi = 300;
    RgbImage palette = make_image(kGrey, 4, 1);
    palette.colour_model = kPalette;
    // A palette image is refused at open with 1, and no output file is created.
    EXPECT_EQ(rtl_init_output()->open(options_, palette), 1);
    EXPECT_NE(access(options_.output_file->c_str(), F_OK), 0);

    RgbImage thin = make_image(kRgb, 4, 1);
    thin.samples_per_pixel = 1;
    auto writer = rtl_init_output();
    testing::internal::CaptureStderr();
    // Open accepts an RGB image with one sample a pixel. The refusal comes only at put_scan, with
    // 1 and a message.
    ASSERT_EQ(writer->open(options_, thin), 0);
    const Bytes scan(12);
    EXPECT_EQ(writer->put_scan(options_, thin, scan.data()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid Image format.\n");

    RgbImage grey2 = make_image(kGrey, 4, 1);
    grey2.samples_per_pixel = 2;
    // Grey with two samples ends the process with code 5 at put_scan, so it runs as a death test.
    EXPECT_EXIT(
        {
            auto w = rtl_init_output();
            w->open(options_, grey2);
            w->put_scan(options_, grey2, scan.data());
        },
        testing::ExitedWithCode(5), "Unsupported image format.\n");
}

TEST_F(RtlWriterTest, StandardOutputJobAndItsLoss)
{
    options_.rtl_dpi = 300;
    options_.rtl_to_stdout = 1;
    RgbImage image = make_image(kBilevel, 8, 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto writer = rtl_init_output();
    ASSERT_EQ(writer->open(options_, image), 0);
    const Bytes scan = {0x3c};
    ASSERT_EQ(writer->put_scan(options_, image, scan.data()), 0);
    ASSERT_EQ(writer->end(options_, image), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The job on standard output decodes with its row and EOJ, and no file is created.
    const rtltest::RtlJob job = rtltest::decode_rtl(bytes(testing::internal::GetCapturedStdout()));
    EXPECT_EQ(job.rows, std::vector<Bytes>({{0x3c}}));
    EXPECT_TRUE(job.eoj);
    EXPECT_EQ(err, "%RASTER-I-OUTPUT File is stdout\n");
    EXPECT_NE(access(options_.output_file->c_str(), F_OK), 0);

    // After -s the job would vanish: the writer refuses it.
    options_.streams_discarded = true;
    // With streams discarded, open exits with code 5 rather than write a job that would be lost.
    EXPECT_EXIT(rtl_init_output()->open(options_, image), testing::ExitedWithCode(5),
                "RTLOPEN, could not open file stdout: standard output was discarded by -s");
}

TEST_F(RtlWriterTest, UnopenableFileAndLostBytes)
{
    options_.rtl_dpi = 300;
    RgbImage image = make_image(kBilevel, 8, 1);
    options_.output_file = dir_ + "/missing/job.rtl";
    // A missing directory makes open exit with code 5.
    EXPECT_EXIT(rtl_init_output()->open(options_, image), testing::ExitedWithCode(5),
                "%RASTER-E-RTLOPEN, could not open file File is .*/missing/job.rtl.\n");

    // A full disk shows only when the buffered job is flushed: the end must fail.
    options_.output_file = "/dev/full";
    auto writer = rtl_init_output();
    testing::internal::CaptureStderr();
    ASSERT_EQ(writer->open(options_, image), 0);
    EXPECT_NE(writer->end(options_, image), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("OUTPUT File is"), std::string::npos);
}

TEST_F(RtlWriterTest, FirstResetFollowsTheLanguageLine)
{
    options_.rtl_dpi = 300;
    options_.output_compression = "none";
    // Row data holding ESC E must come after the header's reset.
    const std::string raw = text(write_job(make_image(kGrey, 2, 1), {{0x1b, 'E'}}));
    // 27 is the length of "@PJL ENTER LANGUAGE=HPGL2\r\n". Since find returns the first ESC E, the
    // row's own ESC E must come later.
    EXPECT_EQ(raw.find("\x1b" "E"), raw.find("@PJL ENTER LANGUAGE=HPGL2\r\n") + 27);
}

}  // namespace

// The separation raster writer of the viewer build: compression and packing by hand-worked
// bytes, the header as tabled, the label, the failures that end the process; everything it
// writes is read back with the tests' own decoder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/plotter_config.h"
#include "file_bytes.h"
#include "filter_harness.h"
#include "scratch_dir.h"
#include "writers/writers.h"
#include "writers/yovr/label.h"
#include "writers/yovr/module.h"
#include "yovr_codec.h"

namespace {

using namespace raster;
using yovrtest::Bytes;
using yovrtest::Rows;

// Relative to the working directory the tests run in, like kFontFile; the committed font the label
// glyphs are compared with.
const std::string kFont = "../writers/yovr/yrast.font";

// Row r of glyph g of the committed font, as 4 bytes.
Bytes glyph_row(int g, int r)
{
    // Loaded once for all calls; glyph g begins at byte 128 × g and row r adds 4 × r, so glyph 32
    // ('A') row 10 starts at byte 4136.
    static const Bytes font = filebytes::read<Bytes>(kFont);
    const auto at = font.begin() + 128 * g + 4 * r;
    return Bytes(at, at + 4);
}

Bytes with_number(Bytes bytes, uint32_t number)
{
    // Appends the row number least significant byte first, as ydncmp ends each row: 0x01020304
    // gives 04 03 02 01.
    for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(number >> (8 * b)));
    return bytes;
}

TEST(YovrCompression, HandWorkedRows)
{
    // Runs are escape 0xBA, count, value: in the first case four zeros become BA 04 00, the lone
    // 05 stays literal and the lone BA becomes BA 01 BA; 300 bytes of 0x11 split into 255 (BA FF
    // 11) and 45 (BA 2D 11); an empty row yields only the number.
    const struct {
        Bytes row;
        Bytes packed;  // without the row number
    } cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x05, 0xBA}, {0xBA, 0x04, 0x00, 0x05, 0xBA, 0x01, 0xBA}},
        {Bytes(300, 0x11), {0xBA, 0xFF, 0x11, 0xBA, 0x2D, 0x11}},  // runs stop at 255
        {{0x07, 0x07, 0x09}, {0x07, 0x07, 0x09}},                   // a pair stays a pair
        {{0xBA, 0xBA, 0x01}, {0xBA, 0x02, 0xBA, 0x01}},             // the escape byte always runs
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Room for the worst case, twice the row plus one, and the 4-byte number.
        Bytes out(2 * c.row.size() + 8);
        // ydncmp returns the bytes written, row number included, which trims out to the packed
        // row.
        out.resize(ydncmp(c.row.data(), c.row.size(), out.data(), 0x01020304));
        EXPECT_EQ(out, with_number(c.packed, 0x01020304)) << c.row.size();
    }
    // The worst row: lone escape bytes between other bytes, twice its length plus one.
    Bytes worst(9, 0xBA);
    // BA 00 BA 00 … BA: five lone BAs of 3 bytes each and four literal zeros make 19 = 2 × 9 + 1
    // bytes, 23 with the number.
    for (size_t i = 1; i < worst.size(); i += 2) worst[i] = 0;
    Bytes out(2 * worst.size() + 8);
    EXPECT_EQ(ydncmp(worst.data(), worst.size(), out.data(), 1), 2 * worst.size() + 1 + 4);
}

// The module driven directly: opened in a scratch directory, rows written, closed.
class YovrModule : public testing::Test {
protected:
    void write(int kind, uint32_t bytes_per_row, const std::array<int32_t, 4>& planes, const std::vector<Rows>& rows)
    {
        // Standard error is captured over open, rows and close, so messages such as the montage
        // flag land in err_.
        testing::internal::CaptureStderr();
        // Opens the files of the planes flagged in `planes` (black, cyan, magenta, yellow) under
        // the name job, for rows of bytes_per_row bytes in the given kind.
        opnrsf(dir_.path() + "job", kind, bytes_per_row, false, planes);
        for (size_t r = 0; r < rows[0].size(); ++r)
            ASSERT_EQ(oscan(rows[0][r].data(), rows[1][r].data(), rows[2][r].data(), rows[3][r].data()), 0);
        uint32_t n = 0, count = 0;
        clorsf(&n, &count);
        // rasini(true) and reset_cmppak follow each close, before the next opnrsf;
        // MontageRowsWiderThanABlock writes twice in one process after them.
        rasini(true);
        reset_cmppak();
        err_ = testing::internal::GetCapturedStderr();
        // clorsf hands back the row width and the number of rows written.
        EXPECT_EQ(n, bytes_per_row);
        EXPECT_EQ(count, rows[0].size());
    }
    Bytes file(const char* extension) const { return filebytes::read<Bytes>(dir_.path() + "job" + extension); }

    ScratchDir dir_;
    std::string err_;
};

Rows pattern_rows(size_t count, size_t bytes, uint8_t seed)
{
    Rows rows(count, Bytes(bytes));
    // Every seventh byte is seed + r, so the rows differ; the rest step by 37 every three bytes,
    // mixing short runs with changing bytes.
    for (size_t r = 0; r < count; ++r)
        for (size_t i = 0; i < bytes; ++i) rows[r][i] = uint8_t(i % 7 == 0 ? seed + r : (i / 3) * 37 + seed);
    return rows;
}

TEST_F(YovrModule, CompressedRowsCrossBlocks)
{
    // Alternating escape and zero bytes double in size: each row fills more than two blocks.
    Bytes row(20000, 0x00);
    // BA and 00 alternating: each lone BA packs to 3 bytes and each zero to 1, so 20 000 bytes
    // grow to 40 000.
    for (size_t i = 0; i < row.size(); i += 2) row[i] = 0xBA;
    const Rows rows = {row, pattern_rows(1, 20000, 3)[0], row};
    write(kCompressedPlanes, 20000, {1, 0, 0, 0}, {rows, rows, rows, rows});
    const Bytes k = file(".rsb");
    // Two such rows alone pass 80 000 bytes, more than four 16 384-byte blocks, so at least five
    // blocks.
    EXPECT_GE(k.size(), 5 * yovrtest::kBlock);
    std::vector<uint32_t> numbers;
    EXPECT_EQ(yovrtest::compressed_rows(k, 20000, 3, &numbers), rows);
    // Row numbers count from 1.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 3}));
    // Only black was flagged, so no cyan file is made.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() + "job.rsc"));
}

TEST_F(YovrModule, MontageRowsWiderThanABlock)
{
    // 40 000 pixels: 5000 bytes a row, more than a montage block.
    const std::vector<Rows> planes = {pattern_rows(3, 5000, 1), pattern_rows(3, 5000, 2), pattern_rows(3, 5000, 3),
                                      pattern_rows(3, 5000, 4)};
    // Plane flags 1, 1, 0, 1 give the mask 8 + 4 + 1: black 8, cyan 4, magenta 2, yellow 1; 5000
    // bytes exceed the 4608-byte montage block.
    write(kMontagePlanes, 5000, {1, 1, 0, 1}, planes);
    EXPECT_EQ(err_, "%MTGPAK-I-MTGFLAG, Montage output is selected!\n");
    const yovrtest::Montage m = yovrtest::decode_montage(file(".mtg"), {true, true, false, true}, 5000, 3);
    // 5000 bytes a row times 8 is 40 000 pixels.
    EXPECT_EQ(m.header, (std::array<int32_t, 9>{200, 200, 40000, 3, 0, 0, 0, 1, 8 + 4 + 1}));
    EXPECT_EQ(m.planes[0], planes[0]);
    EXPECT_EQ(m.planes[1], planes[1]);
    EXPECT_EQ(m.planes[3], planes[3]);
    // A second montage of the same process gets its own header.
    write(kMontagePlanes, 5000, {0, 0, 1, 0}, planes);
    const yovrtest::Montage again = yovrtest::decode_montage(file(".mtg"), {false, false, true, false}, 5000, 3);
    // Magenta alone: mask 2.
    EXPECT_EQ(again.header, (std::array<int32_t, 9>{200, 200, 40000, 3, 0, 0, 0, 1, 2}));
    EXPECT_EQ(again.planes[2], planes[2]);
}

TEST_F(YovrModule, OscanWithoutOpenFilesFails)
{
    const uint8_t row[1] = {0};
    // Called with no files opened by opnrsf, oscan has nowhere to write and fails.
    EXPECT_NE(oscan(row, row, row, row), 0);
}

// The writer as a pass drives it, with a plotter configuration and the font in a scratch
// program and work directory.
class YovrWriter : public testing::Test {
protected:
    YovrWriter()
    {
        // The font copied here is found through YDNPRG, which program_ points at this same
        // directory.
        std::filesystem::copy_file(kFont, dir_.path() + "yrast.font");
        options_ = test::default_options();
        options_.output_format = "yov_raster";
        options_.request_path = dir_.path() + "job";
        options_.plotter_name = "PLOTTER";
        options_.planes = {1, 1, 1, 1};
        // Default configuration: colour class 2 in word 1, resolution 300, word 11 of 1 for raw
        // planes.
        configure({0, 2, 300, 1331, 180000, 55, 66, 77, 5, 99, 21, 1});
    }
    void configure(const std::array<int32_t, 12>& words, const std::array<std::string, 6>& texts = {})
    {
        // Writes PLOTTER.cfg and reads it back through readcfg into a fresh PlotterConfig, so
        // options_.plotter matches the file.
        yovrtest::write_file(dir_.path() + "PLOTTER.cfg", yovrtest::plotter_record(words, texts));
        options_.plotter = std::make_unique<PlotterConfig>();
        std::string joined;
        ASSERT_EQ(readcfg("PLOTTER", options_.plotter.get(), &joined), 0);
    }
    // Runs the writer over the scans; standard error goes to err_.
    void write(RgbImage image, const Rows& scans)
    {
        testing::internal::CaptureStderr();
        auto writer = yovr_init_output();
        EXPECT_EQ(writer->open(options_, image), 0);
        // Each scan passes through put_scan in order, between one open and one end.
        for (const Bytes& scan : scans) EXPECT_EQ(writer->put_scan(options_, image, scan.data()), 0);
        EXPECT_EQ(writer->end(options_, image), 0);
        err_ = testing::internal::GetCapturedStderr();
    }
    Bytes file(const char* extension) const { return filebytes::read<Bytes>(dir_.path() + "job" + extension); }
    bool exists(const char* extension) const { return std::filesystem::exists(dir_.path() + "job" + extension); }

    ScratchDir dir_;
    ScopedEnv program_{"YDNPRG", dir_.path().c_str()};
    RgbOptions options_;
    std::string err_;
};

RgbImage ink_planes(uint32_t bytes, uint32_t scans)
{
    // One-bit CMYK stored as planes: a scan is black, cyan, magenta and yellow, `bytes` each, so 8
    // × bytes pixels.
    RgbImage image;
    image.scans = scans;
    image.pixels_per_scan = 8 * bytes;
    image.samples_per_pixel = 4;
    image.bits_per_sample = 1;
    image.bytes_per_scan = 4 * bytes;
    image.colour_model = kCmyk;
    image.scan_layout = kPlanes;
    return image;
}

// Plane p of a scan of four planes.
Rows plane_of(const Rows& scans, size_t p, size_t bytes)
{
    Rows rows;
    // Plane p is bytes p × bytes to (p + 1) × bytes of each scan; with 6 bytes, plane 2 is bytes
    // 12 to 17.
    for (const Bytes& s : scans) rows.emplace_back(s.begin() + ptrdiff_t(p * bytes), s.begin() + ptrdiff_t((p + 1) * bytes));
    return rows;
}

TEST_F(YovrWriter, FourPlanesRawCompressedAndMontage)
{
    // Five scans of four 6-byte planes: 48 pixels a row.
    const Rows scans = pattern_rows(5, 4 * 6, 9);
    for (const int word11 : {1, 2}) {
        SCOPED_TRACE(word11);
        configure({0, 2, 300, 1331, 180000, 55, 66, 77, 5, 99, 21, word11});
        write(ink_planes(6, 5), scans);
        // In the scan's plane order, which the plane files follow.
        static const char* const kFiles[4] = {".rsb", ".rsc", ".rsm", ".rsy"};
        for (size_t p = 0; p < 4; ++p) {
            const Bytes f = file(kFiles[p]);
            EXPECT_EQ(word11 == 2 ? yovrtest::compressed_rows(f, 6, 5) : yovrtest::raw_rows(f, 6), plane_of(scans, p, 6));
        }
        const Bytes header = file(".xsp");
        ASSERT_EQ(header.size(), 4096u);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 0), 42);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 4), 5);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 8), 48);
        // 0 for raw, 1 for compressed.
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 240), word11 - 1);
        EXPECT_NE(err_.find("%RASTER-I-OUTPUT File is " + dir_.path() + "job.xsp\n"), std::string::npos) << err_;
        EXPECT_NE(err_.find("%RASTER-I-PLOTSIZE Output 5 scans and 48 pixels per scan.\n"), std::string::npos);
    }
    // Removed so that the montage run is seen not to write a header.
    std::filesystem::remove(dir_.path() + "job.xsp");
    options_.montage_output = 1;
    options_.create_xsp = 0;  // as the options' checking leaves it for montage output
    write(ink_planes(6, 5), scans);
    const yovrtest::Montage m = yovrtest::decode_montage(file(".mtg"), {true, true, true, true}, 6, 5);
    // All four planes flagged: mask 15.
    EXPECT_EQ(m.header, (std::array<int32_t, 9>{200, 200, 48, 5, 0, 0, 0, 1, 15}));
    for (size_t p = 0; p < 4; ++p) EXPECT_EQ(m.planes[p], plane_of(scans, p, 6));
    EXPECT_FALSE(exists(".xsp"));
}

TEST_F(YovrWriter, HeaderAsTabled)
{
    // Word 1's colour class and word 11 set the words at 204, 212 and 240; the rest of the header
    // is the same for each case.
    const struct {
        int32_t colour_class, word11;
        int32_t at204, at212, at240;
    } cases[] = {
        {2, 2, 0, 0, 1}, {1, 1, 0, 1, 0}, {3, 0, 1, 0, 0}, {4, 7, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour_class);
        configure({0, c.colour_class, 300, 1331, 180000, 55, 66, 77, 5, 99, 21, c.word11},
                  {"AAA", "B", "", "D  ", "", "F"});
        // No black plane: offset 76 is 0, and 80, 84 and 88 are 1.
        options_.planes = {0, 1, 1, 1};
        options_.copies = 3;
        options_.keep = 1;
        options_.label = std::string(300, 'q');
        // 16 pixels and one scan; the label's 80 rows make 81.
        write(ink_planes(2, 1), {Bytes(8, 0)});
        Bytes expected(4096, 0);
        // Stores v big-endian at byte 256 × (record − 1) + offset of the expected header.
        const auto put = [&](int record, size_t offset, uint32_t v) {
            for (size_t i = 0; i < 4; ++i) expected[size_t(record - 1) * 256 + offset + i] = uint8_t(v >> (24 - 8 * i));
        };
        put(1, 0, 42);
        put(1, 4, 1 + 80);
        put(1, 8, 16);
        // Word 3 times 8: 10 648.
        put(1, 28, 1331 * 8);
        put(1, 32, 180000);
        put(1, 36, 300);
        put(1, 40, 300);
        put(1, 44, 77);
        put(1, 48, 77);
        put(1, 76, 0);  // black, cyan, yellow, magenta
        put(1, 80, 1);
        put(1, 84, 1);
        put(1, 88, 1);
        put(1, 96, 21);
        put(1, 204, uint32_t(c.at204));
        put(1, 212, uint32_t(c.at212));
        put(1, 220, 18);
        put(1, 240, uint32_t(c.at240));
        put(1, 244, 3);
        put(1, 252, 1);
        put(3, 172, 55);
        put(3, 252, 2);  // word 8 stored as 5 reads as 2
        put(6, 40, 66);
        std::fill_n(expected.begin() + 13 * 256, 255, 'q');  // the label, cut at 255 characters
        // Record 15 holds this '*'-joined text, with D's trailing spaces dropped and the plotter
        // name among the fields.
        const std::string joined = "*B*2*3*AAA*D*PLOTTER*F*";
        std::copy(joined.begin(), joined.end(), expected.begin() + 14 * 256);
        // The whole 4096 bytes are compared, so every byte not set above must be zero.
        EXPECT_EQ(file(".xsp"), expected);
        EXPECT_NE(err_.find("%CREXSP-I-XSPFL The output xsp file name: " + dir_.path() + "job.xsp\n"), std::string::npos);
    }
}

TEST_F(YovrWriter, LabelFramesTheImage)
{
    options_.label = "ab!";
    options_.mono = 1;
    options_.planes = {1, 0, 0, 0};
    const Rows scans = pattern_rows(3, 13, 5);
    // 100 pixels need 13 bytes a row: 12 whole bytes and 4 bits.
    write(test::packed_image(100, 3), scans);
    const Rows rows = yovrtest::raw_rows(file(".rsb"), 13);
    ASSERT_EQ(rows.size(), 3u + 80);
    EXPECT_EQ(yovrtest::xsp_word(file(".xsp"), 1, 4), 83);
    // The lower band starts at row 43, after 40 label rows and 3 image rows.
    for (size_t frame : {size_t(0), size_t(43)}) {
        for (size_t r = 0; r < 40; ++r) {
            Bytes expected(13, 0);
            if (r >= 4 && r < 36) {
                // Capital A, capital B and the blank glyph, cut at the image's 13 bytes.
                const Bytes a = glyph_row(0x41 - 0x21, int(r - 4)), b = glyph_row(0x42 - 0x21, int(r - 4));
                std::copy(a.begin(), a.end(), expected.begin());
                std::copy(b.begin(), b.end(), expected.begin() + 4);
                const Bytes blank = glyph_row(1, int(r - 4));
                std::copy(blank.begin(), blank.end(), expected.begin() + 8);
            }
            EXPECT_EQ(rows[frame + r], expected) << frame + r;
        }
    }
    for (size_t r = 0; r < 3; ++r) {
        Bytes expected = scans[r];
        // Byte 12 holds pixels 96 to 103 counted from 0; only its top 4 bits are inside the 100
        // pixels.
        expected[12] &= 0xF0;  // the bits after pixel 100 are cleared
        EXPECT_EQ(rows[40 + r], expected);
    }
    // The glyphs drawn are not blank, and the blank glyph is.
    EXPECT_NE(glyph_row(0x41 - 0x21, 10), Bytes(4, 0));
    for (int r = 0; r < 32; ++r) EXPECT_EQ(glyph_row(1, r), Bytes(4, 0));
}

TEST_F(YovrWriter, ScanIsCopiedBeforeItsSpareBitsAreCleared)
{
    options_.mono = 1;
    options_.planes = {1, 0, 0, 0};
    const Bytes scan = {0xFF, 0xFF};
    // 10 pixels: the second byte keeps its top 2 bits, 0xFF becoming 0xC0, while the caller's scan
    // stays unchanged.
    write(test::packed_image(10, 1), {scan});
    EXPECT_EQ(scan, (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(file(".rsb"), (Bytes{0xFF, 0xC0}));
    // Least significant bit first scans are written most significant bit first.
    write(test::packed_image(10, 1, 0), {{0x01, 0x02}});
    EXPECT_EQ(file(".rsb"), (Bytes{0x80, 0x40}));
}

TEST_F(YovrWriter, MonochromeWithoutTrueBlackIsCompositeBlack)
{
    options_.mono = 1;
    options_.planes = {0, 1, 1, 1};
    const Rows scans = pattern_rows(4, 3, 1);
    for (const int word11 : {1, 2}) {
        SCOPED_TRACE(word11);
        configure({0, 2, 300, 1331, 180000, 55, 66, 77, 5, 99, 21, word11});
        write(test::packed_image(24, 4), scans);
        // No black flag, so the monochrome scans go to cyan, magenta and yellow alike.
        EXPECT_FALSE(exists(".rsb"));
        for (const char* plane : {".rsc", ".rsm", ".rsy"})
            EXPECT_EQ(word11 == 2 ? yovrtest::compressed_rows(file(plane), 3, 4) : yovrtest::raw_rows(file(plane), 3),
                      scans);
        const Bytes header = file(".xsp");
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 76), 0);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 80), 1);
        // Removed so the next encoding's files are checked from scratch.
        std::filesystem::remove(dir_.path() + "job.rsc");
        std::filesystem::remove(dir_.path() + "job.rsm");
        std::filesystem::remove(dir_.path() + "job.rsy");
    }
    // Monochrome montage: the planes' blocks as selected, the plane mask 0.
    options_.montage_output = 1;
    write(test::packed_image(24, 4), scans);
    const yovrtest::Montage m = yovrtest::decode_montage(file(".mtg"), {false, true, true, true}, 3, 4);
    EXPECT_EQ(m.header[8], 0);
    EXPECT_EQ(m.planes[1], scans);
}

TEST_F(YovrWriter, OpenRefusesOtherImages)
{
    RgbImage grey = test::grey_image(8, 1);
    RgbImage cmyk8 = ink_planes(1, 1);
    cmyk8.bits_per_sample = 8;
    RgbImage short_scans = ink_planes(2, 1);
    short_scans.bytes_per_scan = 7;
    // Each is refused: 8-bit grey, 8-bit CMYK, and 1-bit CMYK planes whose scan length 7 is not 4
    // × 2.
    for (RgbImage* image : {&grey, &cmyk8, &short_scans}) EXPECT_NE(yovr_init_output()->open(options_, *image), 0);
}

TEST_F(YovrWriter, FilesThatCannotBeMadeEndTheProcess)
{
    options_.request_path = dir_.path() + "missing/job";
    RgbImage image = test::packed_image(8, 1);
    // The pattern is anchored at both ends, so the two lines must be all the child writes to
    // standard error; a missing plane file exits with 2.
    EXPECT_EXIT(yovr_init_output()->open(options_, image), testing::ExitedWithCode(2),
                "^%OPNRSF-E-OPEN:: No such file or directory\n%OPNRSF-I-OPEN: open kcmy file failed:" + dir_.path() +
                    "missing/job.rsb\n$");
    options_.montage_output = 1;
    // A missing montage file exits with 4 instead.
    EXPECT_EXIT(yovr_init_output()->open(options_, image), testing::ExitedWithCode(4),
                "open mtg file failed:" + dir_.path() + "missing/job.mtg\n$");
}

TEST_F(YovrWriter, FontFailuresEndTheProcess)
{
    // The font is loaded once per process: the child must be a fresh one, with a scratch
    // directory of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    options_.label = "yes";
    RgbImage image = test::packed_image(8, 1);
    const std::string font = dir_.path() + "yrast.font";
    std::filesystem::remove(font);
    EXPECT_EXIT(yovr_init_output()->open(options_, image), testing::ExitedWithCode(4),
                "%PUTRASTX-E-OPEN, Open raster font file failed!\n-PUTRASTX-I-FILNAM, font file :/.*/yrast.font\n"
                "-PUTRASTX-I-SYSMSG, : No such file or directory\n$");
    // A font file of 8063 zero bytes opens, but reading it fails with RDFLD.
    yovrtest::write_file(font, Bytes(8063, 0));
    EXPECT_EXIT(yovr_init_output()->open(options_, image), testing::ExitedWithCode(4),
                "^%PUTRASTX-F-RDFLD, Read font file failed!\n$");
}

TEST_F(YovrModule, LabelRowsWiderThanTheOldBuffer)
{
    // 255 characters magnified 8 times take 8160 bytes; an image of 9000 bytes a row reads
    // 9000 bytes of every label row.
    ScopedEnv program("YDNPRG", "../writers/yovr/");
    const std::string text(255, 'B');
    for (const uint32_t width : {8160u, 9000u}) {
        opnrsf(dir_.path() + "job", kRawPlanes, width, false, {1, 0, 0, 0});
        // Magnification 8, 255 characters, rows of `width` bytes.
        EXPECT_EQ(putrastx(text.c_str(), 8, 255, width), 0);
        uint32_t n = 0, count = 0;
        clorsf(&n, &count);
        rasini(true);
        const Rows rows = yovrtest::raw_rows(file(".rsb"), width);
        // 32 blank rows, 32 glyph rows each repeated 8 times, then 32 blank rows: 320.
        ASSERT_EQ(rows.size(), 32u + 32 * 8 + 32);
        // Glyph row 10 of the last character, each bit 8 times, ends the magnified row.
        const Bytes g = glyph_row(0x42 - 0x21, 10);
        Bytes expected(32, 0);
        // Each glyph bit becomes 8 pixels, one whole byte of 0xFF; the last character starts at
        // byte 254 × 32 = 8128.
        for (size_t bit = 0; bit < 32; ++bit)
            if (g[bit / 8] & (0x80 >> (bit % 8))) std::fill_n(expected.begin() + ptrdiff_t(bit), 1, 0xFF);
        EXPECT_EQ(Bytes(rows[32 + 10 * 8].begin() + 254 * 32, rows[32 + 10 * 8].begin() + 255 * 32), expected);
        // Glyph row 10 begins at row 32 + 80 = 112 and is repeated through row 119.
        EXPECT_EQ(rows[32 + 10 * 8], rows[32 + 10 * 8 + 7]);
        // The final row is blank across the full width, 9000 bytes included.
        EXPECT_EQ(rows.back(), Bytes(width, 0));
    }
}

TEST(YovrLabel, MagnifyAndCapitals)
{
    const uint8_t word[4] = {0x80, 0x00, 0x00, 0x01};
    uint8_t out[16];
    EXPECT_EQ(magnify(1, 2, word, out), 0);
    // Factor 2 doubles each bit, so 0x80 becomes 0xC0 and the final 1 bit becomes 0x03 in the
    // eighth byte; factor 4 gives 0xF0 and 0x0F in 16 bytes.
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{0xC0, 0, 0, 0, 0, 0, 0, 0x03}));
    EXPECT_EQ(magnify(1, 4, word, out), 0);
    EXPECT_EQ(Bytes(out, out + 16), (Bytes{0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F}));
    testing::internal::CaptureStderr();
    // 3 is no supported factor: it fails with a message on standard error.
    EXPECT_NE(magnify(1, 3, word, out), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "%MAGNIF-E-FATAL, No such magnification number:3\n");

    char text[16];
    int length = 0;
    // Only a to z change; '{', '_' and the digits stay, and length gets the 8 characters.
    toupcase(text, "az{AZ_09", &length);
    EXPECT_STREQ(text, "AZ{AZ_09");
    EXPECT_EQ(length, 8);
}

}  // namespace

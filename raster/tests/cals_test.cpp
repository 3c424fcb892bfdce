// The CALS reader: ImageMagick's CALS files decode to their source bitmaps; header faults and
// damaged Group 4 data end with messages, never past a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "file_bytes.h"
#include "reader_fixture.h"
#include "readers/readers.h"
#include "scratch_dir.h"

namespace raster {
namespace {

// A type 1 header: the document id record, then the pel-count record with the given text.
std::string header(const std::string& pel_count, const std::string& first = "srcdocid: NONE")
{
    // Two 1024-byte records padded with spaces: the first record's text goes at offset 0 and the
    // pel-count text at offset 1024, so a built file's data starts at byte 2048, as the cut tests
    // below assume.
    std::string h(2048, ' ');
    h.replace(0, first.size(), first);
    h.replace(1024, pel_count.size(), pel_count);
    return h;
}

// Each test calls open() on a file, and then reads through reader_ into image_ with options_.
class CalsReader : public readertest::ReaderTest<cals_init_input> {
protected:
    // Reads every scan as packed bitmap rows.
    std::vector<std::vector<uint8_t>> read_all()
    {
        // A scan holds one 32-bit word per pixel plus one more, so the buffer has pixels_per_scan
        // + 1 words and width is that count less one.
        std::vector<uint32_t> scan(image_.bytes_per_scan / 4);
        std::vector<std::vector<uint8_t>> rows;
        const uint32_t width = uint32_t(scan.size() - 1);
        for (uint32_t y = 0; y < image_.scans; ++y) {
            EXPECT_EQ(reader_->get_scan(options_, image_, reinterpret_cast<uint8_t*>(scan.data())), 0);
            rows.push_back(readertest::line_bits(scan.data(), image_.pixels_per_scan, width));
        }
        // end is checked after the last scan, so a failure in closing still fails the test.
        EXPECT_EQ(reader_->end(options_, image_), 0);
        return rows;
    }
};

TEST_F(CalsReader, ImageMagickFilesDecodeToTheirBitmaps)
{
    for (const char* name : {"g4-varied", "g4-wide"}) {
        SCOPED_TRACE(name);
        const test::Pnm bitmap = readertest::read_pnm(std::string(name) + ".pbm");
        open(std::string("data/") + name + ".cal");
        EXPECT_EQ(image_.scans, bitmap.height);
        EXPECT_EQ(image_.pixels_per_scan, bitmap.width);
        EXPECT_EQ(image_.samples_per_pixel, 1);
        EXPECT_EQ(image_.bits_per_sample, 32);
        // Four bytes for each pixel plus one word, for example 4 * (2400 + 1) = 9604 in the next
        // test.
        EXPECT_EQ(image_.bytes_per_scan, 4 * (bitmap.width + 1));
        EXPECT_EQ(image_.colour_model, kBilevel);
        EXPECT_EQ(image_.scan_layout, kRunLength);
        EXPECT_EQ(image_.x_resolution, 0.0f);
        // The captured standard error must be empty: a good file decodes without any warning.
        testing::internal::CaptureStderr();
        EXPECT_EQ(read_all(), bitmap.rows);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(CalsReader, SizesComeFromThePelCountRecord)
{
    ScratchDir dir;
    // Data that can fill its 3200 lines at eight a byte.
    open(dir.write("big.cal", header("rpelcnt: 002400,003200") + std::string(400, '\0')));
    EXPECT_EQ(image_.pixels_per_scan, 2400u);
    EXPECT_EQ(image_.scans, 3200u);
    EXPECT_EQ(image_.bits_per_sample, 32);
    EXPECT_EQ(image_.bytes_per_scan, 9604u);
    // end must succeed even when no scan has been read.
    EXPECT_EQ(reader_->end(options_, image_), 0);
}

TEST_F(CalsReader, HeaderFaultsAreFatal)
{
    ScratchDir dir;
    // Used only for the truncated case: 1500 bytes ends inside the second record.
    const std::string good = header("rpelcnt: 000040,000020");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"first record not srcdocid:", header("rpelcnt: 000040,000020", "SRCDOCID: NONE")},
        {"no pixels", header("rpelcnt: 000000,000020")},
        {"no lines", header("rpelcnt: 000040,000000")},
        {"negative lines", header("rpelcnt: 000040,-00020")},
        {"more than six digits", header("rpelcnt: 9999999999999999999999,000020")},
        {"shorter than its header", good.substr(0, 1500)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("bad.cal", c.bytes);
        // EXPECT_EXIT runs open in a child process; each fault must exit with status 5 and exactly
        // this one line naming the file.
        EXPECT_EXIT(open(path), testing::ExitedWithCode(5),
                    "^%RASTER-E-CALSREADHDR Error reading the header from " + path + "\n$");
    }
    // A missing file is a different fault, status 4 with the system's error text, not the header
    // message.
    EXPECT_EXIT(open(dir.path() + "none.cal"), testing::ExitedWithCode(4),
                "^%RASTER-E-FOPENR File read open error. " + dir.path() + "none.cal : No such file or directory\n$");
}

TEST_F(CalsReader, DamagedDataGivesWholeLinesAndOneWarning)
{
    ScratchDir dir;
    const std::vector<uint8_t> cal = filebytes::read<std::vector<uint8_t>>("data/g4-varied.cal");
    const test::Pnm bitmap = readertest::read_pnm("g4-varied.pbm");
    const std::string whole(cal.begin(), cal.end());

    // Cut inside the data: the lines before the one named stand, every line comes out whole,
    // and those after the cut white.
    const std::string cut = dir.write("cut.cal", whole.substr(0, 2048 + 250));
    open(cut);
    testing::internal::CaptureStderr();
    const auto rows = read_all();
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::string prefix = "%RASTER-W-GETSCAN Data input read error. " + cut + " : Group 4 data end in line ";
    ASSERT_EQ(messages.substr(0, prefix.size()), prefix);
    // The line number is read from the message itself; the next check then allows only the prefix,
    // that number and a newline, so exactly one warning was written.
    const size_t line = std::stoul(messages.substr(prefix.size()));
    EXPECT_EQ(messages, prefix + std::to_string(line) + "\n");
    // More than ten good lines, so the comparison below checks a real part of the image.
    ASSERT_GT(line, 10u);
    // Lines are numbered from 1 in the message, so indices up to line - 2 are those before the
    // named line.
    for (size_t y = 0; y + 1 < line; ++y) EXPECT_EQ(rows[y], bitmap.rows[y]) << "line " << y;
    // The last row must be all zero bytes, white in the packed bitmap.
    EXPECT_EQ(rows.back(), std::vector<uint8_t>(bitmap.rows.back().size(), 0));

    // A code that is none at the start of the data.
    const std::string bad = dir.write("bad.cal", whole.substr(0, 2048) + "\x02\xff\xff\xff");
    open(bad);
    testing::internal::CaptureStderr();
    read_all();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%RASTER-W-GETSCAN Data input read error. " + bad + " : invalid Group 4 code in line 1\n");
}

}  // namespace
}  // namespace raster

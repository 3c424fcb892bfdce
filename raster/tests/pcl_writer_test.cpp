// The PCL writer: page header, planes or RGB rows, page size by plot length, failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "rtl_decode.h"
#include "scratch_dir.h"
#include "writer_harness.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using raster::test::Bytes;

// Copies the bytes one for one into a string, so that a page can be compared with escape-sequence
// literals and searched with find.
std::string text(const Bytes& b)
{
    return {b.begin(), b.end()};
}

// Each test gets a writer made by pcl_init_output that writes page.pcl, plus the plotter record
// set up here; tests that need other settings change options_ before calling write.
class PclWriterTest : public test::FileWriterTest {
protected:
    // A plotter of 300 dots per inch whose paper is 300 bytes (2400 dots) wide.
    PclWriterTest() : FileWriterTest(pcl_init_output, "page.pcl")
    {
        options_.plotter = std::make_unique<PlotterConfig>();
        options_.plotter->words[kResolution] = 300;
        options_.plotter->words[kWidthBytes] = 300;
    }
};

// Every complete page begins with this prefix, and decode_rtl reports its PJL line as the job's
// only pjl entry.
const std::string kJobStart = "\x1b%-12345X@PJL ENTER LANGUAGE=PCL\x1b" "E";
// Every page that reaches end closes with this suffix, after the last row.
const std::string kJobEnd = "\x1b*rC\x1b" "E\x1b%-12345X";

TEST_F(PclWriterTest, ThreePlanesPerRowCentredOnThePaper)
{
    // x = (floor(8 x 300 - 0.5 x 300) - 4) / 2 = 1123
    const std::vector<Bytes> rows = {{1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24},
                                     {5, 6, 7, 8, 15, 16, 17, 18, 25, 26, 27, 28}};
    // A 4 x 2 colour image whose 12-byte rows hold three 4-byte planes, one after another.
    const Bytes page = write(test::rgb_image(4, 2), rows);
    std::string want = kJobStart + "\x1b&l2A\x1b&l0E\x1b*p1123x75Y\x1b*t300R\x1b*r4S\x1b*r2T\x1b*r-3U\x1b*r1A";
    for (const Bytes& row : rows) {
        const std::string r = text(row);
        // The first two planes of a row each go out under a V block and the last under a W block,
        // so each row is split at bytes 4 and 8.
        want += "\x1b*b4V" + r.substr(0, 4) + "\x1b*b4V" + r.substr(4, 4) + "\x1b*b4W" + r.substr(8, 4);
    }
    EXPECT_EQ(text(page), want + kJobEnd);
    EXPECT_EQ(err_, "%RASTER-I-OUTPUT File is " + *options_.output_file + "\n");

    // decode_rtl parses the page back, so the rows and header values are checked again, apart from
    // the exact byte string.
    const rtltest::RtlJob job = rtltest::decode_rtl(page);
    EXPECT_EQ(job.pjl, std::vector<std::string>{"@PJL ENTER LANGUAGE=PCL"});
    EXPECT_EQ(job.resolution, 300);
    EXPECT_EQ(job.width, 4);
    EXPECT_EQ(job.height, 2);
    // Planar output sends no configuration block, so none is decoded.
    EXPECT_TRUE(job.config.empty());
    EXPECT_TRUE(job.raster_end);
    EXPECT_EQ(job.rows, rows);
}

TEST_F(PclWriterTest, RgbRowsWithoutConfiguration)
{
    // PCL RGB loads no plotter configuration: 300 dots per inch, the page's left edge.
    options_.plotter.reset();
    options_.pcl_rgb = 1;
    RgbImage image = test::rgb_image(2, 2);
    // Interleaved, a 2-pixel row is 6 bytes and goes out as one W block, with no plane split.
    image.scan_layout = kInterleaved;
    const std::vector<Bytes> rows = {{255, 0, 0, 0, 0, 255}, {9, 8, 7, 6, 5, 4}};
    const Bytes page = write(image, rows);
    // In RGB mode a 6-byte configuration block comes between the height and the raster start, and
    // the -3U plane count of planar output is absent.
    EXPECT_EQ(text(page), kJobStart + "\x1b&l2A\x1b&l0E\x1b*p0x75Y\x1b*t300R\x1b*r2S\x1b*r2T\x1b*v6W" +
                              std::string("\0\3\0\10\10\10", 6) + "\x1b*r1A\x1b*b6W" + text(rows[0]) + "\x1b*b6W" +
                              text(rows[1]) + kJobEnd);
    const rtltest::RtlJob job = rtltest::decode_rtl(page);
    EXPECT_EQ(job.config, Bytes({0, 3, 0, 8, 8, 8}));
    EXPECT_EQ(job.rows, rows);
}

TEST_F(PclWriterTest, MonochromeSendsNoColourSetUp)
{
    options_.mono = 1;
    for (int rgb : {0, 1}) {
        options_.pcl_rgb = int16_t(rgb);
        const std::string page = text(write(test::rgb_image(4, 1)));
        EXPECT_EQ(page.find("\x1b*v"), std::string::npos) << rgb;
        EXPECT_EQ(page.find("\x1b*r-3U"), std::string::npos) << rgb;
        // With one row, the height is followed at once by the raster start, with nothing set up
        // between them.
        EXPECT_NE(page.find("\x1b*r1T\x1b*r1A"), std::string::npos) << rgb;
    }
}

TEST_F(PclWriterTest, PageSizeAndStartFromThePlot)
{
    // Page length in inches is scans over the 300-dot resolution, e.g. 4000 / 300 = 13.3 for
    // Legal; the x position centres the width in 2250 dots, the 2400-dot paper less 150.
    const struct {
        uint32_t scans;
        uint32_t pixels;
        const char* expected;
    } cases[] = {
        {3300, 8, "\x1b&l2A"},         // 11.0 inches: Letter
        {3400, 8, "\x1b&l26A"},        // A4
        {4000, 8, "\x1b&l3A"},         // Legal
        {4500, 8, "\x1b&l6A"},         // Ledger
        {10, 2000, "\x1b*p125x75Y"},   // (2250 - 2000) / 2
        {10, 2251, "\x1b*p0x75Y"},     // wider than the paper: the left edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scans);
        // grey_image takes width then scans, and only the expected command is looked for, so the
        // rest of each page goes unchecked.
        const std::string page = text(write(test::grey_image(c.pixels, c.scans)));
        EXPECT_NE(page.find(c.expected), std::string::npos);
    }
}

TEST_F(PclWriterTest, Failures)
{
    // 5200 scans at 300 dots per inch is 17.33 inches, printed as 17.3, which is over the 17-inch
    // limit, so open exits with code 5.
    RgbImage long_plot = test::grey_image(8, 5200);
    EXPECT_EXIT(pcl_init_output()->open(options_, long_plot), testing::ExitedWithCode(5),
                "^%RASTER-E-PLOTSIZE Plot length 17.3 inches exceeds the maximum 17 allowed.\n$");

    // No directory named missing exists under the scratch directory, so opening the file fails
    // with code 2.
    options_.output_file = dir_.path() + "missing/page.pcl";
    RgbImage image = test::grey_image(8, 1);
    EXPECT_EXIT(pcl_init_output()->open(options_, image), testing::ExitedWithCode(2),
                "^%RASTER-E-FOPENW File write open error. .*/missing/page.pcl : No such file or directory\n$");

    // A full device: a long row fails as it is written, a short page at its close.
    options_.output_file = "/dev/full";
    // Runs in EXPECT_EXIT's child process: it opens the page, writes the given number of rows
    // whose bytes are all 1, and ends the page.
    const auto fill_device = [this](uint32_t width, int rows) {
        RgbImage image = test::rgb_image(width, uint32_t(rows));
        const Bytes row(image.bytes_per_scan, 1);
        auto writer = pcl_init_output();
        writer->open(options_, image);
        for (int i = 0; i < rows; ++i) writer->put_scan(options_, image, row.data());
        writer->end(options_, image);
        // Reaching here means nothing failed; exit code 0 then does not match the expected 2, and
        // the case fails.
        std::exit(0);
    };
    for (int rows : {1, 0}) {
        SCOPED_TRACE(rows);
        EXPECT_EXIT(fill_device(20000, rows), testing::ExitedWithCode(2),
                    "^%RASTER-E-FWRITE File write error. File /dev/full : No space left on device\n$");
    }
}

}  // namespace

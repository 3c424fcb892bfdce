// Request numbers at and past what an RTL job can hold, and values that are not numbers,
// converted by the raster program: the sample sheet (bilevel, 1200 x 800 pixels) or a small
// RGB image with each line, the run's status, its warning and the sizes the job states.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "raster_run.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace {

const char* const kSheet = "../samples/sample.tif";
const char* const kRgb = "data/tiff/rgb-separate-tiles.tif";  // 29 x 17

struct Header {
    std::string resolution;  // @PJL SET RESOLUTION
    std::string paper_width, paper_length;  // @PJL SET PAPERWIDTH / PAPERLENGTH, decipoints
    std::string plot;        // PS of the HP-GL/2 section
    int raster_resolution;   // ESC *t#R, 0 for a sized job
    int dest_width, dest_height;  // ESC *t#H, ESC *t#V
};

struct Case {
    const char* lines;
    const char* warning;  // a line of standard error, "" for none
    Header header;
    const char* image = kSheet;
    int status = 0;  // another than 0 leaves no job
    int width = 1200, scans = 800;
};

const char* const kTooLarge =
    "%RASTER-W-KEYWORD Parameter file keyword error. size : Too large x or y size not legal - size ignored.\n";
const char* const kZero =
    "%RASTER-W-KEYWORD Parameter file keyword error. size : Zero x and y size not legal - size ignored.\n";
const char* const kDpi = "Error parsing plotter dpi, using default: dpi = 300.\n";
const char* const kNoDpi = "Output dpi not specified, default to 300 dpi.\n";

// The sheet at 300 dpi: 4 x 2.67 inches, both raised to the least paper.
const Header k300 = {"300", "8113", "8113", "2709", 300, 0, 0};

const Case kCases[] = {
    // The requests of the report, each now refused with its warning.
    {"rtl_size = 1e300 1e300\n", kTooLarge, k300},
    {"rtl_size = 10000000 1000000\n", kTooLarge, k300},
    {"rtl_size = inf inf\nrtl_dpi = 600\n", kTooLarge, {"600", "8113", "8113", "1354", 600, 0, 0}},
    {"rtl_size = nan nan\nrtl_dpi = 600\n", kTooLarge, {"600", "8113", "8113", "1354", 600, 0, 0}},
    {"rtl_dpi = -5\n", kDpi, k300},
    {"rtl_dpi = 1e300\n", kDpi, k300},
    {"rtl_dpi = 3000000000\n", kDpi, k300},
    // Their neighbours: what holds at each bound, and the least that does not.
    {"rtl_size = 10 20\nrtl_dpi = 600\n", "", {"600", "9360", "16560", "20320", 0, 7200, 14400}},
    {"rtl_size = 2982613.177 2113665.008\n", kNoDpi,
     {"300", "2147483647", "1521840965", "2147483647", 0, 2147481487, 1521838805}},
    {"rtl_size = 2982613.178 1\n", kTooLarge, k300},
    {"rtl_size = 1 2113665.009\n", kTooLarge, k300},
    {"rtl_size = 1e999 1\n", kTooLarge, k300},
    {"rtl_size = 0x10\n", kNoDpi, {"300", "8113", "9360", "10160", 0, 0, 7200}},
    {"rtl_dpi = 1\n", "", {"1", "866160", "578160", "812800", 1, 0, 0}},
    {"rtl_dpi = 0\n", kDpi, k300},
    {"rtl_dpi = -\n", kDpi, k300},
    {"rtl_dpi = 0x10\n", kDpi, k300},
    {"rtl_dpi = 2147483647\n", "", {"2147483647", "8113", "8113", "0", 2147483647, 0, 0}},
    {"rtl_dpi = 2147483648\n", kDpi, k300},
    {"rtl_dpi = 300.0\n", "", k300},
    {"rtl_scale = 1e999 2\nrtl_dpi = 300\n", "%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n",
     k300},
};

const char* const kZeroScale = "%RASTER-E-ZEROSCALE Zero scale factor error. ";
// The RGB image at 300 dpi.
const Header kRgb300 = {"300", "8113", "8113", "57", 300, 0, 0};

// Scales to nothing or past the counts, arithmetic past a double, and values that are words or
// pieces of numbers, each with its control.
const Case kRoadCases[] = {
    {"scale_factor = 1 0.0001\n", kZeroScale, {}, kSheet, 5},
    {"scale_factor = 1 0.001\n", kNoDpi, k300, kSheet, 0, 1, 800},
    {"scale_factor = 0.0001 0.0001\n", kZeroScale, {}, kRgb, 5},
    {"scale_factor = 0.06 0.04\n", kNoDpi, {"300", "8113", "8113", "3", 300, 0, 0}, kRgb, 0, 1, 1},
    {"scale_factor = 1e300 1e300\n",
     "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Too large scale factor not legal - scaling "
     "ignored.\n",
     kRgb300, kRgb, 0, 29, 17},
    {"rtl_scale = 1e300 1e300\n", "%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n", kRgb300,
     kRgb, 0, 29, 17},
    {"scale_factor = 5368710 1\n",
     "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Too large scale factor not legal - scaling "
     "ignored.\n",
     k300},
    {"rtl_scale = 2 3\n", kNoDpi, {"300", "8113", "8113", "115", 300, 0, 0}, kRgb, 0, 87, 34},
    {"saturation = 1e308\n", kNoDpi, kRgb300, kRgb, 0, 29, 17},
    {"saturation = -1e308\nrgb_scale = 1e308 -1e308 5e-324\n", kNoDpi, kRgb300, kRgb, 0, 29, 17},
    {"saturation = none\n", "%RASTER-W-KEYWORD Parameter file keyword error. saturation. Using default value.\n",
     kRgb300, kRgb, 0, 29, 17},
    {"gamma_value = default\n", "%RASTER-W-KEYWORD Parameter file keyword error. gamma_value. Using default value.\n",
     kRgb300, kRgb, 0, 29, 17},
    {"copies = -\n", "%RASTER-W-KEYWORD Parameter file keyword error. copies : Defaulting to 1.\n", kRgb300, kRgb,
     0, 29, 17},
    {"rgbmax = 250.5 240 230\n", "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbmax requires 3 values.\n",
     kRgb300, kRgb, 0, 29, 17},
    {"rgbmax = 250 240 230\n", "%RASTER-I-RGBMAX Red, Green, Blue max values : 250 240 230.\n", kRgb300, kRgb, 0,
     29, 17},
    {"rtl_size = inf 10\n", kTooLarge, kRgb300, kRgb, 0, 29, 17},
    {"rtl_size = 10x20\n", kNoDpi, {"300", "9360", "16560", "20320", 0, 7200, 14400}, kRgb, 0, 29, 17},
    // One of each family: a percentage, a single integer, a list of integers, a real in (0, 1].
    {"brightness = 1e308\n",
     "%RASTER-W-KEYWORD Parameter file keyword error. brightness : Must be between 0 and 100. Defaulting to "
     "50%%.\n",
     kRgb300, kRgb, 0, 29, 17},
    {"rotate_angle = 9e1\n", "%RASTER-W-KEYWORD Parameter file keyword error. rotate_angle : Defaulting to 0.\n",
     kRgb300, kRgb, 0, 29, 17},
    {"rotate_angle = 90.0\n", "%RASTER-I-ROTATE Image will be rotated by 90 degrees.\n",
     {"300", "8113", "8113", "98", 300, 0, 0}, kRgb, 0, 17, 29},
    {"tiles = 1 -\n",
     "%RASTER-F-KEYWORD, Invalid values for keyword tiles, two integers expected. Outputing whole image.\n", k300},
    {"sharpen = 5e-324\n", "%RASTER-I-SHARPEN value: 0.000000\n", kRgb300, kRgb, 0, 29, 17},
};

std::string pjl_value(const rtltest::RtlJob& job, const std::string& name)
{
    const std::string prefix = "@PJL SET " + name + "=";
    for (const std::string& line : job.pjl)
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    return "(none)";
}

std::string plot_size(const rtltest::RtlJob& job)
{
    const size_t at = job.hpgl.find("PS");
    return at == std::string::npos ? "(none)" : job.hpgl.substr(at + 2, job.hpgl.find(';', at) - at - 2);
}

class RequestNumbers : public testing::TestWithParam<Case> {};

TEST_P(RequestNumbers, JobStatesWhatItsIntegersHold)
{
    const Case& c = GetParam();
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string rtl = dir.path() + "job.rtl";
    const std::string image = std::filesystem::absolute(c.image).string();
    const std::string par = dir.write("request.par", "metafile = " + image + "\nwrite_rtl_to_stdout = no\n" +
                                                         "output_filename = " + rtl + "\n" + c.lines);
    const RunResult r = run_raster(dir, {par});
    ASSERT_EQ(r.status, c.status) << r.messages;
    EXPECT_NE(r.messages.find(c.warning), std::string::npos) << r.messages;
    if (c.status != 0) {
        EXPECT_FALSE(std::filesystem::exists(rtl));
        return;
    }
    // No other refusal: a job that holds its numbers is not called bad.
    const bool refused = r.messages.find("-W-KEYWORD") != std::string::npos || r.messages.find(kDpi) != std::string::npos;
    EXPECT_EQ(refused, std::string(c.warning).find("-W-KEYWORD") != std::string::npos ||
                           std::string(c.warning) == kDpi)
        << r.messages;

    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(rtl));
    const Header& want = c.header;
    EXPECT_EQ(pjl_value(job, "RESOLUTION"), want.resolution);
    EXPECT_EQ(pjl_value(job, "PAPERWIDTH"), want.paper_width);
    EXPECT_EQ(pjl_value(job, "PAPERLENGTH"), want.paper_length);
    EXPECT_EQ(plot_size(job), want.plot);
    EXPECT_EQ(job.resolution, want.raster_resolution);
    EXPECT_EQ(job.dest_width, want.dest_width);
    EXPECT_EQ(job.dest_height, want.dest_height);
    EXPECT_EQ(job.start_mode, want.raster_resolution ? 1 : 3);
    EXPECT_EQ(job.width, c.width);
    EXPECT_EQ(job.height, c.scans);
    EXPECT_EQ(job.rows.size(), size_t(c.scans));
}

INSTANTIATE_TEST_SUITE_P(Lines, RequestNumbers, testing::ValuesIn(kCases));
INSTANTIATE_TEST_SUITE_P(Road, RequestNumbers, testing::ValuesIn(kRoadCases));

// A bad number's line is the only one it touches: the keywords after it still shape the job.
TEST(RequestNumbers, BadLineKeepsTheNextLine)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string rtl = dir.path() + "job.rtl";
    const std::string sample = std::filesystem::absolute("../samples/sample.tif").string();
    const std::string par =
        dir.write("request.par", "metafile = " + sample + "\nwrite_rtl_to_stdout = no\noutput_filename = " + rtl +
                                     "\nrtl_size = inf inf\nrtl_dpi = 600\nscale_factor = -\nrotate_angle = 90\n"
                                     "tiles = 1e999\nrtl_scale = 2 2\n");
    const RunResult r = run_raster(dir, {par});
    ASSERT_EQ(r.status, 0) << r.messages;
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(rtl));
    EXPECT_EQ(pjl_value(job, "RESOLUTION"), "600");
    // Turned a quarter and doubled.
    EXPECT_EQ(job.width, 1600);
    EXPECT_EQ(job.height, 2400);
}

}  // namespace

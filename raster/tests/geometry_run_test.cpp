// "rotate_angle", "mirror_flag", "scale_factor", "scale_mode" and "rtl_scale" end to end: the
// raster program converts TIFF fixtures to RTL, whose rows are compared with pamflip and
// netpbm results; with and without temporary files, which are gone after the run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pnm_fixture.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace raster::test {
namespace {

namespace fs = std::filesystem;

struct Job {
    int status = -1;
    rtltest::RtlJob rtl;
    std::vector<std::string> left;  // files in the work directory after the run
};

// Converts a fixture with the keywords given and decodes the RTL it wrote.
Job convert(const std::string& image, const std::string& keywords)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string input = fs::absolute("data/rotation/" + image).string();
    const std::string par = dir.write("request.par", "metafile = " + input + "\ninput_format = tiff\n"
                                                     "write_rtl_to_stdout = no\ngamma_value = 1.0\n" + keywords);
    const std::string program = std::string(std::getenv("YDN_BUILD_DIR")) + "/raster/raster";
    const std::string command = "'" + program + "' '" + par + "' 2>'" + dir.path() + "stderr.txt' >/dev/null";
    const int raw = std::system(command.c_str());
    Job job;
    job.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    for (const auto& entry : fs::directory_iterator(dir.path())) job.left.push_back(entry.path().filename());
    std::sort(job.left.begin(), job.left.end());
    if (job.status == 0) job.rtl = rtltest::decode_rtl(rtltest::read_file(dir.path() + "request.rtl"));
    return job;
}

// The RTL rows of a job as the rows of the netpbm file holding the expected pixels.
void expect_rows(const Job& job, const std::string& expected, const std::string& what)
{
    ASSERT_EQ(job.status, 0) << what;
    const std::vector<std::string> files = {"request.par", "request.rtl", "stderr.txt"};
    EXPECT_EQ(job.left, files) << what << ": temporary files left behind";
    const Pnm pnm = read_pnm(expected);
    EXPECT_EQ(job.rtl.width, int(pnm.width)) << what;
    EXPECT_EQ(job.rtl.height, int(pnm.height)) << what;
    ASSERT_EQ(job.rtl.rows.size(), pnm.rows.size()) << what;
    for (size_t y = 0; y < pnm.rows.size(); ++y) {
        // A row shorter than the scan ends in zero bytes, as RTL prints it.
        std::vector<uint8_t> row = job.rtl.rows[y];
        row.resize(std::max(row.size(), pnm.rows[y].size()));
        EXPECT_TRUE(std::equal(pnm.rows[y].begin(), pnm.rows[y].end(), row.begin())) << what << " row " << y;
    }
}

TEST(GeometryRun, RotationsAndMirrorsMatchPamflip)
{
    struct Case {
        const char* image;
        const char* keywords;
        const char* expected;
    };
    const Case cases[] = {
        {"grey.tif", "rotate_angle = 90\n", "grey-90.pgm"},
        {"grey.tif", "rotate_angle = 90\nbuffer_max = 1\n", "grey-90.pgm"},
        {"grey.tif", "rotate_angle = 180\nmirror_flag = yes\nbuffer_max = 1\n", "grey-180m.pgm"},
        {"grey.tif", "mirror_flag = yes\n", "grey-m.pgm"},
        {"rgb.tif", "rotate_angle = 270\n", "rgb-270.ppm"},
        {"rgb.tif", "rotate_angle = 450\nmirror_flag = yes\nbuffer_max = 0\n", "rgb-90m.ppm"},
        {"bilevel.tif", "rotate_angle = 90\n", "bilevel-90.pbm"},
        {"bilevel.tif", "rotate_angle = 270\n", "bilevel-270.pbm"},
        {"bilevel.tif", "rotate_angle = 90\nmirror_flag = yes\n", "bilevel-90m.pbm"},
        {"../tone/palette.tif", "rotate_angle = 90\n", "palette-tif-90.ppm"},
        {"../tone/palette.tif", "rotate_angle = 270\nbuffer_max = 0\n", "palette-tif-270.ppm"},
    };
    for (const Case& c : cases) expect_rows(convert(c.image, c.keywords), c.expected, c.keywords);
}

TEST(GeometryRun, ScaleFactorsReplicatePixels)
{
    for (const char* keywords : {"scale_factor = 2 2\n", "rtl_scale = 2 2\n"})
        expect_rows(convert("grey.tif", keywords), "grey-x2.pgm", keywords);
    // Halving keeps every second pixel of every second scan, starting with the second scan.
    const Job half = convert("grey.tif", "scale_factor = 0.5 0.5\n");
    ASSERT_EQ(half.status, 0);
    const Pnm grey = read_pnm("grey.pgm");
    ASSERT_EQ(half.rtl.height, 70);
    ASSERT_EQ(half.rtl.width, 10);
    for (size_t y = 0; y < 70; ++y)
        for (size_t x = 0; x < 10; ++x) EXPECT_EQ(half.rtl.rows[y][x], grey.rows[2 * y + 1][2 * x]) << y << "," << x;
}

TEST(GeometryRun, InterpolatedScaleSizeAndCorners)
{
    const Job job = convert("grey.tif", "scale_factor = 2 3\nscale_mode = interpolated\n");
    ASSERT_EQ(job.status, 0);
    EXPECT_EQ(job.rtl.height, 280);
    EXPECT_EQ(job.rtl.width, 60);
    const Pnm grey = read_pnm("grey.pgm");
    // The first and last pixel of the first and last scan are the input's corners.
    EXPECT_EQ(job.rtl.rows[0][0], grey.rows[0][0]);
    EXPECT_EQ(job.rtl.rows[0][59], grey.rows[0][19]);
    EXPECT_EQ(job.rtl.rows[279][0], grey.rows[139][0]);
    EXPECT_EQ(job.rtl.rows[279][59], grey.rows[139][19]);
}

// 110 degrees: an orthogonal 90 and a residual 20, four passes. The image turned by 90
// degrees, 20 scans of 140 pixels, sheared by 20 degrees has the shear geometry
// A = ceil(20 t) = 4, W1 = 144, B = 1, C = ceil(144 s) = 50, H2 = 20 + 50 − 2 = 68,
// D = int(49 t) = 8, W3 = 144 + ceil(68 t) − 16 = 140, with t = tan 10 = 0.17633 and
// s = sin 20 = 0.34202.
TEST(GeometryRun, ResidualAngleSize)
{
    for (const char* keywords : {"rotate_angle = 110\n", "rotate_angle = 110\nbuffer_max = 0\n"}) {
        const Job job = convert("grey.tif", keywords);
        ASSERT_EQ(job.status, 0);
        EXPECT_EQ(job.rtl.height, 68) << keywords;
        EXPECT_EQ(job.rtl.width, 140) << keywords;
        EXPECT_EQ(job.rtl.rows[0][0], 255) << keywords;
        EXPECT_EQ(job.left.size(), 3u) << keywords;
    }
}

}  // namespace
}  // namespace raster::test

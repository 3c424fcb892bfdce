// JPEG, CALS and generic RGB inputs run through the raster program as a user would: the RTL
// rows decode to jpegtopnm's pixels and to the bitmaps the CALS files were made from.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pnm.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace {

struct RasterRun {
    int status = -1;
    std::string messages;
    rtltest::RtlJob rtl;
};

// Runs "raster job.par" (or "raster <image> -i") in a fresh work directory; the RTL goes to
// job.rtl there and is decoded when the run succeeds.
RasterRun raster(const std::string& keywords, const std::string& image = "")
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string par = dir.write("job.par", keywords + "write_rtl_to_stdout = no\ngamma_value = 1.0\n");
    const std::string program = std::string(std::getenv("YDN_BUILD_DIR")) + "/raster/raster";
    const std::string args = image.empty() ? "'" + par + "'" : "'" + image + "' -i";
    const int raw = std::system(("'" + program + "' " + args + " 2>'" + dir.path() + "err.txt' >/dev/null").c_str());
    RasterRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::vector<uint8_t> err = rtltest::read_file(dir.path() + "err.txt");
    run.messages.assign(err.begin(), err.end());
    if (run.status == 0 && image.empty()) run.rtl = rtltest::decode_rtl(rtltest::read_file(dir.path() + "job.rtl"));
    return run;
}

std::string fixture(const std::string& name)
{
    return std::filesystem::absolute("data/" + name).string();
}

TEST(JpegCalsToRtl, RowsDecodeToTheIndependentDecoders)
{
    const struct {
        const char* image;
        const char* expected;
    } cases[] = {
        {"jpeg-grey.jpg", "jpeg-grey.pgm"},  // jpegtopnm
        {"jpeg-ycc.jpg", "jpeg-ycc.ppm"},    // jpegtopnm
        {"g4-varied.cal", "g4-varied.pbm"},  // the source bitmap, as ImageMagick decodes the file
        {"g4-wide.cal", "g4-wide.pbm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        const RasterRun run = raster("metafile = " + fixture(c.image) + "\n");
        ASSERT_EQ(run.status, 0) << run.messages;
        const rtltest::Pnm want = rtltest::read_pnm(fixture(c.expected));
        EXPECT_EQ(run.rtl.width, want.width);
        EXPECT_EQ(run.rtl.height, want.height);
        ASSERT_EQ(run.rtl.rows.size(), want.rows.size());
        for (size_t y = 0; y < want.rows.size(); ++y) {
            std::vector<uint8_t> row = run.rtl.rows[y];
            row.resize(want.row_bytes, 0);  // RTL may leave out trailing zero bytes
            EXPECT_EQ(row, want.rows[y]) << "row " << y;
        }
    }
}

TEST(JpegCalsToRtl, GenericRgbConvertsNoScan)
{
    const RasterRun run = raster("metafile = " + fixture("jpeg-grey.jpg") + "\ninput_format = generic_rgb\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(run.messages.find("Pass 1 of 1 : Convert generic_rgb to rtl."), std::string::npos);
    EXPECT_TRUE(run.rtl.rows.empty());
}

// An information run opens and ends the reader without reading a line.
TEST(JpegCalsToRtl, InformationRuns)
{
    for (const char* image : {"jpeg-ycc.jpg", "g4-varied.cal"}) {
        SCOPED_TRACE(image);
        const RasterRun run = raster("", fixture(image));
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_NE(run.messages.find("%RASTER-I-IMAGE Raster format : "), std::string::npos) << run.messages;
    }
}

TEST(JpegCalsToRtl, CorruptJpegEndsWithTheLibraryMessage)
{
    ScratchDir dir;
    const RasterRun run = raster("metafile = " + dir.write("x.jpg", "not a JPEG file") + "\ninput_format = jpeg\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find("\nNot a JPEG file: starts with 0x6e 0x6f\n"), std::string::npos) << run.messages;
}

}  // namespace

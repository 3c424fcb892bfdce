// The raster program reading a parameter file and an image as a user would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "raster_run.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace {

std::string fixture_path(const char* name)
{
    return std::filesystem::absolute(std::string("data/") + name).string();
}

TEST(RasterProgram, InformationLine)
{
    ScratchDir dir;
    const RunResult r = run_raster(dir, {fixture_path("id.tif"), "-i"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.messages.find("\n%RASTER-I-IMAGE Raster format : tiff, Size : 4 x 8 pixels.\n"), std::string::npos)
        << r.messages;
}

TEST(RasterProgram, InformationOnAFileOfNoKnownFormat)
{
    ScratchDir dir;
    const RunResult r = run_raster(dir, {dir.write("notes.txt", "plain text, more than twelve bytes"), "-i"});
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.messages.find("%RASTER-E-INPUT Could not determine file type for "), std::string::npos);
}

// Every option comes from the parameter file: the rotation turns the 8 x 4 image into 4 x 8,
// the output file name and "no standard output" put the job where the file says.
TEST(RasterProgram, ParameterFileDrivesTheConversion)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string rtl = dir.path() + "plot.final.rtl";
    const std::string par = dir.write("request.par", "MetaFile = " + fixture_path("id.tif") +
                                                         "\n#note rotate_angle = 180\n"
                                                         "output_filename = \"" + rtl + "\"\n"
                                                         "write_rtl_to_stdout = no\n"
                                                         "rotate_angle=90\n"
                                                         "unknown_word = 1\n");
    const RunResult r = run_raster(dir, {par});
    ASSERT_EQ(r.status, 0) << r.messages;
    EXPECT_NE(r.messages.find("%RASTER-I-ROTATE Image will be rotated by 90 degrees.\n"), std::string::npos);
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(rtl));
    EXPECT_EQ(job.width, 4);
    EXPECT_EQ(job.height, 8);
}

}  // namespace

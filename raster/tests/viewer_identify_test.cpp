// The viewer build's additions: HMR recognition before the magic tests and the "plotter" keyword.
#include <gtest/gtest.h>

#include "core/hmr_id.h"
#include "core/identify.h"
#include "core/keywords.h"
#include "core/options.h"
#include "core/parfile.h"
#include "scratch_dir.h"
#include "tiff_bytes.h"

namespace {

// For each byte order, is_hmr must return 0 with the listed size, scales and origin; the height
// checked is 42 even though 50 is passed to the builder. imageid must then name the file "hmr"
// with code 8207 instead of plain TIFF.
TEST(IsHmr, BothByteOrders)
{
    ScratchDir dir;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        const std::string path = dir.write("map.tif", tifftest::hmr_raster(big, 100, 50, 8));
        uint32_t width = 0, height = 0;
        double xs = 0, ys = 0, xo = 0, yo = 0;
        ASSERT_EQ(raster::is_hmr(path.c_str(), &width, &height, &xs, &ys, &xo, &yo), 0);
        EXPECT_EQ(width, 100u);
        EXPECT_EQ(height, 42u);
        EXPECT_EQ(xo, 1000.5);
        EXPECT_EQ(yo, -20.25);
        EXPECT_EQ(xs, 0.5);
        EXPECT_EQ(ys, 0.75);
        const char* name = nullptr;
        EXPECT_EQ(raster::imageid(path.c_str(), &name), 8207);
        EXPECT_STREQ(name, "hmr");
    }
}

// is_hmr returns 1 for a readable file that is not HMR (a TIFF without the tag, or text) and -1
// for a missing file or one cut to 300 bytes. A plain TIFF is still identified as "tiff", 8193.
TEST(IsHmr, OtherFiles)
{
    ScratchDir dir;
    uint32_t w, h;
    double a, b, c, d;
    auto check = [&](const std::string& path) { return raster::is_hmr(path.c_str(), &w, &h, &a, &b, &c, &d); };
    EXPECT_EQ(check("data/id-be.tif"), 1);  // a TIFF without tag 34460
    EXPECT_EQ(check(dir.write("notes.txt", "MMXX plain text\n")), 1);
    EXPECT_EQ(check(dir.path() + "missing.tif"), -1);
    EXPECT_EQ(check(dir.write("cut.tif", tifftest::hmr_raster(true, 100, 50, 8).substr(0, 300))), -1);  // doubles cut off
    const char* name = nullptr;
    EXPECT_EQ(raster::imageid("data/id.tif", &name), 8193);
    EXPECT_STREQ(name, "tiff");
}

TEST(ViewerKeywords, PlotterRowIsReachable)
{
    const auto table = raster::keyword_table();
    // The table must keep 64 rows, with "plotter" at index 1.
    ASSERT_EQ(table.size(), 64u);
    EXPECT_STREQ(table[1].name, "plotter");

    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    // A 2816-byte configuration record, all zero except byte 7, read from the YDNPRG directory as
    // DJ.cfg.
    std::string record(2816, '\0');
    record[7] = 3;  // colour class 3, big-endian: no true black
    dir.write("DJ.cfg", record);
    // The plotter line comes before true_black, and the expected messages show true black turned
    // off by colour class 3 despite "yes". The tmpfile line checks that parsing carries on after
    // both.
    const std::string par = dir.write("r.par", "plotter = DJ\ntrue_black = yes\ntmpfile = /tmp/t\n");
    raster::RgbOptions options;
    raster::rgb_default_options(&options);
    testing::internal::CaptureStderr();
    raster::rgb_load_options(par.c_str(), &options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%RASTER-I-PLOTTER Using plotter configuration file DJ.\n%RASTER-I-TRUEBLACK True black disabled.\n");
    EXPECT_EQ(options.plotter_name, "DJ");
    EXPECT_EQ(options.true_black, 0);
    EXPECT_EQ(options.tmpfile, "/tmp/t");
}

// A plotter name that climbs out of the YDNPRG directory must stop the load with status 5 and the
// error message, even though the file it names exists there.
TEST(ViewerKeywords, PlotterNameIsNotAPath)
{
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", (dir.path() + "prg/").c_str());
    dir.write("sub.cfg", std::string(2816, '\0'));  // would be read through "<YDNPRG>../sub.cfg"
    const std::string par = dir.write("r.par", "plotter = ../sub\n");
    raster::RgbOptions options;
    raster::rgb_default_options(&options);
    EXPECT_EXIT(raster::rgb_load_options(par.c_str(), &options), testing::ExitedWithCode(5),
                "^%RASTER-E-PLOTTER Error reading plotter configuration file \\.\\./sub\\.\n$");
}

}  // namespace

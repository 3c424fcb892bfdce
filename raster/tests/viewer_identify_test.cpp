// The viewer build's additions: HMR recognition before the magic tests and the "plotter" keyword.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "core/hmr_id.h"
#include "core/identify.h"
#include "core/keywords.h"
#include "core/options.h"
#include "core/parfile.h"
#include "scratch_dir.h"

namespace {

// A TIFF file with the HMR private directory, written field by field in the chosen order.
class TiffBuilder {
public:
    explicit TiffBuilder(bool big) : big_(big), bytes_(400, '\0')
    {
        bytes_[0] = bytes_[1] = big ? 'M' : 'I';
        put(2, 42, 2);
        put(4, 8, 4);
    }
    void entry(size_t at, uint16_t tag, uint16_t type, uint32_t value)
    {
        put(at, tag, 2);
        put(at + 2, type, 2);
        put(at + 4, 1, 4);
        put(at + 8, value, type == 3 ? 2 : 4);  // a SHORT sits in the field's first two bytes
    }
    void count(size_t at, uint16_t n) { put(at, n, 2); }
    void real(size_t at, double v) { put(at, std::bit_cast<uint64_t>(v), 8); }
    std::string bytes(size_t size) const { return bytes_.substr(0, size); }

private:
    void put(size_t at, uint64_t v, int size)
    {
        for (int i = 0; i < size; ++i) bytes_[at + size_t(big_ ? size - 1 - i : i)] = char(v >> (8 * i));
    }
    bool big_;
    std::string bytes_;
};

std::string hmr_file(bool big, size_t size = 400)
{
    TiffBuilder b(big);
    b.count(8, 3);
    b.entry(10, 256, 3, 100);    // ImageWidth, SHORT
    b.entry(22, 257, 4, 50);     // ImageLength, LONG
    b.entry(34, 34460, 4, 200);  // HMRImageInformation
    b.count(200, 5);
    for (uint16_t i = 0; i < 4; ++i) b.entry(202 + 12u * i, uint16_t(31101 + i), 12, 300 + 8u * i);
    b.entry(250, 31130, 4, 8);  // HMRPadding
    const double values[4] = {1000.5, -20.25, 0.5, 0.75};
    for (size_t i = 0; i < 4; ++i) b.real(300 + 8 * i, values[i]);
    return b.bytes(size);
}

TEST(IsHmr, BothByteOrders)
{
    ScratchDir dir;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        const std::string path = dir.write("map.tif", hmr_file(big));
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

TEST(IsHmr, OtherFiles)
{
    ScratchDir dir;
    uint32_t w, h;
    double a, b, c, d;
    auto check = [&](const std::string& path) { return raster::is_hmr(path.c_str(), &w, &h, &a, &b, &c, &d); };
    EXPECT_EQ(check("data/id-be.tif"), 1);  // a TIFF without tag 34460
    EXPECT_EQ(check(dir.write("notes.txt", "MMXX plain text\n")), 1);
    EXPECT_EQ(check(dir.path() + "missing.tif"), -1);
    EXPECT_EQ(check(dir.write("cut.tif", hmr_file(true, 260))), -1);  // private values past the end
    const char* name = nullptr;
    EXPECT_EQ(raster::imageid("data/id.tif", &name), 8193);
    EXPECT_STREQ(name, "tiff");
}

TEST(ViewerKeywords, PlotterRowIsReachable)
{
    const auto table = raster::keyword_table();
    ASSERT_EQ(table.size(), 64u);
    EXPECT_STREQ(table[1].name, "plotter");

    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    std::string record(2816, '\0');
    record[7] = 3;  // colour class 3, big-endian: no true black
    dir.write("DJ.cfg", record);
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

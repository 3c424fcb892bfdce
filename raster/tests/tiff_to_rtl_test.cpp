// The main road, run as a user would: a parameter file names a TIFF written by a third-party
// tool, the raster program writes an RTL job, and the job's rows decode to tifftopnm's pixels.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pnm.h"
#include "rtl_decode.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string program()
{
    const char* dir = std::getenv("YDN_BUILD_DIR");
    return std::string(dir ? dir : "../../build") + "/raster/raster";
}

class TiffToRtl : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tiff-rtl-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes job.par with the lines given and runs "raster job.par <flags>" in the work
    // directory; standard output goes to out.rtl, standard error to err.txt.
    int run(const std::string& lines, const std::string& flags = "")
    {
        std::ofstream(dir_ / "job.par") << lines;
        const std::string command = "cd '" + dir_.string() + "' && YDNWRK='" + dir_.string() + "/' '" + program() +
                                    "' job.par " + flags + " >out.rtl 2>err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string err() const
    {
        const Bytes b = rtltest::read_file((dir_ / "err.txt").string());
        return {b.begin(), b.end()};
    }
    fs::path dir_;
};

std::string source(const std::string& name)
{
    return (fs::current_path() / "data" / "tiff" / (name + ".tif")).string();
}

// Decoded rows cut to the picture's bytes: bilevel rows carry their padding to the byte.
std::vector<Bytes> picture(const rtltest::RtlJob& job, size_t row_bytes)
{
    std::vector<Bytes> rows = job.rows;
    for (Bytes& row : rows) row.resize(row_bytes, 0);
    return rows;
}

struct Case {
    const char* file;
    const char* method;
    int code;
};

// Every kind, compression and layout of the fixtures, each with one of the five row codes.
const Case kCases[] = {
    {"bw-white-none", "none", 0},       {"bw-black-none", "rle", 1},         {"bw-black-g4", "packbits", 2},
    {"bw-white-g3", "seedrow", 3},      {"bw-white-g4-lsb", "adaptive", 5},  {"bw-white-tiles", "none", 0},
    {"bw-black-tiles", "adaptive", 5},  {"grey-none", "rle", 1},             {"grey-lzw", "packbits", 2},
    {"grey-white-zip", "seedrow", 3},   {"grey-tiles", "adaptive", 5},       {"grey4", "none", 0},
    {"grey4-white", "rle", 1},          {"rgb-lzw", "packbits", 2},          {"rgb-separate", "seedrow", 3},
    {"rgb-separate-tiles", "adaptive", 5}, {"rgb-tiles", "none", 0},         {"rgba", "rle", 1},
    {"rgba-separate", "packbits", 2},   {"palette8", "seedrow", 3},          {"palette4", "adaptive", 5},
    {"palette2", "none", 0},
};

class TiffToRtlCase : public TiffToRtl, public testing::WithParamInterface<Case> {};

TEST_P(TiffToRtlCase, RowsDecodeToTheSourcePixels)
{
    const Case c = GetParam();
    const rtltest::Pnm want = rtltest::read_pnm("data/tiff/" + std::string(c.file) + ".pnm");
    ASSERT_EQ(run("metafile = " + source(c.file) + "\nwrite_rtl_to_stdout = no\noutput_filename = " +
                  (dir_ / "job.rtl").string() + "\nrtl_dpi = 300\ngamma_value = 1.0\noutput_compression = " + c.method +
                  "\n"),
              0)
        << err();
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file((dir_ / "job.rtl").string()));
    EXPECT_EQ(job.methods, std::vector<int>{c.code});
    EXPECT_EQ(job.width, want.width);
    EXPECT_EQ(job.height, want.height);
    EXPECT_EQ(picture(job, want.row_bytes), want.rows);
    EXPECT_TRUE(job.raster_end && job.eoj);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TiffToRtlCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST_F(TiffToRtl, DefaultJobGoesToStandardOutput)
{
    ASSERT_EQ(run("metafile = " + source("grey-lzw") + "\ngamma_value = 1.0\n"), 0) << err();
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file((dir_ / "out.rtl").string()));
    EXPECT_EQ(picture(job, 37), rtltest::read_pnm("data/tiff/grey-lzw.pnm").rows);
    EXPECT_EQ(job.methods, std::vector<int>{5});
    EXPECT_EQ(job.palette_entries, 256);
    EXPECT_NE(err().find("Output dpi not specified, default to 300 dpi.\n"), std::string::npos);
    EXPECT_NE(err().find("%RASTER-I-OUTPUT File is stdout\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "job.rtl"));
}

TEST_F(TiffToRtl, WithoutAnOutputNameTheFileIsTheRequestPath)
{
    ASSERT_EQ(run("metafile = " + source("bw-black-g4") + "\nwrite_rtl_to_stdout = no\n"), 0) << err();
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file((dir_ / "job.rtl").string()));
    EXPECT_EQ(picture(job, 8), rtltest::read_pnm("data/tiff/bw-black-g4.pnm").rows);
    EXPECT_EQ(fs::file_size(dir_ / "out.rtl"), 0u);
}

TEST_F(TiffToRtl, DiscardedStandardOutputRefusesTheJob)
{
    // After -s the job on standard output would vanish: the run fails instead.
    EXPECT_EQ(run("metafile = " + source("bw-black-g4") + "\n", "-s"), 5);
    EXPECT_EQ(fs::file_size(dir_ / "out.rtl"), 0u);
    // Into a file the job still goes.
    EXPECT_EQ(run("metafile = " + source("bw-black-g4") + "\nwrite_rtl_to_stdout = no\n", "-s"), 0);
    EXPECT_FALSE(rtltest::decode_rtl(rtltest::read_file((dir_ / "job.rtl").string())).rows.empty());
}

TEST_F(TiffToRtl, RefusedTiffEndsWithStatusOne)
{
    EXPECT_EQ(run("metafile = " + source("ycbcr") + "\n"), 1);
    EXPECT_NE(err().find("%RASTER-E-PHOTO PhotometricInterpretation tag error. YCbCr images not supported.\n"),
              std::string::npos);
}

}  // namespace

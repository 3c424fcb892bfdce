// JPEG, CALS and generic RGB inputs run through the raster program as a user would: the RTL
// rows decode to jpegtopnm's pixels and to the bitmaps the CALS files were made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_run.h"
#include "fifo_feeder.h"
#include "file_bytes.h"
#include "pnm.h"
#include "raster_run.h"
#include "reader_claims.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace {

struct RasterRun {
    Child child;
    std::vector<uint8_t> job;

    // The exit status; -1 for a run a signal ended.
    int status() const { return child.exited ? child.status : -1; }
};

// Runs "raster job.par" (or "raster <image> -i") in a fresh work directory, as a child with the
// setup; the RTL goes to job.rtl there and is read when the run succeeds.
RasterRun raster(const std::string& keywords, const std::string& image = "", const ChildSetup& setup = {})
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string par = dir.write("job.par", keywords + "write_rtl_to_stdout = no\ngamma_value = 1.0\n");
    const std::vector<std::string> args = image.empty() ? std::vector<std::string>{par} : std::vector<std::string>{image, "-i"};
    RasterRun run;
    run.child = run_child(built_program(kRasterProgram), args, dir.path() + "err.txt", setup);
    if (run.status() == 0 && image.empty()) run.job = rtltest::read_file(dir.path() + "job.rtl");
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
        ASSERT_EQ(run.status(), 0) << run.child.err;
        const rtltest::RtlJob rtl = rtltest::decode_rtl(run.job);
        const rtltest::Pnm want = rtltest::read_pnm(fixture(c.expected));
        EXPECT_EQ(rtl.width, want.width);
        EXPECT_EQ(rtl.height, want.height);
        ASSERT_EQ(rtl.rows.size(), want.rows.size());
        for (size_t y = 0; y < want.rows.size(); ++y) {
            std::vector<uint8_t> row = rtl.rows[y];
            row.resize(want.row_bytes, 0);  // RTL may leave out trailing zero bytes
            EXPECT_EQ(row, want.rows[y]) << "row " << y;
        }
    }
}

TEST(JpegCalsToRtl, GenericRgbConvertsNoScan)
{
    const RasterRun run = raster("metafile = " + fixture("jpeg-grey.jpg") + "\ninput_format = generic_rgb\n");
    ASSERT_EQ(run.status(), 0) << run.child.err;
    EXPECT_NE(run.child.err.find("Pass 1 of 1 : Convert generic_rgb to rtl."), std::string::npos);
    EXPECT_TRUE(rtltest::decode_rtl(run.job).rows.empty());
}

// An information run opens and ends the reader without reading a line.
TEST(JpegCalsToRtl, InformationRuns)
{
    for (const char* image : {"jpeg-ycc.jpg", "g4-varied.cal"}) {
        SCOPED_TRACE(image);
        const RasterRun run = raster("", fixture(image));
        EXPECT_EQ(run.status(), 0) << run.child.err;
        EXPECT_NE(run.child.err.find("%RASTER-I-IMAGE Raster format : "), std::string::npos) << run.child.err;
    }
}

TEST(JpegCalsToRtl, CorruptJpegEndsWithTheLibraryMessage)
{
    ScratchDir dir;
    const RasterRun run = raster("metafile = " + dir.write("x.jpg", "not a JPEG file") + "\ninput_format = jpeg\n");
    EXPECT_EQ(run.status(), 1);
    EXPECT_NE(run.child.err.find("\nNot a JPEG file: starts with 0x6e 0x6f\n"), std::string::npos) << run.child.err;
}

// Arithmetic coding bounds no image by the size of its file, so an arithmetic-coded image of
// several scans is bounded by the memory of its coefficients instead: one under the bound
// converts as its Huffman-coded twin of the same coefficients does, from a file and through a
// FIFO; a header of a few hundred bytes that claims 65500 x 65500 pixels ends at open, quickly
// and in little memory.
TEST(JpegCalsToRtl, ArithmeticImagesOfSeveralScansAreBoundedByTheirMemory)
{
    bytetest::ReaderClaim claim;
    for (const bytetest::ReaderClaim& c : bytetest::reader_claims("data/"))
        if (c.name == "claim-arithmetic.jpg") claim = c;
    ASSERT_FALSE(claim.bytes.empty());
    const struct {
        std::string name;
        std::string bytes;
        const char* twin;   // the Huffman-coded fixture that gives the same job; none for a white one
        int width, height;  // of the job; 0 for a refusal
    } cases[] = {
        // First, while this process is small: a child's peak counts the pages it was forked with.
        {"claim.jpg", claim.bytes, nullptr, 0, 0},
        // 3 x 200 x 125 blocks, past the megabytes that a file's size alone may claim.
        {"progressive.jpg", filebytes::read("data/jpeg-twin-arithmetic-progressive.jpg"),
         "jpeg-twin-huffman-progressive.jpg", 1600, 1000},
        {"components.jpg", filebytes::read("data/jpeg-twin-arithmetic-components.jpg"),
         "jpeg-twin-huffman-components.jpg", 1600, 1000},
        // 11 MB of coefficients in a few hundred bytes.
        {"blank.jpg", filebytes::read("data/jpeg-blank-arithmetic.jpg"), nullptr, 1600, 1200},
    };
    // The bound the refusal must keep to: far below what decoding the claim would take.
    const ChildSetup bound = memory_bound(rlim_t(64) << 20, size_t(4) << 20);
    for (const auto& c : cases) {
        // What each run of a twin must give: the job of the Huffman-coded file.
        std::vector<uint8_t> twin_job;
        if (c.twin) {
            const RasterRun twin = raster("metafile = " + fixture(c.twin) + "\n");
            ASSERT_EQ(twin.status(), 0) << twin.child.err;
            const rtltest::RtlJob rtl = rtltest::decode_rtl(twin.job);
            EXPECT_EQ(rtl.width, c.width);
            EXPECT_EQ(rtl.height, c.height);
            twin_job = twin.job;
        }
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(c.name + (piped ? " through a FIFO" : " from a file"));
            ScratchDir dir;
            const std::string image = dir.path() + c.name;
            std::optional<FifoFeeder> feeder;
            if (piped) {
                feeder.emplace(image, c.bytes);
            } else {
                dir.write(c.name, c.bytes);
            }
            // Identification would read the FIFO first: the format is named.
            const RasterRun run = raster("metafile = " + image + "\ninput_format = jpeg\n", "", c.width ? ChildSetup{} : bound);
            if (!c.width) {
                EXPECT_EQ(run.status(), 5) << run.child.err;
                EXPECT_TRUE(run.child.err.ends_with("\n" + bytetest::with_file(claim.message, image))) << run.child.err;
                EXPECT_LT(run.child.cpu, 1.0);
                EXPECT_LT(run.child.peak_kb, 64 * 1024);
                continue;
            }
            ASSERT_EQ(run.status(), 0) << run.child.err;
            if (c.twin) {
                EXPECT_TRUE(run.job == twin_job);
                continue;
            }
            const rtltest::RtlJob rtl = rtltest::decode_rtl(run.job);
            EXPECT_EQ(rtl.width, c.width);
            ASSERT_EQ(rtl.rows.size(), size_t(c.height));
            const std::vector<uint8_t> white(3 * size_t(c.width), 255);
            for (size_t y = 0; y < rtl.rows.size(); ++y) ASSERT_EQ(rtl.rows[y], white) << "row " << y;
        }
    }
}

}  // namespace

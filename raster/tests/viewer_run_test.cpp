// The raster program's main over the viewer build (raster_viewer_run): conversions through that
// build's identification, format table, pass builder and TIFF writer, and of files sent through
// a FIFO.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fifo_feeder.h"
#include "file_bytes.h"
#include "pc_fixtures.h"
#include "pnm.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

// One row per reader of the viewer build that a conversion should reach.
const rowcheck::FileCase kRunCases[] = {
    {"data/tiff/bw-white-g4-lsb.tif", "data/tiff/bw-white-g4-lsb.pnm"},
    {"data/tiff/grey-lzw.tif", "data/tiff/grey-lzw.pnm"},
    {"data/tiff/palette8.tif", "data/tiff/palette8.pnm"},
    {"data/tiff/rgb-separate.tif", "data/tiff/rgb-separate.pnm"},
    {"data/jpeg-rgb.jpg", "data/jpeg-rgb.ppm"},
    {"data/g4-varied.cal", "data/g4-varied.pbm"},
};

class ViewerRun : public testing::TestWithParam<rowcheck::FileCase> {};

TEST_P(ViewerRun, TiffOutputHoldsTheSourcePixels)
{
    viewertest::expect_tiff_conversion(GetParam().file, rtltest::read_pnm(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Files, ViewerRun, testing::ValuesIn(kRunCases), rowcheck::case_name);
INSTANTIATE_TEST_SUITE_P(PcFiles, ViewerRun, testing::ValuesIn(kPcFixtures), rowcheck::case_name);

// A FIFO tells no size: each file is read from it as from the disk, the rows a reader holds
// taking room as their data come, a JPEG read whole first. A PCX of 256 colours is left out:
// its palette is read from the end of the file, which a stream cannot seek to.
std::vector<rowcheck::FileCase> streamed_fixtures()
{
    std::vector<rowcheck::FileCase> cases = {
        {"data/jpeg-rgb.jpg", "data/jpeg-rgb.ppm"},
        {"data/jpeg-progressive.jpg", "data/jpeg-progressive.ppm"},
        {"data/jpeg-arithmetic.jpg", "data/jpeg-arithmetic.ppm"},
    };
    for (const rowcheck::FileCase& c : kPcFixtures)
        if (std::string(c.file) != "data/pcx/p8.pcx") cases.push_back(c);
    return cases;
}

class PipedRun : public testing::TestWithParam<rowcheck::FileCase> {};

TEST_P(PipedRun, TiffOutputHoldsTheSourcePixels)
{
    const std::string file = GetParam().file;
    ScratchDir dir;
    const std::string fifo = dir.path() + "image";
    FifoFeeder feeder(fifo, filebytes::read(file));
    // Identification would read the FIFO first: the format is named.
    const std::string extension = file.substr(file.rfind('.') + 1);
    viewertest::expect_tiff_conversion(fifo, rtltest::read_pnm(GetParam().expected),
                                       "input_format = " + (extension == "jpg" ? "jpeg" : extension) + "\n");
}

INSTANTIATE_TEST_SUITE_P(StreamedFiles, PipedRun, testing::ValuesIn(streamed_fixtures()), rowcheck::case_name);

TEST(ViewerRun, InformationRunPrintsTheImageLine)
{
    ScratchDir dir;
    const RunResult run = run_raster(dir, {"data/tiff/rgb-lzw.tif", "-i"}, kViewerRunProgram);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.messages.find("%RASTER-I-IMAGE Raster format : tiff, Size : 17 x 29 pixels.\n"), std::string::npos)
        << run.messages;
}

// "frame_number" picks the image of a multi-image GIF (0 or below: the first). The second image
// of the gifbuild file has no colour table of its own: the first image's must not colour it.
TEST(ViewerRun, FrameNumberPicksTheGifImage)
{
    const struct {
        const char* file;
        int frame;
        const char* expected;
    } cases[] = {
        {"data/gif/frames.gif", 2, "data/gif/frames-2.ppm"},
        {"data/gif/frames.gif", 0, "data/gif/frames-1.ppm"},
        {"data/gif/extensions.gif", 2, "data/gif/extensions-2.ppm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " frame " + std::to_string(c.frame));
        viewertest::expect_tiff_conversion(c.file, rtltest::read_pnm(c.expected),
                                           "frame_number = " + std::to_string(c.frame) + "\n");
    }
}

}  // namespace

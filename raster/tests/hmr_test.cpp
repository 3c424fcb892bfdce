// HMR rasters (TIFF files with the HMR private tags, which no tool writes): the viewer build
// shows the rows after the padding, the raster program the whole TIFF.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <string>

#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"
#include "tiff_bytes.h"

namespace {

// The rows of the file from row `first` on, as libtiff reads them, knowing nothing of HMR.
rowcheck::Image tiff_rows(const std::string& path, uint32_t first)
{
    rowcheck::Image image;
    TIFFSetWarningHandler(nullptr);  // it warns of the unknown private tag
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(tif, nullptr);
    if (!tif) return image;
    uint32_t width = 0, length = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
    image.kind = '5';
    image.width = int(width);
    image.height = int(length - first);
    image.row_bytes = width;
    std::vector<uint8_t> row(width);
    for (uint32_t y = first; y < length; ++y) {
        EXPECT_GE(TIFFReadScanline(tif, row.data(), y, 0), 0);
        image.rows.push_back(row);
    }
    TIFFClose(tif);
    return image;
}

TEST(HmrRaster, ImageIsTheRowsAfterThePadding)
{
    ScratchDir dir;
    for (bool big : {false, true}) {
        const std::string path = dir.write(big ? "mm.tif" : "ii.tif", tifftest::hmr_raster(big, 16, 1000, 100));
        const rowcheck::Image expected = tiff_rows(path, 100);
        ASSERT_EQ(expected.height, 900);
        rowcheck::expect_rows(path, 0, expected);
        rowcheck::expect_rows(path, 1, rowcheck::turned(expected));
    }
}

TEST(HmrRaster, EachBuildReadsItsWay)
{
    ScratchDir dir;
    const std::string path = dir.write("map.tif", tifftest::hmr_raster(false, 16, 1000, 100));
    const RunResult engine = run_raster(dir, {path, "-i"});
    EXPECT_EQ(engine.status, 0);
    EXPECT_NE(engine.messages.find("%RASTER-I-IMAGE Raster format : tiff, Size : 1000 x 16 pixels.\n"),
              std::string::npos)
        << engine.messages;
    const RunResult viewer = run_raster(dir, {path, "-i"}, kViewerRunProgram);
    EXPECT_EQ(viewer.status, 0);
    EXPECT_NE(viewer.messages.find("%RASTER-I-IMAGE Raster format : hmr, Size : 900 x 16 pixels.\n"),
              std::string::npos)
        << viewer.messages;
}

// More padding than rows is no HMR raster: identification takes it for a plain TIFF, and the HMR
// reader, named for it, ends the run.
TEST(HmrRaster, PaddingAboveTheRowsIsRefused)
{
    ScratchDir dir;
    const std::string path = dir.write("bad.tif", tifftest::hmr_raster(true, 16, 1000, 1001));
    const RunResult named = run_raster(dir, {path, "-t", "hmr", "-i"}, kViewerRunProgram);
    EXPECT_EQ(named.status, 5);
    EXPECT_NE(named.messages.find("%RASTER-E-HMR Invalid or nonexistent HMR raster file. File: " + path + ".\n"),
              std::string::npos)
        << named.messages;
    const RunResult found = run_raster(dir, {path, "-i"}, kViewerRunProgram);
    EXPECT_NE(found.messages.find("Raster format : tiff, Size : 1000 x 16 pixels."), std::string::npos)
        << found.messages;
}

// An image length that the HMR check and libtiff read differently: a LONG8 length, whose field
// libtiff takes for the offset of the value (100) and the HMR check for the value itself (136).
// The HMR height then exceeds the TIFF's rows; skipping the difference would wrap.
TEST(HmrRaster, MoreImageRowsThanTheTiffHoldsAreRefused)
{
    ScratchDir dir;
    tifftest::TiffBytes b(false, tifftest::hmr_raster(false, 16, 100, 0));
    b.entry(22, 257, 16, 136);
    b.number(136, 100, 8);
    const std::string path = dir.write("long8.tif", b.bytes());
    const RunResult run = run_raster(dir, {path, "-i"}, kViewerRunProgram);
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.messages.find("%RASTER-E-HMR Invalid or nonexistent HMR raster file. File: " + path + ".\n"),
              std::string::npos)
        << run.messages;
}

}  // namespace

// Drawings of GNU plotutils drawn by the reference renderer from the metafiles plotutils wrote,
// against plotutils' own render of the same input (data/pixels/make-fixtures.sh): every pixel
// drawn in one lies within 2 pixels of a pixel drawn in the other. plotutils maps its picture
// onto pixel centres 0 to 569, so the device rectangle is (0, 0)-(569, 569).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm_builder.h"
#include "element_lister.h"
#include "pixel_masks.h"
#include "raster.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Mask;
using cgm_test::ReadPbm;
using cgm_test::Unmatched;
using cgm_test::Raster;
using cgm_test::ScanRun;
using cgm_test::TempDir;

constexpr int kSize = 570;  // plotutils' bitmap

const std::string kData = std::string(CGM_TEST_DATA) + "/pixels/";

Mask Drawn(const Raster& raster)
{
    Mask mask(kSize, std::vector<bool>(kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const cgm::COLOR c = raster.at(x, y);
            mask[y][x] = !(c.red == 255 && c.green == 255 && c.blue == 255);
        }
    return mask;
}

TEST(Pixels, PlotutilsDrawingsMatchPlotutilsRender)
{
    for (const char* drawing : {"marks", "shapes"}) {
        for (const char* version : {"-v1", "-v3"}) {
            const std::string name = std::string(drawing) + version;
            const Mask expected = ReadPbm(kData + name + ".pbm", kSize);
            for (bool swapped : {false, true}) {
                SCOPED_TRACE(name + (swapped ? " swapped" : ""));
                const Bytes bytes = cgm_test::ReadFile(kData + name + ".cgm");
                ASSERT_FALSE(bytes.empty());
                TempDir dir;
                Raster raster(kSize, kSize);
                ScanRun scan;
                scan.viewport = {{0, 0, kSize - 1, kSize - 1}, kSize - 1, kSize - 1, 1, -1, 1, 0};
                scan.render = raster.table();
                scan.client = &raster;
                ASSERT_EQ(scan.run(dir.write("f.cgm", swapped ? cgm_test::SwapPairs(bytes) : bytes)), 0) << scan.message;
                const Mask drawn = Drawn(raster);
                const int ours = Unmatched(drawn, expected), theirs = Unmatched(expected, drawn);
                EXPECT_EQ(ours, 0);
                EXPECT_EQ(theirs, 0);
            }
        }
    }
}

}  // namespace

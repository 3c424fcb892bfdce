// Drawings of GNU plotutils drawn by the reference renderer from the metafiles plotutils wrote,
// against plotutils' own render of the same input (data/pixels/make-fixtures.sh): every pixel
// drawn in one lies within 2 pixels of a pixel drawn in the other. plotutils maps its picture
// onto pixel centres 0 to 569, so the device rectangle is (0, 0)-(569, 569).
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm_builder.h"
#include "raster.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Raster;
using cgm_test::ScanRun;
using cgm_test::TempDir;

constexpr int kSize = 570;  // plotutils' bitmap

const std::string kData = std::string(CGM_TEST_DATA) + "/pixels/";

Bytes Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels drawn, row by row.
using Mask = std::vector<std::vector<bool>>;

// A raw PBM (P4) of kSize x kSize, header without comments.
Mask ReadPbm(const std::string& path)
{
    const Bytes bytes = Read(path);
    const std::string header = "P4\n" + std::to_string(kSize) + " " + std::to_string(kSize) + "\n";
    const std::size_t row = (kSize + 7) / 8;
    EXPECT_EQ(bytes.size(), header.size() + row * kSize) << path;
    Mask mask(kSize, std::vector<bool>(kSize));
    for (int y = 0; y < kSize && bytes.size() == header.size() + row * kSize; ++y)
        for (int x = 0; x < kSize; ++x) mask[y][x] = bytes[header.size() + y * row + x / 8] >> (7 - x % 8) & 1;
    return mask;
}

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

// Pixels of a that have no pixel of b within 2 pixels.
int Unmatched(const Mask& a, const Mask& b)
{
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!a[y][x]) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = dx * dx + dy * dy <= 4 && u >= 0 && v >= 0 && u < kSize && v < kSize && b[v][u];
                }
            n += !near;
        }
    return n;
}

TEST(Pixels, PlotutilsDrawingsMatchPlotutilsRender)
{
    for (const char* drawing : {"marks", "shapes"}) {
        for (const char* version : {"-v1", "-v3"}) {
            const std::string name = std::string(drawing) + version;
            const Mask expected = ReadPbm(kData + name + ".pbm");
            for (bool swapped : {false, true}) {
                SCOPED_TRACE(name + (swapped ? " swapped" : ""));
                const Bytes bytes = Read(kData + name + ".cgm");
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

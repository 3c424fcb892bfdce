// GNU plotutils drawings (cgm/tests/data/pixels/make-fixtures.sh) drawn through the wrapper and
// the Qt callbacks, against plotutils' own render of the same input: every pixel drawn in one
// lies within 2 pixels of a pixel drawn in the other.
#include <vector>

#include "draw_fixture.h"
#include "pixel_masks.h"

namespace cgm_draw_test {
namespace {

constexpr int kSize = 570;  // plotutils' bitmap
const std::string kPixels = std::string(CGM_TEST_DATA) + "/pixels/";

using cgm_test::Mask;
using cgm_test::ReadPbm;
using cgm_test::Unmatched;

Mask Drawn(const QImage& image)
{
    Mask mask(image.height(), std::vector<bool>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) mask[y][x] = At(image, x, y) != 0xffffff;
    return mask;
}

TEST_F(DrawTest, PlotutilsDrawingsLandWherePlotutilsDrawsThem)
{
    for (const char* name : {"marks-v1", "marks-v3", "shapes-v1", "shapes-v3"}) {
        SCOPED_TRACE(name);
        const Drawing d = draw(kPixels + name + ".cgm", kSize, kSize, true);
        ASSERT_TRUE(d.ok) << d.message;
        EXPECT_TRUE(d.same);
        const Mask ours = Drawn(d.image);
        const Mask theirs = ReadPbm(kPixels + name + ".pbm", kSize);
        // A few pixels may stray further: the markers' glyphs are the metafile's (arms of 0.35
        // the marker size) where plotutils' own reach a pixel further at their tips, and Qt
        // rasterises the circular arc of version 3 by its own curve.
        EXPECT_LE(Unmatched(ours, theirs), 8);
        EXPECT_LE(Unmatched(theirs, ours), 8);
    }
}

// Inside the two filled data sets the colour is exact: the values are plotutils' own render
// (graph -T pnm of the same input) at those pixels.
TEST_F(DrawTest, PlotutilsFillsKeepTheirColours)
{
    const Drawing d = draw(kPixels + "marks-v1.cgm", kSize, kSize);
    ASSERT_TRUE(d.ok) << d.message;
    const struct {
        int x, y;
        QRgb rgb;
    } cases[] = {{300, 400, 0x80ff80}, {200, 430, 0x80ff80}, {380, 190, 0x8080ff}, {150, 185, 0x8080ff}};
    for (const auto& c : cases) EXPECT_EQ(At(d.image, c.x, c.y), c.rgb) << c.x << "," << c.y;
}

// One line plot of versions 1 and 3 (version 2 is version 1's bytes), its POLYLINE in two
// partitions (data/make-versions.sh): the line lies where plotutils' own render has it, and
// version 3's LINE CAP, LINE JOIN and MITRE LIMIT change no pixel.
TEST_F(DrawTest, LinePlotOfEachVersionInPartitions)
{
    const std::string data = std::string(VIEWER_TEST_DATA) + "/";
    const Mask theirs = ReadPbm(data + "wave.pbm", 200);
    QImage first;
    for (const char* name : {"wave-v1.cgm", "wave-v3.cgm"}) {
        SCOPED_TRACE(name);
        const Drawing d = draw(data + name, 200, 200, true);
        ASSERT_TRUE(d.ok) << d.message;
        EXPECT_TRUE(d.same);
        const Mask ours = Drawn(d.image);
        EXPECT_EQ(Unmatched(ours, theirs), 0);
        EXPECT_EQ(Unmatched(theirs, ours), 0);
        if (first.isNull()) first = d.image;
        EXPECT_TRUE(d.image == first);
    }
}

// Only the first of two pictures is drawn, and the byte-swapped twin draws the same pixels. The
// references are plotutils' renders of each picture alone (data/make-references.sh), axes, tick
// labels in stroke text and data within 2 pixels of ours.
TEST_F(DrawTest, OnlyTheFirstPictureInEitherByteOrder)
{
    const std::string data = std::string(VIEWER_TEST_DATA) + "/";
    const Drawing d = draw(std::string(CGM_TEST_DATA) + "/two-pictures.cgm", 200, 200, true);
    ASSERT_TRUE(d.ok) << d.message;
    const Drawing swapped = draw(std::string(CGM_TEST_DATA) + "/two-pictures-swab.cgm", 200, 200);
    ASSERT_TRUE(swapped.ok) << swapped.message;
    EXPECT_TRUE(swapped.image == d.image);
    const Mask ours = Drawn(d.image), first = ReadPbm(data + "picture-a.pbm", 200),
               second = ReadPbm(data + "picture-b.pbm", 200);
    EXPECT_EQ(Unmatched(ours, first), 0);
    EXPECT_EQ(Unmatched(first, ours), 0);
    EXPECT_GT(Unmatched(ours, second), 50);
}

}  // namespace
}  // namespace cgm_draw_test

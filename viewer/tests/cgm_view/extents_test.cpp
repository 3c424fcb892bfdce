// The zoom and scroll arithmetic of the CGM view on VDC windows, with values worked out by hand.
#include <gtest/gtest.h>

#include "viewer/cgm_view/extents.h"

namespace {

using viewer::VdcExtent;

TEST(CgmViewExtents, ScrollPositionsOfCentredAndEndWindows)
{
    const struct {
        const char* name;
        VdcExtent file, current;
        int x, y;
    } cases[] = {
        // (250 - 0) / (1000 - 500) x 100.
        {"centred in 0 to 1000", {0, 0, 1000, 1000}, {250, 250, 750, 750}, 50, 50},
        // (350 - 100) / (1000 - 500) x 100, not / (1100 - 500).
        {"centred in 100 to 1100", {100, 100, 1100, 1100}, {350, 350, 850, 850}, 50, 50},
        // y grows upwards: the top of the picture is position 0.
        {"at the low ends", {0, 0, 1000, 1000}, {0, 0, 500, 500}, 0, 100},
        {"x running right to left", {1000, 0, 0, 1000}, {0, 500, 500, 1000}, 100, 0},
        {"y growing downwards", {0, 1000, 1000, 0}, {0, 0, 500, 500}, 0, 0},
        {"a quarter along", {0, 0, 1000, 1000}, {125, 375, 625, 875}, 25, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(viewer::xPosition(c.file, c.current), c.x);
        EXPECT_EQ(viewer::yPosition(c.file, c.current), c.y);
    }
}

TEST(CgmViewExtents, SettingAPositionMovesTheWindowWithinTheFile)
{
    const VdcExtent file{100, 100, 1100, 1100};
    VdcExtent current{350, 350, 850, 850};
    viewer::setXPosition(file, current, 100);
    EXPECT_FLOAT_EQ(current.x0, 600);
    EXPECT_FLOAT_EQ(current.x1, 1100);
    viewer::setXPosition(file, current, 0);
    EXPECT_FLOAT_EQ(current.x0, 100);
    EXPECT_FLOAT_EQ(current.x1, 600);
    // Position 0 of y is the top: the window's y values reach the file's maximum.
    viewer::setYPosition(file, current, 0);
    EXPECT_FLOAT_EQ(current.y0, 600);
    EXPECT_FLOAT_EQ(current.y1, 1100);
    viewer::setYPosition(file, current, 50);
    EXPECT_FLOAT_EQ(current.y0, 350);
    EXPECT_FLOAT_EQ(current.y1, 850);
    EXPECT_EQ(viewer::yPosition(file, current), 50);
}

TEST(CgmViewExtents, BandsFittedToTheDrawingsAspect)
{
    // A square band in a square drawing is taken as it is.
    const VdcExtent square{250, 250, 750, 750};
    const VdcExtent same = viewer::fitToAspect(square, 400, 400);
    EXPECT_FLOAT_EQ(same.x0, 250);
    EXPECT_FLOAT_EQ(same.y1, 750);
    // Twice as wide as the drawing: heightened about its centre.
    const VdcExtent tall = viewer::fitToAspect({250, 400, 750, 650}, 400, 400);
    EXPECT_FLOAT_EQ(tall.x0, 250);
    EXPECT_FLOAT_EQ(tall.x1, 750);
    EXPECT_FLOAT_EQ(tall.y0, 275);
    EXPECT_FLOAT_EQ(tall.y1, 775);
    // Twice as tall in a drawing of aspect 2: widened to four times its width.
    const VdcExtent wide = viewer::fitToAspect({400, 400, 500, 600}, 400, 200);
    EXPECT_FLOAT_EQ(wide.x0, 250);
    EXPECT_FLOAT_EQ(wide.x1, 650);
    EXPECT_FLOAT_EQ(wide.y0, 400);
    EXPECT_FLOAT_EQ(wide.y1, 600);
}

TEST(CgmViewExtents, ZoomWindowsKeptInsideTheFile)
{
    const VdcExtent file{0, 0, 1000, 1000};
    const struct {
        const char* name;
        VdcExtent band, kept;
    } cases[] = {
        {"inside", {100, 100, 300, 300}, {100, 100, 300, 300}},
        {"over the top", {100, 900, 300, 1100}, {100, 800, 300, 1000}},
        {"below the bottom", {100, -50, 300, 150}, {100, 0, 300, 200}},
        {"taller than the file", {100, -100, 300, 1200}, {100, 0, 300, 1000}},
        {"taller, y running down", {100, 1200, 300, -100}, {100, 1000, 300, 0}},
        // Only x is looked at when x left the file.
        {"past the left, y outside too", {-100, -10, 300, 200}, {0, -10, 400, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VdcExtent r = viewer::keepInFile(c.band, file);
        EXPECT_FLOAT_EQ(r.x0, c.kept.x0);
        EXPECT_FLOAT_EQ(r.y0, c.kept.y0);
        EXPECT_FLOAT_EQ(r.x1, c.kept.x1);
        EXPECT_FLOAT_EQ(r.y1, c.kept.y1);
    }
}

TEST(CgmViewExtents, ResizedZoomedWindowKeepsItsScaleInsideTheFile)
{
    const VdcExtent file{0, 0, 1000, 1000};
    // The origin is the VDC point under pixel (0, 0): the window's left and top.
    VdcExtent current{250, 250, 750, 750};
    ASSERT_TRUE(viewer::scaleWindow(current, file, 250, 750, 1.5f, 1.0f));
    EXPECT_FLOAT_EQ(current.x0, 250);
    EXPECT_FLOAT_EQ(current.x1, 1000);
    EXPECT_FLOAT_EQ(current.y0, 250);
    EXPECT_FLOAT_EQ(current.y1, 750);
    // Growing past the file's end leaves the window as it was.
    EXPECT_FALSE(viewer::scaleWindow(current, file, 250, 750, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(current.x1, 1000);
    EXPECT_FALSE(viewer::isZoomed(file, file));
    EXPECT_TRUE(viewer::isZoomed(file, current));
    EXPECT_EQ(viewer::pageStep(500, 1000), 50);
}

}  // namespace

// Zooming a CGM view into a band drawn with the mouse, its scroll bars, zooming out and resizing
// a zoomed view, on squares written by the CGM writer.
#include "cgm_view_fixture.h"
#include "viewer/base/zoom_handler.h"

namespace cgm_view_test {
namespace {

using viewer::CgmViewer;

constexpr QRgb kBlue = 0x0000ff;

// A band from a to b drawn with the mouse, after a click away from any band shown.
void drag(QWidget& view, QPoint a, QPoint b)
{
    mouse(view, QEvent::MouseButtonPress, {2, 2});
    mouse(view, QEvent::MouseButtonRelease, {2, 2});
    mouse(view, QEvent::MouseButtonPress, a);
    mouse(view, QEvent::MouseMove, (a + b) / 2);
    mouse(view, QEvent::MouseMove, b);
    mouse(view, QEvent::MouseButtonRelease, b);
}

bool allBlue(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != kBlue) return false;
    return true;
}

void expectExtent(const viewer::VdcExtent& e, float x0, float y0, float x1, float y1, float tolerance)
{
    EXPECT_NEAR(e.x0, x0, tolerance);
    EXPECT_NEAR(e.y0, y0, tolerance);
    EXPECT_NEAR(e.x1, x1, tolerance);
    EXPECT_NEAR(e.y1, y1, tolerance);
}

TEST_F(CgmViewTest, ZoomIntoABandAndBackOut)
{
    // The square covers pixels 100 to 300 of 400 x 400.
    const auto view = show(square("square.cgm", 0, 1000, 250, 750), 400, 400);
    ASSERT_TRUE(finished());
    const QImage whole = view->getPixmap()->toImage();
    EXPECT_EQ(whole.pixel(200, 200) & 0xffffff, kBlue);
    EXPECT_EQ(whole.pixel(90, 200) & 0xffffff, 0xffffffu);

    const struct {
        const char* name;
        QPoint a, b;
    } bands[] = {
        {"the window's aspect", {100, 100}, {300, 300}},
        // 200 x 100, heightened about its centre to 200 x 200.
        {"twice as wide", {100, 150}, {300, 250}},
    };
    int draws = 1;
    for (const auto& band : bands) {
        SCOPED_TRACE(band.name);
        drag(*view, band.a, band.b);
        ASSERT_TRUE(view->isZoomActive());
        view->zoomIn();
        ASSERT_TRUE(finished(++draws));
        // 2.5 VDC units a pixel.
        expectExtent(view->currentExtent(), 250, 250, 750, 750, 3);
        // Both axes are zoomed: the square fills what the scroll bars leave.
        ASSERT_TRUE(bar(*view, "mHoriz")->isVisible());
        ASSERT_TRUE(bar(*view, "mVert")->isVisible());
        EXPECT_EQ(view->getPixmap()->size(), QSize(382, 382));
        EXPECT_TRUE(allBlue(view->getPixmap()->toImage().copy(2, 2, 378, 378)));
        EXPECT_EQ(bar(*view, "mHoriz")->value(), 50);
        EXPECT_EQ(bar(*view, "mVert")->value(), 50);

        view->zoomOut();
        ASSERT_TRUE(finished(++draws));
        expectExtent(view->currentExtent(), 0, 0, 1000, 1000, 0);
        EXPECT_FALSE(bar(*view, "mHoriz")->isVisible());
        EXPECT_FALSE(bar(*view, "mVert")->isVisible());
        EXPECT_EQ(view->getPixmap()->toImage(), whole);
    }
}

class ZoomedViewTest : public CgmViewTest {
protected:
    // A 400 x 400 view of the file zoomed into the band over pixels 100 to 300 (two draws).
    std::unique_ptr<CgmViewer> zoomedView(const std::string& file)
    {
        auto view = show(file, 400, 400);
        EXPECT_TRUE(finished());
        drag(*view, {100, 100}, {300, 300});
        view->zoomIn();
        EXPECT_TRUE(finished(2));
        return view;
    }
};

TEST_F(ZoomedViewTest, ScrollBarsOfAFileThatDoesNotStartAtZero)
{
    // Extent 100 to 1100: the square 350 to 850 covers pixels 100 to 300 of 400.
    const auto view = zoomedView(square("offset.cgm", 100, 1100, 350, 850));
    expectExtent(view->currentExtent(), 350, 350, 850, 850, 3);
    EXPECT_EQ(bar(*view, "mHoriz")->value(), 50);
    EXPECT_EQ(bar(*view, "mVert")->value(), 50);

    // Right to the end, and no further; then to the top.
    bar(*view, "mHoriz")->setValue(100);
    ASSERT_TRUE(finished(3));
    EXPECT_FLOAT_EQ(viewer::xMaximum(view->currentExtent()), 1100);
    EXPECT_NEAR(viewer::xMinimum(view->currentExtent()), 600, 3);
    EXPECT_EQ(bar(*view, "mHoriz")->value(), 100);
    bar(*view, "mVert")->setValue(0);
    ASSERT_TRUE(finished(4));
    EXPECT_FLOAT_EQ(viewer::yMaximum(view->currentExtent()), 1100);
    EXPECT_EQ(bar(*view, "mVert")->value(), 0);
}

TEST_F(ZoomedViewTest, ResizedZoomedViewKeepsItsScale)
{
    const auto view = zoomedView(square("square.cgm", 0, 1000, 250, 750));
    const viewer::VdcExtent zoomed = view->currentExtent();
    // 1.4 times as wide: the window grows to the right by 0.4 of its width.
    view->resize(560, 400);
    ASSERT_TRUE(finished(3));
    const viewer::VdcExtent e = view->currentExtent();
    EXPECT_FLOAT_EQ(e.x0, zoomed.x0);
    EXPECT_NEAR(viewer::xSize(e), 1.4f * viewer::xSize(zoomed), 1);
    EXPECT_FLOAT_EQ(e.y0, zoomed.y0);
    EXPECT_FLOAT_EQ(e.y1, zoomed.y1);
    EXPECT_EQ(view->getPixmap()->size(), QSize(542, 382));
}

}  // namespace
}  // namespace cgm_view_test

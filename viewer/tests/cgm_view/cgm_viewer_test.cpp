// The CGM view made directly: when it draws, what it shows, Stop, printing, and the file's type
// and size.
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <bit>
#include <cstdint>

#include "cgm_view_fixture.h"
#include "two_pictures.h"

namespace cgm_view_test {
namespace {

using viewer::CgmViewer;

// Notes when the first draw starts, counted from the moment the observer was made.
class TimedRecorder : public Recorder {
public:
    TimedRecorder() { clock.start(); }
    void start() override
    {
        if (starts == 0) firstStart = clock.elapsed();
        Recorder::start();
    }
    QElapsedTimer clock;
    qint64 firstStart = -1;
};

// Only the background, in the view's dark colour.
testing::AssertionResult showsOnlyBackground(QWidget& view)
{
    const QImage shown = viewer_test::rgb(view.grab().toImage());
    QImage background(shown.size(), QImage::Format_RGB32);
    background.fill(view.palette().color(QPalette::Dark));
    return viewer_test::samePixels(shown, background);
}

TEST_F(CgmViewTest, DrawsOnce250MsAfterTheLastResize)
{
    TimedRecorder timed;
    CgmViewer view(nullptr, "yviewer", 0, cgmData("graph-v1.cgm").c_str(), timed, 0);
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return timed.finishes == 1; }, kDrawTimeout));
    EXPECT_GE(timed.firstStart, 250);
    EXPECT_EQ(timed.starts, 1);
    EXPECT_TRUE(timed.fatals.empty());
    ASSERT_TRUE(view.getPixmap());
    EXPECT_EQ(view.getPixmap()->size(), QSize(200, 150));

    // Exposes copy the picture.
    view.update();
    view.repaint();
    QTest::qWait(300);
    EXPECT_EQ(timed.starts, 1);

    // Three resizes in quick succession: one redraw, at the last size.
    view.resize(220, 150);
    view.resize(240, 160);
    view.resize(260, 170);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timed.finishes == 2; }, kDrawTimeout));
    QTest::qWait(400);
    EXPECT_EQ(timed.starts, 2);
    EXPECT_EQ(timed.finishes, 2);
    EXPECT_EQ(view.getPixmap()->size(), QSize(260, 170));
}

TEST_F(CgmViewTest, PictureAsTheWrapperDrawsItWithDarkMargins)
{
    // The picture is square: 150 x 150 at the left of 250 x 150.
    const std::string file = cgmData("pic-v1.cgm");
    const auto view = show(file, 250, 150);
    ASSERT_TRUE(finished());
    ASSERT_TRUE(view->getPixmap());
    const QImage shown = viewer_test::rgb(view->getPixmap()->toImage());

    char message[512] = {};
    std::unique_ptr<viewer::CgmWrapper> wrapper(viewer::CgmWrapper::create(file.c_str(), 0, message));
    ASSERT_TRUE(wrapper) << message;
    viewer::PatternManager patterns;
    cgm_draw_test::DrawTarget target(250, 150, &patterns, nullptr, dark(*view));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(wrapper->scan(250, 150, message, target.client())) << message;
    testing::internal::GetCapturedStdout();
    bool same = false;
    EXPECT_TRUE(viewer_test::samePixels(shown, target.finish(&same)));

    const QRgb margin = dark(*view).rgb();
    for (int y = 0; y < 150; ++y)
        for (int x = 150; x < 250; ++x) ASSERT_EQ(shown.pixel(x, y), margin) << x << "," << y;
    // The picture's own background (white) inside.
    for (const QPoint p : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 149), QPoint(149, 149)})
        EXPECT_EQ(shown.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
    // What the screen shows is the picture.
    EXPECT_TRUE(viewer_test::samePixels(viewer_test::rgb(view->grab().toImage()), shown));
}

// The view shows the first of two pictures of other extents and backgrounds; the redraw after a
// resize draws that picture as the first draw did, not mapped through the second's extent.
TEST_F(CgmViewTest, AResizeRedrawsTheFirstOfTwoPicturesInPlace)
{
    const std::string file = environment_.write("two.cgm", cgm_test::TwoPicturesOfOtherExtents());
    const auto view = show(file, 200, 200);
    ASSERT_TRUE(finished());
    const QImage first = viewer_test::rgb(view->getPixmap()->toImage());
    EXPECT_EQ(first.pixel(100, 100), qRgb(255, 0, 0));  // the disc at the centre
    EXPECT_EQ(first.pixel(2, 2), qRgb(255, 255, 0));    // on yellow

    view->resize(300, 200);
    ASSERT_TRUE(finished(2));
    const QImage resized = viewer_test::rgb(view->getPixmap()->toImage());
    ASSERT_EQ(resized.size(), QSize(300, 200));
    EXPECT_TRUE(viewer_test::samePixels(resized.copy(0, 0, 200, 200), first));
    EXPECT_EQ(resized.pixel(250, 100), dark(*view).rgb());
}

TEST_F(CgmViewTest, StoppedDrawLeavesOnlyTheBackground)
{
    reports_.answer = 0;
    const auto view = show(cgmData("graph-v1.cgm"), 120, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.fatals.empty(); }, kDrawTimeout));
    EXPECT_EQ(reports_.fatals, std::vector<std::string>{"Drawing Aborted"});
    EXPECT_EQ(reports_.finishes, 0);
    EXPECT_EQ(view->getPixmap(), nullptr);

    EXPECT_TRUE(showsOnlyBackground(*view));

    // No file any more: a resize draws nothing, printing is refused.
    view->resize(140, 100);
    QTest::qWait(400);
    EXPECT_EQ(reports_.starts, 1);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(environment_.dir() + "/stopped.pdf"));
    view->printInternal(&printer);
    EXPECT_EQ(reports_.fatals, (std::vector<std::string>{"Drawing Aborted", "Printing Aborted"}));
    EXPECT_EQ(reports_.starts, 1);
}

TEST_F(CgmViewTest, UnreadableMetafileLeavesAnEmptyView)
{
    // The first 600 bytes of a metafile.
    QFile whole(QString::fromStdString(cgmData("pic-v1.cgm")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const std::string cut = environment_.dir() + "/cut.cgm";
    QFile part(QString::fromStdString(cut));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.read(600));
    part.close();
    const auto view = show(cut, 120, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports_.fatals.empty(); }, kDrawTimeout));
    EXPECT_EQ(reports_.fatals.at(0).rfind("%YQB-E-", 0), 0u) << reports_.fatals.at(0);
    EXPECT_EQ(reports_.starts, 1);
    EXPECT_EQ(view->getPixmap(), nullptr);
    EXPECT_TRUE(showsOnlyBackground(*view));
    // Without the file, zooming and scrolling do nothing.
    view->zoomIn();
    view->zoomOut();
    bar(*view, "mHoriz")->setValue(70);
    bar(*view, "mVert")->setValue(30);
    QTest::qWait(50);
    EXPECT_EQ(reports_.starts, 1);
    EXPECT_EQ(reports_.fatals.size(), 1u);
}

TEST_F(CgmViewTest, WithoutFontsTheViewNeverDraws)
{
    // No font directory (the catalogue is the process's, so before any view).
    setenv("YDNPRG", (environment_.dir() + "/missing/").c_str(), 1);
    const auto view = show(cgmData("pic-v1.cgm"), 120, 100);
    ASSERT_EQ(reports_.fatals.size(), 1u);
    EXPECT_NE(reports_.fatals[0].find("missing"), std::string::npos) << reports_.fatals[0];
    QTest::qWait(400);
    EXPECT_EQ(reports_.starts, 0);
    EXPECT_TRUE(showsOnlyBackground(*view));
}

TEST_F(CgmViewTest, PrintsToAPdfFile)
{
    const auto view = show(cgmData("pic-v1.cgm"), 200, 200);
    ASSERT_TRUE(finished());
    const QImage before = view->getPixmap()->toImage();
    const std::string pdf = environment_.dir() + "/printed.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    view->printInternal(&printer);
    EXPECT_EQ(reports_.finishes, 2);
    EXPECT_TRUE(reports_.fatals.empty());
    QFile printed(QString::fromStdString(pdf));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
    EXPECT_GT(printed.size(), 1000);
    // The view's own picture and mapping are untouched.
    QTest::qWait(50);
    EXPECT_EQ(view->getPixmap()->toImage(), before);
}

TEST_F(CgmViewTest, TypesAndSizesOfAbstractAndMetricFiles)
{
    struct Case {
        const char* name;
        std::string file;
        const char* detailed;
        const char* units;
        double width, height;
    };
    // plotutils writes its extent -8191 to 8191 with SCALING MODE metric, the factor an IEEE
    // single 0x3c4b398c.
    const double plotutilsScale = std::bit_cast<float>(std::uint32_t(0x3c4b398c));
    const Case cases[] = {
        {"writer, abstract", square("abstract.cgm", 0, 1000, 250, 750), "Abstract CGM", "vdc", 1000, 1000},
        {"writer, metric", square("metric.cgm", 100, 1100, 350, 850, 0.5), "Metric CGM", "inches", 500 / 25.4,
         500 / 25.4},
        {"plotutils, metric", drawData("wave-v1.cgm"), "Metric CGM", "inches", 16382 * plotutilsScale / 25.4,
         16382 * plotutilsScale / 25.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder reports;
        CgmViewer view(nullptr, "yviewer", 0, c.file.c_str(), reports, 0);
        view.resize(100, 100);
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.finishes == 1; }, kDrawTimeout));
        EXPECT_STREQ(view.getType(), "CGM");
        EXPECT_STREQ(view.getDetailedType(), c.detailed);
        EXPECT_STREQ(view.getUnits(), c.units);
        EXPECT_NEAR(view.getWidth(), c.width, 1e-4 * c.width);
        EXPECT_NEAR(view.getHeight(), c.height, 1e-4 * c.height);
    }
}

}  // namespace
}  // namespace cgm_view_test

// The factory's CGM row: views of metafiles of every version and producer, and theMuncher
// between the mouse and the view's zoom band.
#include <QSignalSpy>

#include "cgm_draw/metafiles.h"
#include "cgm_view_fixture.h"
#include "viewer/app/factory.h"
#include "viewer/app/mouse_muncher.h"
#include "viewer/base/zoom_handler.h"

namespace cgm_view_test {
namespace {

// Counts the mouse events that reach it.
class Spy : public QObject {
public:
    // Counts press, release and move in eaten and double clicks on their own; every other event
    // type passes uncounted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: ++eaten; break;
        case QEvent::MouseButtonDblClick: ++doubleClicks; break;
        default: break;
        }
        // Returning false passes each event on, so the spy only watches and never hides an event
        // from the view.
        return false;
    }
    int eaten = 0;
    int doubleClicks = 0;
};

TEST_F(CgmViewTest, FactoryViewNeverLetsTheMouseDrawABand)
{
    EXPECT_STREQ(viewer::entries[0].typeName, "CGM");
    // The factory's table has four rows, CGM first.
    EXPECT_EQ(viewer::entryCount, 4);
    std::unique_ptr<viewer::YViewer> view(
        viewer::getYViewer(nullptr, "yviewer", square("square.cgm", 0, 1000, 250, 750).c_str(), reports_));
    ASSERT_TRUE(dynamic_cast<viewer::CgmViewer*>(view.get()));
    view->resize(200, 200);
    view->show();
    ASSERT_TRUE(finished());

    // A filter installed before the factory's, as the zoom band's is.
    Spy spy;
    // Removing and reinstalling theMuncher puts it after the spy; Qt calls the most recently
    // installed filter first, so theMuncher sees each mouse event before the spy does.
    view->removeEventFilter(&viewer::theMuncher);
    view->installEventFilter(&spy);
    view->installEventFilter(&viewer::theMuncher);
    // Records every zoomChanged the handler emits, so a band that changed the zoom would show
    // here.
    QSignalSpy changes(view->getHandler(), &viewer::ZoomHandler::zoomChanged);
    mouse(*view, QEvent::MouseButtonPress, {20, 20});
    mouse(*view, QEvent::MouseMove, {120, 120});
    mouse(*view, QEvent::MouseButtonRelease, {120, 120});
    mouse(*view, QEvent::MouseButtonDblClick, {50, 50});
    // Zero here means theMuncher swallowed the press, move and release before they reached the
    // spy.
    EXPECT_EQ(spy.eaten, 0);
    // The double click alone got past theMuncher.
    EXPECT_EQ(spy.doubleClicks, 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(view->isZoomActive());
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    view->getHandler()->getCoordinates(&x1, &y1, &x2, &y2);
    // With no band drawn, the handler's corners all stay at the origin.
    EXPECT_EQ(QRect(QPoint(x1, y1), QPoint(x2, y2)), QRect(QPoint(0, 0), QPoint(0, 0)));
}

TEST_F(CgmViewTest, MetafilesOfVersionsOneToFourThroughTheFactory)
{
    std::vector<std::pair<std::string, std::string>> files = {
        {"plotutils, version 1", drawData("wave-v1.cgm")},
        {"plotutils, version 3", drawData("wave-v3.cgm")},
        {"plotutils, byte-swapped", cgmData("graph-v3-swab.cgm")},
        {"plotutils, one element in partitions", cgmData("long-line.cgm")},
        {"plotutils, two pictures", cgmData("two-pictures.cgm")},
        {"writer-made, 64-bit real VDC", ""},
    };
    std::string message;
    testing::internal::CaptureStdout();  // the writer's banner
    const bool written = cgm_draw_test::WriteWriterPicture(environment_.dir() + "/writer.cgm", {1, 2, false}, message);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(written) << message;
    // The last entry's path is filled in only once the writer has made the file.
    files.back().second = environment_.dir() + "/writer.cgm";
    // Byte-built, with the version of the metafile's VERSION element.
    for (int version : {2, 4}) {
        const std::string built = environment_.dir() + "/v" + std::to_string(version) + ".cgm";
        const cgm_test::Bytes bytes = cgm_draw_test::Picture(
            cgm_draw_test::El(4, 1, cgm_draw_test::Points({100, 250, 900, 250})), {}, {0, 0, 1000, 1000},
            cgm_draw_test::El(1, 1, cgm_test::Int(version, 16)));
        QFile out(QString::fromStdString(built));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // QFile::write takes char data, hence the cast of the byte buffer.
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        out.close();
        // Each byte-built file is appended after the fixed entries and goes through the same loop.
        files.emplace_back("byte-built, version " + std::to_string(version), built);
    }

    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        Recorder reports;
        std::unique_ptr<viewer::YViewer> view(viewer::getYViewer(nullptr, "yviewer", file.c_str(), reports));
        ASSERT_TRUE(view);
        EXPECT_STREQ(view->getType(), "CGM");
        view->resize(160, 120);
        view->show();
        testing::internal::CaptureStdout();  // the interpreter's warnings on later-version elements
        // Waiting for a finish or a fatal ends the wait as soon as a file fails, not at the
        // timeout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports.finishes == 1 || !reports.fatals.empty(); }, kDrawTimeout));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(reports.finishes, 1);
        // gtest evaluates the streamed message only on failure, so front() is read only when
        // fatals is not empty.
        EXPECT_TRUE(reports.fatals.empty()) << reports.fatals.front();
        // One start per file: the first draw came in one pass, with no redraw.
        EXPECT_EQ(reports.starts, 1);
    }
}

}  // namespace
}  // namespace cgm_view_test

// The viewer's main window: its widgets and menus, the observer side, Stop, quitting during a
// read, the trigger file of File -> Print; the view factory and the mouse filter.
#include "viewer/app/viewer_window.h"

#include <sys/stat.h>

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "viewer/app/factory.h"
#include "viewer/app/mouse_muncher.h"
#include "viewer/base/zoom_handler.h"
#include "viewer/raster_view/raster_viewer.h"
#include "viewer/raster_view/raster_widget.h"
#include "viewer_fixture.h"

namespace fs = std::filesystem;

namespace {

using viewer::Viewer;
using viewer_test::data;
using viewer_test::rasterData;

// Menu titles and their items' texts ("-" for a separator).
std::vector<std::vector<QString>> menus(Viewer& window)
{
    // One row per menu-bar entry: its title, then its items' texts, a separator written as "-".
    std::vector<std::vector<QString>> all;
    for (QAction* menu : window.menuBar()->actions()) {
        all.push_back({menu->text()});
        // Each menu-bar action is taken to carry a menu.
        for (QAction* item : menu->menu()->actions()) all.back().push_back(item->isSeparator() ? "-" : item->text());
    }
    return all;
}

class Window : public viewer_test::ViewerTest {
protected:
    // Looks the child up by object name; when it is absent, a failure naming it is recorded and
    // null is still returned.
    template <class T>
    T* child(Viewer& window, const char* name)
    {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The first item of the second menu, which MenuTextsAreTheKeysWithoutACatalogue shows to be
    // the status bar item.
    static QAction* statusBarItem(Viewer& window) { return window.menuBar()->actions()[1]->menu()->actions()[0]; }

    // A thousand rows, so a read gives a report for each percent from 1 to 100.
    const std::string file_ = data("rows-1000.tif");
};

TEST_F(Window, WidgetsAndTheirNames)
{
    // The second argument is the trigger name of File -> Print; null means none.
    Viewer window(file_.c_str(), nullptr);
    EXPECT_EQ(window.size(), QSize(640, 480));
    // The title is the path exactly as given, not a name shortened from it.
    EXPECT_EQ(window.windowTitle(), QString::fromStdString(file_));
    EXPECT_FALSE(window.windowIcon().isNull());
    child<QToolBar>(window, "fileTools");
    QToolButton* stop = child<QToolButton>(window, "stopIcon");
    EXPECT_EQ(stop->text(), "stop");
    EXPECT_TRUE(stop->isEnabled());
    QLabel* message = child<QLabel>(window, "mMessage");
    EXPECT_EQ(message->text(), "");
    EXPECT_EQ(message->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_GT(message->minimumHeight(), 0);
    QProgressBar* progress = child<QProgressBar>(window, "mProgress");
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    QFrame* frame = child<QFrame>(window, "decorativeFrame");
    EXPECT_EQ(frame->frameStyle(), 0x33);
    // The frame is the central widget, and the view sits in it.
    EXPECT_EQ(window.centralWidget(), frame);
    viewer::YViewer* view = window.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "yviewer");
    EXPECT_EQ(view->parentWidget(), frame);
    EXPECT_EQ(view->backgroundRole(), QPalette::Dark);
    // The scroll area and raster widget are found by the names "view" and "widget", which other
    // cases look up too.
    child<QScrollArea>(window, "view");
    child<viewer::RasterWidget>(window, "widget");
}

TEST_F(Window, MenuTextsAreTheKeysWithoutACatalogue)
{
    Viewer window(file_.c_str(), nullptr);
    EXPECT_EQ(menus(window), (std::vector<std::vector<QString>>{{"YDN_File", "YDN_Print", "-", "YDN_Exit"},
                                                                {"YDN_View", "YDN_StatusBar"},
                                                                {"YDN_Help", "YDN_AboutViewer"}}));
}

// A plain test, not the fixture: it makes its own directory, adds the catalogue, and only then
// starts the program over it.
TEST(WindowWithCatalogue, MenuTextsAreEnglish)
{
    ydesk_test::ProgramDir dir;
    dir.AddCatalogue();
    ydesk_test::StartedProgram program(dir);
    // Descriptor 2 is kept, since the raster view in this window redirects it.
    viewer_test::SavedStandardError saved;
    Viewer window(data("rows-3.tif").c_str(), nullptr);
    EXPECT_EQ(menus(window), (std::vector<std::vector<QString>>{{"File", "Print", "-", "Exit"},
                                                                {"View", "Status Bar"},
                                                                {"Help", "About Viewer..."}}));
}

TEST_F(Window, StatusBarItemHidesAndShowsTheBar)
{
    Viewer window(file_.c_str(), nullptr);
    QAction* item = statusBarItem(window);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    // Each trigger flips both the check mark and whether the bar is shown.
    item->trigger();
    EXPECT_TRUE(window.statusBar()->isHidden());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(window.statusBar()->isHidden());
    EXPECT_TRUE(item->isChecked());
}

TEST_F(Window, StopAbandonsTheDrawAndStartRearmsIt)
{
    Viewer window(file_.c_str(), nullptr);
    QToolButton* stop = child<QToolButton>(window, "stopIcon");
    QProgressBar* progress = child<QProgressBar>(window, "mProgress");
    QLabel* message = child<QLabel>(window, "mMessage");

    // Until Stop is pressed, percentComplete answers 1 and moves the bar to the given percent.
    EXPECT_EQ(window.percentComplete(40), 1);
    EXPECT_EQ(progress->value(), 40);
    // After Stop the next report answers 0, the abort message shows and Stop is disabled.
    stop->click();
    EXPECT_EQ(window.percentComplete(41), 0);
    EXPECT_EQ(message->text(), "YDN_DrawAbort");
    EXPECT_FALSE(stop->isEnabled());
    // QProgressBar::reset leaves the value at one below the minimum.
    EXPECT_EQ(progress->value(), progress->minimum() - 1);  // reset

    // start() enables Stop again, and reports are again answered with 1.
    window.start();
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_EQ(window.percentComplete(5), 1);
    EXPECT_EQ(progress->value(), 5);
    // finished() shows the completion message and disables Stop as well.
    window.finished();
    EXPECT_EQ(message->text(), "YDN_DrawComplete");
    EXPECT_FALSE(stop->isEnabled());
}

// The window as a user sees it: a read with progress, and Stop pressed during it.
TEST_F(Window, ReadShowsProgressAndStopLeavesItBlack)
{
    for (const bool pressStop : {false, true}) {
        SCOPED_TRACE(pressStop ? "Stop pressed" : "read to the end");
        Viewer window(file_.c_str(), nullptr);
        QToolButton* stop = child<QToolButton>(window, "stopIcon");
        QProgressBar* progress = child<QProgressBar>(window, "mProgress");
        QLabel* message = child<QLabel>(window, "mMessage");
        std::vector<int> values;
        // The bar's values are the reports the window received; pressing Stop at the first one, 1
        // %, abandons the read there.
        QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
            values.push_back(value);
            if (pressStop && value == 1) stop->click();
        });
        window.show();
        // The message stays empty until the read ends, either by completion or by abort.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !message->text().isEmpty(); }, 10000));
        const QImage* picture = window.findChild<viewer::RasterWidget*>("widget")->picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(stop->isEnabled());
        // The bar is reset whether the read ended or was stopped.
        EXPECT_EQ(progress->value(), progress->minimum() - 1);
        if (pressStop) {
            EXPECT_EQ(message->text(), "YDN_DrawAbort");
            EXPECT_EQ(values, std::vector<int>{1});
            // The file is 2 pixels wide; with Stop pressed at 1 % none of its 2 x 1000 pixels is
            // drawn.
            QImage black(2, 1000, QImage::Format_RGB32);
            black.fill(qRgb(0, 0, 0));
            EXPECT_TRUE(viewer_test::samePixels(*picture, black));
        } else {
            EXPECT_EQ(message->text(), "YDN_DrawComplete");
            // A full read moves the bar once for each percent.
            EXPECT_EQ(values.size(), 100u);
        }
    }
}

// exec() returns as soon as quit() is asked for, also in the middle of a read.
TEST_F(Window, QuitDuringAReadEndsTheLoop)
{
    Viewer window(file_.c_str(), nullptr);
    QProgressBar* progress = child<QProgressBar>(window, "mProgress");
    int highest = 0;
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        highest = std::max(highest, value);
        // quit() is asked for at the first percent, while the read is still going on.
        if (value == 1) window.quit();
    });
    window.show();
    // Exits with 1 if quit() has not ended the loop within 10 s, so a return of 0 shows that
    // quit() ended it.
    QTimer::singleShot(10000, [] { QApplication::exit(1); });  // a guard, never reached
    EXPECT_EQ(QApplication::exec(), 0);
    // No report after the first reached the bar once quit() was asked for.
    EXPECT_EQ(highest, 1);
    EXPECT_NE(child<QLabel>(window, "mMessage")->text(), "YDN_DrawComplete");
}

// File -> Print creates the trigger file, empty; it never writes through what is there.
TEST_F(Window, PrintCreatesTheTriggerFileAfresh)
{
    // Both names are in the program directory's temp folder, which the last step expects to be
    // empty.
    const std::string trigger = dir_.File("temp/trigger");
    const std::string target = dir_.File("temp/target");
    {
        Viewer window(file_.c_str(), trigger.c_str());
        window.print();
        struct stat s {};
        // lstat, so that a link at the name would be seen as a link, not as what it points to.
        ASSERT_EQ(lstat(trigger.c_str(), &s), 0);
        EXPECT_TRUE(S_ISREG(s.st_mode));
        EXPECT_EQ(s.st_size, 0);
        EXPECT_EQ(s.st_mode & 07777, 0600u);

        // Already there: a request is pending; nothing is truncated.
        ydesk_test::WriteFile(trigger, "pending");
        // The file is already there, so print() leaves it and its contents as they are.
        window.print();
        EXPECT_EQ(ydesk_test::ReadFile(trigger), "pending");

        // A link at the name is not followed.
        fs::remove(trigger);
        // The link points to a name that does not exist, so a print that followed it would create
        // that file.
        fs::create_symlink(target, trigger);
        window.print();
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::is_symlink(trigger));
        fs::remove(trigger);
    }
    // Without a trigger name nothing is made.
    Viewer window(file_.c_str(), nullptr);
    // With no trigger name print() makes nothing: the trigger from above was removed at the end of
    // its block.
    window.print();
    EXPECT_TRUE(fs::is_empty(dir_.File("temp")));
}

TEST_F(Window, FactoryMakesRasterViewsOnlyForRasterTypes)
{
    // The window is passed as the observer of every view the factory makes.
    Viewer window(file_.c_str(), nullptr);
    const struct {
        std::string file;
        bool raster;
    } cases[] = {
        {data("bilevel-100x10.tif"), true},
        {rasterData("g4-varied.cal"), true},
        {rasterData("jpeg-rgb.jpg"), true},
        {"../../fileid/tests/data/page.gif", false},
        {"../../fileid/tests/data/pnmtops.ps", false},
        {"../../fileid/tests/data/plot1.hpgl", false},
        {dir_.File("no such file"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The factory answers null for non-raster types and for a file that does not exist.
        std::unique_ptr<viewer::YViewer> view(viewer::getYViewer(nullptr, "yviewer", c.file.c_str(), window));
        EXPECT_EQ(dynamic_cast<viewer::RasterViewer*>(view.get()) != nullptr, c.raster);
        // Together with the cast check: a raster file gives a non-null RasterViewer, anything else
        // gives null.
        EXPECT_EQ(view != nullptr, c.raster);
    }
}

// Presses, releases and moves are eaten, before a zoom band installed earlier sees them;
// double-clicks pass.
TEST_F(Window, MuncherEatsMouseEventsButDoubleClicks)
{
    Viewer window(file_.c_str(), nullptr);
    viewer::YViewer* view = window.view();
    // Qt runs the filter installed last first, so the muncher sees each event before the zoom
    // handler's filter does.
    view->installEventFilter(&viewer::theMuncher);
    int changes = 0;
    QObject::connect(view->getHandler(), &viewer::ZoomHandler::zoomChanged, [&] { ++changes; });
    const struct {
        QEvent::Type type;
        bool eaten;
    } cases[] = {{QEvent::MouseButtonPress, true},
                 {QEvent::MouseMove, true},
                 {QEvent::MouseButtonRelease, true},
                 {QEvent::MouseButtonDblClick, false},
                 {QEvent::KeyPress, false}};
    for (const auto& c : cases) {
        // A mouse event of each type, KeyPress included, to show that only presses, moves and
        // releases are eaten.
        QMouseEvent mouse(c.type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
        // The filter is called directly; true means the event was eaten.
        EXPECT_EQ(viewer::theMuncher.eventFilter(view, &mouse), c.eaten) << c.type;
    }
    QTest::mousePress(view, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(view, {50, 50});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {50, 50});
    // Real events go through the whole filter chain, so none of them reaches the zoom band and its
    // zoom never changes.
    EXPECT_EQ(changes, 0);
    // theMuncher is one shared object, so it is taken off before the window and its view go.
    view->removeEventFilter(&viewer::theMuncher);
}

}  // namespace

#pragma once
// What the CGM view's tests share: an application over the build tree's stroke fonts with a
// fresh $HOME, views shown at a size and waited for, and pictures written for them.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

#include "cgm_draw/draw_fixture.h"
#include "cgm_draw/writer_pictures.h"
#include "viewer/cgm_view/cgm_viewer.h"
#include "viewer_fixture.h"

namespace cgm_view_test {

using viewer_test::Recorder;

// The longest a draw of the tests' small files may take, sanitizers and a busy machine included.
constexpr int kDrawTimeout = 20000;

class CgmViewTest : public testing::Test {
protected:
    // A view of the file, as the window makes it (dark background), shown at w x h.
    std::unique_ptr<viewer::CgmViewer> show(const std::string& file, int w, int h)
    {
        auto view = std::make_unique<viewer::CgmViewer>(nullptr, "yviewer", 0, file.c_str(), reports_, 0);
        view->setBackgroundRole(QPalette::Dark);
        view->resize(w, h);
        view->show();
        return view;
    }
    // Waits until the observer has heard of n finished draws (or of a failure).
    bool finished(int n = 1)
    {
        return QTest::qWaitFor([&] { return reports_.finishes >= n || !reports_.fatals.empty(); }, kDrawTimeout) &&
               reports_.finishes >= n;
    }
    // A square picture written by the CGM writer (WriteSquarePicture); its path.
    std::string square(const std::string& name, int low, int high, int squareLow, int squareHigh,
                       double metricScale = 0)
    {
        const std::string path = environment_.dir() + "/" + name;
        std::string message;
        testing::internal::CaptureStdout();  // the writer's banner
        const bool written = cgm_draw_test::WriteSquarePicture(path, low, high, squareLow, squareHigh, metricScale,
                                                               message);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(written) << message;
        return path;
    }
    static QScrollBar* bar(const viewer::CgmViewer& view, const char* name)
    {
        return view.findChild<QScrollBar*>(QString::fromLatin1(name));
    }
    static QColor dark(const QWidget& view) { return view.palette().color(QPalette::Dark); }

    cgm_draw_test::FontEnvironment environment_;
    viewer_test::BareApplication app_;
    Recorder reports_;
};

// A left-button mouse event of the type at the point, sent to the view.
inline void mouse(QWidget& view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

inline std::string cgmData(const std::string& name) { return std::string(CGM_TEST_DATA) + "/" + name; }
inline std::string drawData(const std::string& name) { return std::string(VIEWER_TEST_DATA) + "/" + name; }

}  // namespace cgm_view_test

// The view base class over a raster view: names and length of the file, and the clipboard
// and save operations, which need a picture.
#include "viewer/base/yviewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <filesystem>

#include "viewer/raster_view/raster_viewer.h"
#include "viewer/raster_view/raster_widget.h"
#include "viewer_fixture.h"

namespace {

using viewer::RasterViewer;
using viewer_test::data;
using viewer_test::Recorder;
using viewer_test::samePixels;

class YViewerTest : public viewer_test::ViewerTest {};

TEST_F(YViewerTest, NamesAndLengthOfTheFile)
{
    Recorder reports;
    const std::string file = data("bilevel-100x10.tif");
    // The view is never shown, so everything checked here comes without a read.
    RasterViewer view(nullptr, "yviewer", 0, file.c_str(), reports);
    // The length is the file's size on disk; for a missing file it is 0.
    EXPECT_EQ(view.getFileLength(), long(std::filesystem::file_size(file)));
    // getFileName is the last path component, while getFullyPathedFileName is the path exactly as
    // given.
    EXPECT_STREQ(view.getFileName(), "bilevel-100x10.tif");
    EXPECT_EQ(view.getFullyPathedFileName(), file);
    EXPECT_EQ(view.objectName(), "yviewer");
    EXPECT_EQ(view.getObserver(), &reports);

    const std::string missing = ydesk_test::BuildDir() + "/no such file.tif";
    RasterViewer none(nullptr, "yviewer", 0, missing.c_str(), reports);
    EXPECT_EQ(none.getFileLength(), 0);
    EXPECT_STREQ(none.getFileName(), "no such file.tif");
}

TEST_F(YViewerTest, ClipboardAndSaveNeedAPicture)
{
    Recorder reports;
    RasterViewer view(nullptr, "yviewer", 0, data("marker.tif").c_str(), reports);
    const std::string saved = dir_.File("home/saved.png");
    // Before the view is shown there is no picture, so both operations fail and no file is
    // written.
    EXPECT_FALSE(view.copyToClipBoard());
    EXPECT_FALSE(view.save(QString::fromStdString(saved), "PNG"));
    EXPECT_FALSE(std::filesystem::exists(saved));

    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.finishes > 0; }, 10000));
    // What the widget paints is the reference for both the clipboard and the saved PNG.
    const QImage shown = view.widget()->grab().toImage();
    ASSERT_TRUE(view.copyToClipBoard());
    EXPECT_TRUE(samePixels(QGuiApplication::clipboard()->image(), shown));
    ASSERT_TRUE(view.save(QString::fromStdString(saved), "PNG"));
    // The PNG is read back from disk and compared pixel for pixel.
    EXPECT_TRUE(samePixels(QImage(QString::fromStdString(saved)), shown));
}

}  // namespace

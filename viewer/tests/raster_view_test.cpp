// The raster view against the pixels of independent decoders, its progress reports, Stop,
// and the failures it must survive.
#include "viewer/raster_view/raster_viewer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QImage>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "rows/row_reader.h"
#include "viewer/raster_view/content_provider.h"
#include "viewer/raster_view/raster_widget.h"
#include "viewer_fixture.h"

namespace {

using viewer::RasterViewer;
using viewer_test::data;
using viewer_test::rasterData;
using viewer_test::Recorder;
using viewer_test::rgb;
using viewer_test::samePixels;

// A raster view of the file, shown, with what it reports.
struct Shown {
    // The answer is set on the recorder before the view exists, so it is what every
    // percentComplete call of the read gets back; 1 lets the read go on, while 0 (as in
    // AbandonedReadStaysBlack) ends it at the first report.
    explicit Shown(const std::string& file, int answer = 1)
    {
        reports.answer = answer;
        view = std::make_unique<RasterViewer>(nullptr, "yviewer", 0, file.c_str(), reports);
        view->resize(300, 200);
        // In these tests the read goes ahead only once the view is shown; read() then lets the
        // event loop run until the recorder sees an end.
        view->show();
    }

    // Waits until the read has ended; false when it did not within 10 s.
    bool read() { return QTest::qWaitFor([this] { return reports.ended(); }, 10000); }

    // Null when the view made no widget, as for a file the reader cannot open; the tests that
    // dereference it first expect a finished read.
    const QImage* picture() const { return view->widget() ? view->widget()->picture() : nullptr; }
    // What the widget paints, all of it.
    QImage painted() const { return view->widget()->grab().toImage(); }

    Recorder reports;  // outlives the view, which reports its end
    std::unique_ptr<RasterViewer> view;
};

// A picture of the given size in which every pixel is black, which is what an abandoned read is
// expected to leave.
QImage black(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    return image;
}

// Each case gets its own started program and has descriptor 2 restored afterwards.
class RasterView : public viewer_test::ViewerTest {};

struct FileCase {
    const char* what;
    std::string file;
    std::string expected;  // netpbm pixels of tifftopnm, jpegtopnm or ImageMagick
    // The form the widget's picture must have; the reference image is compared only after rgb()
    // converts it, so the forms may differ.
    QImage::Format format;
    const char* type;
};

TEST_F(RasterView, ShowsTheDecodersPixels)
{
    const FileCase cases[] = {
        {"bilevel TIFF", data("bilevel-100x10.tif"), data("bilevel-100x10.pnm"), QImage::Format_Mono, "TIFF"},
        {"palette TIFF", rasterData("tiff/palette8.tif"), rasterData("tiff/palette8.pnm"), QImage::Format_RGB32, "TIFF"},
        {"grey JPEG", rasterData("jpeg-grey.jpg"), rasterData("jpeg-grey.pgm"), QImage::Format_Indexed8, "JPEG"},
        {"colour JPEG", rasterData("jpeg-rgb.jpg"), rasterData("jpeg-rgb.ppm"), QImage::Format_RGB32, "JPEG"},
        {"CALS", rasterData("g4-varied.cal"), rasterData("g4-varied.pbm"), QImage::Format_Mono, "CALS"},
        {"tall grey TIFF", rasterData("rotation/grey.tif"), rasterData("rotation/grey.pgm"), QImage::Format_Indexed8,
         "TIFF"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference is decoded by Qt and turned into 32-bit RGB, so pixel() yields comparable
        // colours whatever the netpbm file's form.
        const QImage expected = rgb(QImage(QString::fromStdString(c.expected)));
        // A null reference means the netpbm file was not read; without this check every comparison
        // below would fail only on size.
        ASSERT_FALSE(expected.isNull());
        Shown shown(c.file);
        ASSERT_TRUE(shown.read());
        EXPECT_EQ(shown.reports.fatals, std::vector<std::string>{});
        EXPECT_EQ(shown.reports.finishes, 1);
        const QImage* picture = shown.picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->format(), c.format);
        EXPECT_TRUE(samePixels(*picture, expected));
        // samePixels checks sizes too, so the widget itself must be exactly the picture's size,
        // whatever the 300 x 200 of the view around it.
        EXPECT_TRUE(samePixels(shown.painted(), expected));
        // An expose that starts inside a byte of a 1-bit row.
        const QRect part(3, 5, expected.width() - 6, expected.height() - 7);
        // For the 100 x 10 bilevel file the part is 94 x 3 from (3, 5), so its left edge falls on
        // bit 3 of each row's first byte.
        EXPECT_TRUE(samePixels(shown.view->widget()->grab(part).toImage(), expected.copy(part)));
        EXPECT_EQ(shown.view->getWidth(), expected.width());
        EXPECT_EQ(shown.view->getHeight(), expected.height());
        EXPECT_STREQ(shown.view->getType(), c.type);
        // The detailed type is the short type followed by " Image File", e.g. "TIFF Image File".
        EXPECT_EQ(std::string(shown.view->getDetailedType()), std::string(c.type) + " Image File");
        EXPECT_STREQ(shown.view->getUnits(), "pixels");
    }
}

// One bit a pixel with colour 0 white, and a ramp of 256 greys: the rows go in as they are.
TEST_F(RasterView, ImagesKeepTheRowsForm)
{
    Shown bilevel(data("bilevel-100x10.tif"));
    ASSERT_TRUE(bilevel.read());
    EXPECT_EQ(bilevel.picture()->colorTable(), (QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}));
    Shown grey(rasterData("jpeg-grey.jpg"));
    ASSERT_TRUE(grey.read());
    const QList<QRgb> table = grey.picture()->colorTable();
    ASSERT_EQ(table.size(), 256);
    // Entry i must be grey level i; the streamed i names the index that differs.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(table[i], qRgb(i, i, i)) << i;
}

TEST_F(RasterView, ReportsEachWholePercentOnce)
{
    Shown three(data("rows-3.tif"));
    ASSERT_TRUE(three.read());
    // Three rows give 100/3, 200/3 and 300/3 percent, rounded to 33, 67 and 100: the 66.7 after
    // the second row is rounded up, not cut down.
    EXPECT_EQ(three.reports.reports, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(three.reports.messages, (std::vector<std::string>{"Reading file ...", "Displaying image ..."}));
    EXPECT_EQ(three.reports.starts, 1);

    Shown thousand(data("rows-1000.tif"));
    ASSERT_TRUE(thousand.read());
    std::vector<int> each(100);
    for (int i = 0; i < 100; ++i) each[i] = i + 1;
    // A thousand rows give ten rows to a percent, yet 1 to 100 are each reported once, not once a
    // row.
    EXPECT_EQ(thousand.reports.reports, each);
    EXPECT_EQ(thousand.reports.finishes, 1);
}

TEST_F(RasterView, AbandonedReadStaysBlack)
{
    Shown shown(data("bilevel-100x10.tif"), 0);
    ASSERT_TRUE(shown.read());
    // The first row of ten gives 10 %, and the answer 0 ends the read there, so no further report
    // follows.
    EXPECT_EQ(shown.reports.reports, std::vector<int>{10});
    EXPECT_EQ(shown.reports.messages, (std::vector<std::string>{"Reading file ...", "Drawing Stopped"}));
    EXPECT_EQ(shown.reports.finishes, 0);
    ASSERT_NE(shown.picture(), nullptr);
    // Even the row behind the 10 % report is absent: all 100 x 10 pixels stay black.
    EXPECT_TRUE(samePixels(*shown.picture(), black({100, 10})));
    EXPECT_TRUE(samePixels(shown.painted(), black({100, 10})));
    // Read once only: another paint reads nothing.
    shown.view->widget()->repaint();
    // Lets the repaint's events run; a second read would show up as a second start.
    QTest::qWait(20);
    EXPECT_EQ(shown.reports.starts, 1);
}

// Rows from the test: row r of grey r, none from row missingFrom on.
class Rows : public viewer::RasterContentProvider {
public:
    Rows(int width, int height, int spec, int missingFrom) : width_(width), height_(height), spec_(spec), missing_(missingFrom) {}
    int getHeight() const override { return height_; }
    int getWidth() const override { return width_; }
    int getColorSpecification() const override { return spec_; }
    const char* getType() const override { return "TEST"; }
    const char* getDetailedType() const override { return "TEST Image File"; }
    // Each call fills the one reused buffer with the row index cut to a byte, so row 300 has grey
    // 44; the pointer is good only until the next call.
    const uint8_t* getNextRow() const override
    {
        if (next_ >= missing_) return nullptr;
        row_.assign(size_t(width_), uint8_t(next_++));
        return row_.data();
    }
    const char* getRowError() const override { return "Error reading scan number 501"; }

private:
    int width_, height_, spec_, missing_;
    // Mutable because getNextRow is const yet must advance and refill.
    mutable int next_ = 0;
    mutable std::vector<uint8_t> row_;
};

struct ShownRows {
    // The widget is built directly around the provider and takes it over; reports is declared
    // first, so it is constructed before the widget and destroyed after it.
    explicit ShownRows(std::unique_ptr<Rows> rows) : widget(nullptr, "widget", reports, std::move(rows), nullptr)
    {
        widget.show();
    }
    Recorder reports;
    viewer::RasterWidget widget;
};

// The rows before a missing one are shown, the rest stays black.
TEST_F(RasterView, MissingRowEndsTheRead)
{
    ShownRows shown(std::make_unique<Rows>(3, 1000, raster::kGreyRows, 500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.reports.ended(); }, 10000));
    // The fatal text is "Error reading scan line", a newline, then the provider's getRowError
    // text.
    EXPECT_EQ(shown.reports.fatals, std::vector<std::string>{"Error reading scan line\nError reading scan number 501"});
    EXPECT_EQ(shown.reports.finishes, 0);
    QImage expected(3, 1000, QImage::Format_RGB32);
    for (int y = 0; y < 1000; ++y) {
        // y % 256 matches the byte cut in getNextRow; rows 500 to 999 were never handed out and
        // stay black.
        const int grey = y < 500 ? y % 256 : 0;
        for (int x = 0; x < 3; ++x) expected.setPixel(x, y, qRgb(grey, grey, grey));
    }
    ASSERT_NE(shown.widget.picture(), nullptr);
    EXPECT_TRUE(samePixels(*shown.widget.picture(), expected));
}

// An image too large for Qt is reported with its size; the view stays black.
TEST_F(RasterView, ImageThatCannotBeMadeIsReported)
{
    ShownRows shown(std::make_unique<Rows>(70000000, 1, raster::kRgbRows, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.reports.ended(); }, 10000));
    // 70000000 x 1 is reported in the message; no start follows, because the failure comes before
    // the read begins.
    EXPECT_EQ(shown.reports.fatals, std::vector<std::string>{"Unable to allocate a 70000000 x 1 image"});
    EXPECT_EQ(shown.reports.starts, 0);
    EXPECT_EQ(shown.widget.picture(), nullptr);
}

TEST_F(RasterView, FileTheReaderCannotOpenLeavesAnEmptyView)
{
    // A CMYK TIFF with separate planes, which the reader refuses to open.
    const std::string file = rasterData("tone/cmyk-separate.tif");
    Recorder reports;
    RasterViewer view(nullptr, "yviewer", 0, file.c_str(), reports);
    // The failure is reported while the view is being constructed, with no show or event loop
    // needed.
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], "Error opening file: [" + file + "]\nCould not initialize input format tiff");
    EXPECT_EQ(view.widget(), nullptr);
    EXPECT_EQ(view.getPixmap(), nullptr);
    EXPECT_EQ(view.getWidth(), 0.0);
    // With no widget the view answers nothing: no pixmap, a width of 0 and no type.
    EXPECT_EQ(view.getType(), nullptr);
}

TEST_F(RasterView, StandardErrorNoLongerReachesTheLog)
{
    char log[] = "/tmp/yviewer-log-XXXXXX";
    const int fd = mkstemp(log);
    ASSERT_GE(fd, 0);
    // Descriptor 2 now writes to the temporary file; the fixture's SavedStandardError puts the old
    // one back at the end of the case.
    dup2(fd, STDERR_FILENO);
    std::fprintf(stderr, "before\n");
    Recorder reports;
    // Building a raster view points descriptor 2 elsewhere, so "after" never reaches the file.
    RasterViewer view(nullptr, "yviewer", 0, data("rows-3.tif").c_str(), reports);
    std::fprintf(stderr, "after\n");
    struct stat s {};
    fstat(fd, &s);
    // 7 bytes is "before\n" alone.
    EXPECT_EQ(s.st_size, 7);
    close(fd);
    unlink(log);
}

// The page takes the picture at the largest scale at which all of it fits.
TEST_F(RasterView, PrintScalesToThePage)
{
    const struct {
        QSize picture;
        QRect covered;
    } cases[] = {{{100, 10}, {0, 0, 50, 5}}, {{10, 100}, {0, 0, 5, 50}}, {{25, 25}, {0, 0, 50, 50}}};
    for (const auto& c : cases) {
        QImage page(50, 50, QImage::Format_RGB32);
        page.fill(Qt::white);
        viewer::drawFitted(&page, black(c.picture));
        // Every page pixel is checked: black inside the covered rectangle, white outside; the
        // first wrong pixel stops the case with its size and place.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(page.pixel(x, y), c.covered.contains(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << c.picture.width() << "x" << c.picture.height() << " at " << x << "," << y;
    }
}

}  // namespace

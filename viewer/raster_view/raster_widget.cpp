/*
 * Shows the raster as one QImage that it reads itself. The first paint posts read() to the event
 * loop. read() picks the row handler, makes the image and pulls every row, running the event loop
 * between rows so painting and Stop still work. read_ steps through NotStarted, Posted, Reading
 * and Ended, so the read starts once. picture() exposes the image only once read_ is Ended, and
 * paintEvent paints black until then. At paint time, 1-bit and grey pictures are converted to
 * 32-bit colour band by band, over the exposed area only.
 */
#include "viewer/raster_view/raster_widget.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <string>

#include "viewer/base/observer.h"
#include "viewer/raster_view/content_provider.h"
#include "viewer/raster_view/image_handler.h"

namespace viewer {

RasterWidget::RasterWidget(QWidget* parent, const char* name, Observer& observer,
                           std::unique_ptr<RasterContentProvider> provider, YViewer* view)
    : QWidget(parent), observer_(observer), provider_(std::move(provider)), view_(view)
{
    setObjectName(QString::fromLatin1(name));
    // The provider must not be null, since its size is taken here.
    resize(provider_->getWidth(), provider_->getHeight());
}

RasterWidget::~RasterWidget() = default;

const QImage* RasterWidget::picture() const
{
    return read_ == Read::Ended && !image_.isNull() ? &image_ : nullptr;
}

void RasterWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (picture()) paintPicture(painter, event->rect());
    else painter.fillRect(event->rect(), Qt::black);
    if (read_ == Read::NotStarted) {
        // Read outside the paint event, once.
        read_ = Read::Posted;
        // Queued, so read() runs after this paint returns; the Posted state keeps paints that
        // arrive before then from posting it again.
        QMetaObject::invokeMethod(this, &RasterWidget::read, Qt::QueuedConnection);
    }
}

void RasterWidget::read()
{
    read_ = Read::Reading;
    observer_.message("Reading file ...");
    std::unique_ptr<ImageHandler> handler = ImageHandler::getHandler(provider_.get());
    // With no handler, image_ stays null and the branch below reports it as a failed allocation.
    if (handler) image_ = handler->make();
    if (image_.isNull()) {
        read_ = Read::Ended;
        const std::string text = "Unable to allocate a " + std::to_string(provider_->getWidth()) + " x " +
                                 std::to_string(provider_->getHeight()) + " image";
        observer_.fatal(text.c_str(), view_);
        return;
    }
    observer_.start();
    const int rows = readRows(*handler);
    // Ended is set before any report, so update() and later paints draw the image and picture()
    // gives it.
    read_ = Read::Ended;
    if (rows == provider_->getHeight()) {
        observer_.message("Displaying image ...");
        update();
        observer_.finished();
    } else if (rows < 0) {
        observer_.message("Drawing Stopped");
        // A stop blackens every row, including those already read, so the picture is all black.
        blackenRows(image_, 0);
    } else {
        // What was read is shown; the rest stays black.
        blackenRows(image_, rows);
        update();
        const std::string text = std::string("Error reading scan line\n") + provider_->getRowError();
        observer_.fatal(text.c_str(), view_);
    }
}

int RasterWidget::readRows(ImageHandler& handler)
{
    const int height = provider_->getHeight();
    int reported = 0;
    for (int row = 0; row < height; ++row) {
        if (!handler.processScanLine(&image_, row)) return row;
        // Rounded percent: a height of 3 gives 33, 67, 100; with a height of 1000, about ten rows
        // share each percent, so the observer gets at most 100 reports.
        const int percent = int((row + 1) * 100.0 / height + 0.5);
        if (percent > reported) {
            reported = percent;
            if (!observer_.percentComplete(percent)) return -1;
        }
        // Lets paints and the Stop control run between rows; a stop arrives as percentComplete
        // returning false, which makes this return -1.
        QApplication::processEvents();
    }
    return height;
}

void RasterWidget::paintPicture(QPainter& painter, const QRect& exposed)
{
    // Only the part of the exposed area that lies inside the picture is drawn.
    const QRect area = exposed & image_.rect();
    if (area.isEmpty()) return;
    if (image_.format() == QImage::Format_RGB32) {
        painter.drawImage(area.topLeft(), image_, area);
        return;
    }
    // Converted a band of rows at a time, through a buffer small enough to stay in the cache.
    constexpr int kBandRows = 64;
    // band_ is reallocated only when it is too narrow, so a wider band from an earlier paint is
    // reused; its 64 rows fit any band.
    if (band_.width() < area.width()) band_ = QImage(area.width(), kBandRows, QImage::Format_RGB32);
    const QList<QRgb> colours = image_.colorTable();
    const bool bits = image_.format() == QImage::Format_Mono;
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const int rows = std::min(kBandRows, area.bottom() + 1 - top);
        for (int y = 0; y < rows; ++y) {
            const uchar* row = image_.constScanLine(top + y);
            QRgb* out = reinterpret_cast<QRgb*>(band_.scanLine(y));
            for (int x = 0, from = area.x(); x < area.width(); ++x) {
                const int at = from + x;
                // In a 1-bit row, pixel 10 is bit 7 - 2 = 5 of byte 1, most significant bit first;
                // the bit or the grey byte indexes the colour table.
                out[x] = colours[bits ? (row[at >> 3] >> (7 - (at & 7))) & 1 : row[at]];
            }
        }
        // Only the rows filled in this pass are drawn: an area of 100 rows draws a band of 64,
        // then one of 36.
        painter.drawImage(QPoint(area.x(), top), band_, QRect(0, 0, area.width(), rows));
    }
}

}  // namespace viewer

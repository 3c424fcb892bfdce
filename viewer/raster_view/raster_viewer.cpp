/*
 * Builds the raster view. It opens the file as a Raster; on failure it reports through the
 * observer and leaves widget_ null. Otherwise the Raster moves into a RasterWidget inside a scroll
 * area, which owns it from then on. The size and type queries go through the widget's provider and
 * answer 0 or null when there is none. The pixmap and the print both use the widget's picture, so
 * both give nothing until the read has ended.
 */
#include "viewer/raster_view/raster_viewer.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>

#include "viewer/base/observer.h"
#include "viewer/raster_view/raster.h"
#include "viewer/raster_view/raster_widget.h"

namespace viewer {

RasterViewer::RasterViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer)
    : YViewer(parent, name, flags, file, observer)
{
    std::string message;
    auto raster = std::make_unique<Raster>(getFullyPathedFileName(), message);
    if (!message.empty()) {
        // The failed Raster is dropped here; widget_ stays null, which every getter below checks.
        raster.reset();
        observer.fatal(message.c_str(), this);
        return;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("view");
    layout->addWidget(scroll);
    // The widget takes ownership of the Raster; this view is the view named in the widget's
    // reports.
    widget_ = new RasterWidget(scroll->viewport(), "widget", observer, std::move(raster), this);
    scroll->setWidget(widget_);
}

RasterViewer::~RasterViewer() = default;

const RasterContentProvider* RasterViewer::provider() const { return widget_ ? widget_->provider() : nullptr; }

double RasterViewer::getWidth() { return provider() ? provider()->getWidth() : 0.0; }

double RasterViewer::getHeight() { return provider() ? provider()->getHeight() : 0.0; }

const char* RasterViewer::getType() { return provider() ? provider()->getType() : nullptr; }

const char* RasterViewer::getDetailedType() { return provider() ? provider()->getDetailedType() : nullptr; }

QPixmap* RasterViewer::getPixmap()
{
    // Cached only on success: before the read has ended picture() is null, so a later call tries
    // again.
    if (!pixmap_) {
        const QImage* picture = widget_ ? widget_->picture() : nullptr;
        if (!picture) return nullptr;
        QPixmap pixmap = QPixmap::fromImage(*picture);
        if (pixmap.isNull()) return nullptr;
        pixmap_ = std::make_unique<QPixmap>(std::move(pixmap));
    }
    return pixmap_.get();
}

void RasterViewer::printInternal(QPrinter* printer)
{
    if (const QImage* picture = widget_ ? widget_->picture() : nullptr) drawFitted(printer, *picture);
}

void drawFitted(QPaintDevice* device, const QImage& image)
{
    // A 1000 x 800 page and a 500 x 500 image give scale 2 from the width, but 2 x 500 = 1000
    // exceeds 800, so the scale becomes 800 / 500 = 1.6.
    double scale = double(device->width()) / image.width();
    if (scale * image.height() > device->height()) scale = double(device->height()) / image.height();
    QPainter painter(device);
    painter.scale(scale, scale);
    painter.drawImage(0, 0, image);
}

}  // namespace viewer

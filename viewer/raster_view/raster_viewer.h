#pragma once
// The view of a raster file (TIFF, JPEG, CALS): the picture in a scroll area, read once.
// It offers no zoom.
#include <QPixmap>
#include <memory>

#include "viewer/base/yviewer.h"

class QPaintDevice;

namespace viewer {

class RasterContentProvider;
class RasterWidget;

class RasterViewer : public YViewer {
public:
    // A file the row reader cannot open is reported through the observer's fatal(); the
    // view then stays empty.
    RasterViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer);
    ~RasterViewer() override;

    void zoomIn() override {}
    void zoomOut() override {}
    double getWidth() override;
    double getHeight() override;
    const char* getType() override;
    const char* getDetailedType() override;
    const char* getUnits() override { return "pixels"; }
    // Made from the picture on the first call after the read has ended.
    QPixmap* getPixmap() override;
    // The picture scaled to the page.
    void printInternal(QPrinter* printer) override;

    // The picture widget; null when the file could not be opened.
    RasterWidget* widget() const { return widget_; }

private:
    const RasterContentProvider* provider() const;

    RasterWidget* widget_ = nullptr;  // a child, deleted by Qt
    std::unique_ptr<QPixmap> pixmap_;
};

// Draws the image at (0, 0) on the device, scaled alike in both directions to the device's
// width, or to its height when the width would make it too tall.
void drawFitted(QPaintDevice* device, const QImage& image);

}  // namespace viewer

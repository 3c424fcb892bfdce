// The CGM view's zoom and scroll machinery: zooming into the band, back out to the whole
// picture, and the scroll bars over a zoomed window.
#include <QScrollBar>

#include "viewer/base/zoom_handler.h"
#include "viewer/cgm_draw/cgm_wrapper.h"
#include "viewer/cgm_view/cgm_viewer.h"

namespace viewer {

void CgmViewer::zoomIn()
{
    if (!wrapper_ || drawing_ || !getHandler()->isActive()) return;
    int x1, y1, x2, y2;
    getHandler()->getCoordinates(&x1, &y1, &x2, &y2);
    const QSize size = drawingSize();
    float vdc[4];
    wrapper_->toVdc(x1, y1, x2, y2, vdc);
    const VdcExtent band{vdc[0], vdc[1], vdc[2], vdc[3]};
    current_ = keepInFile(fitToAspect(band, size.width(), size.height()), file_);
    redraw();
}

void CgmViewer::zoomOut()
{
    if (!wrapper_ || drawing_ || !complete_ || !zoomed()) return;
    current_ = file_;
    redraw();
}

void CgmViewer::placeScrollBars()
{
    if (firstDraw_) return;
    if (!zoomed()) {
        vertical_->hide();
        horizontal_->hide();
        return;
    }
    const bool vertical = yZoomed(file_, current_), horizontal = xZoomed(file_, current_);
    if (vertical) {
        vertical_->setGeometry(width() - SCROLL_WIDTH, 0, SCROLL_WIDTH, height() - SCROLL_WIDTH);
        vertical_->setSingleStep(1);
        vertical_->setPageStep(pageStep(ySize(current_), xSize(current_)));
        vertical_->setValue(yPosition(file_, current_));
        vertical_->show();
    } else {
        vertical_->hide();
    }
    if (horizontal) {
        horizontal_->setGeometry(0, height() - SCROLL_WIDTH, width() - SCROLL_WIDTH, SCROLL_WIDTH);
        horizontal_->setSingleStep(1);
        horizontal_->setPageStep(pageStep(xSize(current_), ySize(current_)));
        horizontal_->setValue(xPosition(file_, current_));
        horizontal_->show();
    } else {
        horizontal_->hide();
    }
}

void CgmViewer::horizScrollValueChanged(int value)
{
    if (drawing_ || !wrapper_) return;
    setXPosition(file_, current_, value);
    redraw();
}

void CgmViewer::vertScrollValueChanged(int value)
{
    if (drawing_ || !wrapper_) return;
    setYPosition(file_, current_, value);
    redraw();
}

}  // namespace viewer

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

namespace {

// A scroll bar shown at the place with its steps and value, or hidden when not needed.
void placeBar(QScrollBar* bar, bool needed, const QRect& place, int pageStep, int value)
{
    if (!needed) {
        bar->hide();
        return;
    }
    bar->setGeometry(place);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    bar->setValue(value);
    bar->show();
}

}  // namespace

void CgmViewer::placeScrollBars()
{
    if (firstDraw_) return;
    const int w = width(), h = height();
    placeBar(vertical_, yZoomed(file_, current_), {w - SCROLL_WIDTH, 0, SCROLL_WIDTH, h - SCROLL_WIDTH},
             pageStep(ySize(current_), xSize(current_)), yPosition(file_, current_));
    placeBar(horizontal_, xZoomed(file_, current_), {0, h - SCROLL_WIDTH, w - SCROLL_WIDTH, SCROLL_WIDTH},
             pageStep(xSize(current_), ySize(current_)), xPosition(file_, current_));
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

/*
 * Shows a CGM file in a widget while keeping paint events cheap. paintEvent only copies the
 * finished pixmap, or the canvas image while a draw is running, then fills the rest with the
 * background and queues a draw when the picture's size no longer matches the view. draw() paints a
 * whole picture into a QImage through drawImage, which wraps the painters in a YPainter and hands
 * the wrapper a ClientData. The first call scans the file and records its extent and metric
 * details, and later calls rescan the current window. Resizes restart a single-shot timer, and
 * drawing_ keeps draws, scrolling, zooming and printing from overlapping.
 */
#include "viewer/cgm_view/cgm_viewer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include "viewer/base/observer.h"
#include "viewer/base/zoom_handler.h"
#include "viewer/cgm_draw/cgm_wrapper.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/pattern_manager.h"
#include "viewer/cgm_draw/ypainter.h"
#include "viewer/cgm_view/draw_reports.h"

namespace viewer {

namespace {

// The size of each buffer the wrapper's error text is written into.
constexpr int kMessageSize = 512;
constexpr int kResizeDelay = 250;  // ms of quiet after the last resize before a redraw

QScrollBar* makeScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    // Without tracking, valueChanged fires only when a drag ends, so a drag costs one redraw
    // rather than one for each step.
    bar->setTracking(false);
    // 0 to 100 is the range of xPosition and yPosition.
    bar->setRange(0, 100);
    bar->hide();
    return bar;
}

}  // namespace

CgmViewer::CgmViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer,
                     int cgmPlus)
    : YViewer(parent, name, flags, file, observer), points_(255), patterns_(std::make_unique<PatternManager>()),
      resizeTimer_(new QTimer(this))
{
    // Paint events cover every pixel: the picture, and the background around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeTimer_->setSingleShot(true);
    resizeTimer_->setTimerType(Qt::PreciseTimer);  // a coarse one may fire up to 5% early
    connect(resizeTimer_, &QTimer::timeout, this, &CgmViewer::timerFinished);
    char message[kMessageSize] = {};
    wrapper_.reset(CgmWrapper::create(getFullyPathedFileName(), cgmPlus, message));
    // wrapper_ stays null after a failed create, and every draw, zoom, scroll and print then
    // returns early.
    if (!wrapper_) observer.fatal(message, this);
    connect(getHandler(), &ZoomHandler::zoomChanged, this, &CgmViewer::handleZoomChanged);
    vertical_ = makeScrollBar(Qt::Vertical, "mVert", this);
    horizontal_ = makeScrollBar(Qt::Horizontal, "mHoriz", this);
    connect(vertical_, &QScrollBar::valueChanged, this, &CgmViewer::vertScrollValueChanged);
    connect(horizontal_, &QScrollBar::valueChanged, this, &CgmViewer::horizScrollValueChanged);
}

CgmViewer::~CgmViewer() = default;

const char* CgmViewer::getType() { return "CGM"; }

const char* CgmViewer::getDetailedType()
{
    // The text is built on the first call and kept, using metric_ as it is at that moment.
    if (detailedType_.empty()) detailedType_ = std::string(metric_ ? "Metric " : "Abstract ") + getType();
    return detailedType_.c_str();
}

const char* CgmViewer::getUnits() { return metric_ ? "inches" : "vdc"; }

// metricScale_ is millimetres per VDC unit, so 254 VDC units at scale 1 give 10 inches.
double CgmViewer::getWidth() { return metric_ ? xSize(file_) * metricScale_ / 25.4 : xSize(file_); }

double CgmViewer::getHeight() { return metric_ ? ySize(file_) * metricScale_ / 25.4 : ySize(file_); }

QPixmap* CgmViewer::getPixmap() { return pixmap_.get(); }

QSize CgmViewer::drawingSize() const
{
    return {width() - (vertical_->isVisibleTo(this) ? SCROLL_WIDTH : 0),
            height() - (horizontal_->isVisibleTo(this) ? SCROLL_WIDTH : 0)};
}

void CgmViewer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    QRegion rest(exposed);
    if (canvas_) {
        painter.drawImage(exposed, *canvas_, exposed);
        // What remains is the exposed area outside the picture.
        rest -= canvas_->rect();
    } else if (pixmap_) {
        painter.drawPixmap(exposed, *pixmap_, exposed);
        rest -= pixmap_->rect();
    }
    // Around the picture, and the corner between the scroll bars.
    const QColor background = palette().color(backgroundRole());
    for (const QRect& r : rest) painter.fillRect(r, background);
    // During a draw, neither the band is drawn nor a new draw queued.
    if (drawing_) return;
    getHandler()->draw(&painter);
    const QSize size = drawingSize();
    // A draw is queued only once resizing has settled, and only when there is no pixmap or its
    // size differs from the space left by the scroll bars.
    if (!resizeTimer_->isActive() && wrapper_ && !size.isEmpty() && (!pixmap_ || pixmap_->size() != size)) postDraw();
}

void CgmViewer::postDraw()
{
    // Any number of requests before the queued call runs collapse into one draw.
    if (drawPosted_) return;
    drawPosted_ = true;
    QMetaObject::invokeMethod(this, &CgmViewer::draw, Qt::QueuedConnection);
}

void CgmViewer::draw()
{
    drawPosted_ = false;
    // The state is checked again because it may have changed between posting the call and running
    // it.
    if (drawing_ || resizeTimer_->isActive() || !wrapper_) return;
    drawing_ = 1;
    // The widget's size is pinned for the draw and freed again after it.
    setFixedSize(size());
    // A rescaled window invalidates the picture even when the size is unchanged.
    if (resizeZoomed()) pixmap_.reset();
    // The bars go first, because the ones shown decide drawingSize.
    placeScrollBars();
    const QSize size = drawingSize();
    // A view too small for a picture waits for a resize.
    if (!size.isEmpty() && (!pixmap_ || pixmap_->size() != size)) {
        pixmap_.reset();
        // The canvas exists before drawing starts, so that the repaints triggered by progress
        // reports show the picture growing.
        canvas_ = std::make_unique<QImage>(size, QImage::Format_RGB32);
        const QColor background = palette().color(backgroundRole());
        char message[kMessageSize] = {};
        // complete_ stays 0 until a draw succeeds, and zoomOut requires it.
        complete_ = 0;
        bool ok = false;
        {
            // The painter's scope closes before the canvas is moved into the pixmap.
            QPainter painter(canvas_.get());
            ok = drawImage(&painter, nullptr, size.width(), size.height(), &background, message);
        }
        if (ok) {
            complete_ = 1;
            pixmap_ = std::make_unique<QPixmap>(QPixmap::fromImage(std::move(*canvas_)));
            canvas_.reset();
            getObserver()->finished();
            // The band's bounds follow the newly drawn window.
            updateZoomBounds();
        } else {
            canvas_.reset();
            // An empty message falls back to a fixed text.
            getObserver()->fatal(message[0] ? message : "Drawing Aborted", this);
            // The view draws nothing any more.
            wrapper_.reset();
        }
    }
    drawing_ = 0;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    update();
}

bool CgmViewer::drawImage(QPainter* first, QPainter* second, int w, int h, const QColor* background, char* message)
{
    YPainter painter(first, second, w, h, background);
    DrawReports reports(*this, *getObserver());
    ClientData client(&painter, &points_, patterns_.get(), &reports, w, h);
    // The message is cleared so that callers testing message[0] see only this draw's text.
    message[0] = '\0';
    getObserver()->start();
    if (firstDraw_) {
        firstDraw_ = 0;
        if (!wrapper_->scan(w, h, message, &client)) return false;
        const float* vdc = wrapper_->getVdc();
        // The scanned extent is both the file's extent and the first window shown.
        file_ = current_ = VdcExtent{vdc[0], vdc[1], vdc[2], vdc[3]};
        metric_ = wrapper_->isMetricFile();
        metricScale_ = wrapper_->getMetricScale();
        return true;
    }
    // The band stays on the same part of the picture.
    ZoomHandler* band = getHandler();
    // The rescan changes the mapping between pixels and VDC. The band is therefore stored in VDC
    // before the rescan and converted back to pixels afterwards.
    const bool banded = band->isActive();
    float vdc[4] = {};
    if (banded) {
        int x1, y1, x2, y2;
        band->getCoordinates(&x1, &y1, &x2, &y2);
        wrapper_->toVdc(x1, y1, x2, y2, vdc);
    }
    const float window[4] = {current_.x0, current_.y0, current_.x1, current_.y1};
    if (!wrapper_->rescan(w, h, message, &client, window)) return false;
    if (banded) {
        int x1, y1, x2, y2;
        wrapper_->fromVdc(x1, y1, x2, y2, vdc);
        band->setCoordinates(x1, y1, x2, y2);
    }
    return true;
}

void CgmViewer::resizeEvent(QResizeEvent* event)
{
    const float w = float(event->size().width()), h = float(event->size().height());
    // On the first resize the previous size is set to the new one, so the factors stay at 1.
    if (previousWidth_ == 0 || previousHeight_ == 0) {
        previousWidth_ = w;
        previousHeight_ = h;
    }
    resizeTimer_->stop();
    if (zoomed()) {
        // Factors accumulate across resizes until the next draw: 800 to 1000 and then to 1200
        // gives 1.25 × 1.2 = 1.5.
        xFactor_ *= w / previousWidth_;
        yFactor_ *= h / previousHeight_;
    }
    // Each resize restarts the delay, so a draw follows only 250 ms after the last resize.
    resizeTimer_->start(kResizeDelay);
    previousWidth_ = w;
    previousHeight_ = h;
}

// The repaint finds the timer inactive and queues the draw from paintEvent.
void CgmViewer::timerFinished() { update(); }

bool CgmViewer::resizeZoomed()
{
    if (xFactor_ == 1.0f && yFactor_ == 1.0f) return false;
    float o[4];
    // o is the VDC point at pixel (0, 0). Scaling about it keeps that corner of the picture in
    // place.
    wrapper_->toVdc(0, 0, 0, 0, o);
    const bool scaled = scaleWindow(current_, file_, o[0], o[1], xFactor_, yFactor_);
    // The factors are reset even when scaleWindow refuses the change.
    xFactor_ = yFactor_ = 1.0f;
    return scaled;
}

void CgmViewer::updateZoomBounds()
{
    int x1, y1, x2, y2;
    const float window[4] = {current_.x0, current_.y0, current_.x1, current_.y1};
    wrapper_->fromVdc(x1, y1, x2, y2, window);
    getHandler()->setBounds(x1, x2, y1, y2);
}

void CgmViewer::handleZoomChanged()
{
    if (!drawing_) update();
}

void CgmViewer::redraw()
{
    // With no pixmap, the next paint event queues a draw.
    pixmap_.reset();
    update();
}

void CgmViewer::printInternal(QPrinter* printer)
{
    // One draw at a time: the interpreter's state is the process's.
    if (!wrapper_ || drawing_) {
        getObserver()->fatal("Printing Aborted", this);
        return;
    }
    drawing_ = 1;
    char message[kMessageSize] = {};
    const QColor white(Qt::white);
    // The interpreter's state is saved and restored around the print, so the view's next draw
    // starts where it left off.
    wrapper_->saveState();
    bool ok = false;
    {
        QPainter painter(printer);
        // A QPainter on a printer can fail to begin; in that case the draw is not attempted.
        ok = painter.isActive() && drawImage(&painter, nullptr, printer->width(), printer->height(), &white, message);
    }
    wrapper_->restoreState();
    drawing_ = 0;
    if (ok)
        getObserver()->finished();
    else
        getObserver()->fatal(message[0] ? message : "Printing Aborted", this);
    update();
}

}  // namespace viewer

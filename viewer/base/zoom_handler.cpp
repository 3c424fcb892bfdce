#include "viewer/base/zoom_handler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace viewer {

namespace {

constexpr int kHandle = 6;       // side of a handle, and how far inside the band it grabs
constexpr int kMiddle = 3;       // half the grab range of the middle handles
constexpr int kMinimumBand = 4;  // a smaller band is refused
constexpr int kHandlesFrom = 21; // a smaller band is drawn without handles

}  // namespace

ZoomHandler::ZoomHandler(int xA, int xB, int yA, int yB, QWidget* target, int active)
{
    setBounds(xA, xB, yA, yB);
    target->installEventFilter(this);
    state_ = active ? Armed : Inactive;
}

void ZoomHandler::setBounds(int xA, int xB, int yA, int yB)
{
    std::tie(xMin_, xMax_) = std::minmax(xA, xB);
    std::tie(yMin_, yMax_) = std::minmax(yA, yB);
}

void ZoomHandler::activate()
{
    if (state_ == Inactive) state_ = Armed;
}

void ZoomHandler::clear()
{
    state_ = Armed;
    x1_ = y1_ = x2_ = y2_ = 0;
}

void ZoomHandler::getCoordinates(int* x1, int* y1, int* x2, int* y2) const
{
    *x1 = x1_;
    *y1 = y1_;
    *x2 = x2_;
    *y2 = y2_;
}

void ZoomHandler::setCoordinates(int x1, int y1, int x2, int y2)
{
    if (state_ != Shown) return;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    order();
}

bool ZoomHandler::isActive() const
{
    return state_ == Shown && x2_ - x1_ >= kMinimumBand && y2_ - y1_ >= kMinimumBand;
}

void ZoomHandler::draw(QPainter* painter) const
{
    if (state_ == Inactive) return;
    const int left = std::min(x1_, x2_), top = std::min(y1_, y2_);
    const int width = std::abs(x2_ - x1_), height = std::abs(y2_ - y1_);
    const QColor red(255, 0, 0);
    painter->setPen(red);
    // Qt strokes a w x h rectangle over w + 1 by h + 1 pixels; the outline covers width x
    // height pixels, so that the handles at its far sides lie inside it.
    // An empty band draws nothing.
    if (width > 0 && height > 0) painter->drawRect(left, top, width - 1, height - 1);
    if (state_ != Shown || width < kHandlesFrom || height < kHandlesFrom) return;
    const int xs[] = {left, left + width / 2 - kMiddle, left + width - kHandle};
    const int ys[] = {top, top + height / 2 - kMiddle, top + height - kHandle};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != 1 || column != 1) painter->fillRect(xs[column], ys[row], kHandle, kHandle, red);
}

bool ZoomHandler::takes(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
}

bool ZoomHandler::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!takes(type)) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (type == QEvent::MouseButtonPress) press(at.x(), at.y());
    else if (type == QEvent::MouseMove) move(at.x(), at.y());
    else release(at.x(), at.y());
    return true;
}

void ZoomHandler::startBand(int x, int y)
{
    x1_ = x2_ = clipX(x, 0);
    y1_ = y2_ = clipY(y, 0);
}

// Which handle a press inside the band takes: 6 pixels at each side, 3 either side of the
// middle row and column; anything else moves the whole band.
ZoomHandler::State ZoomHandler::handleAt(int x, int y) const
{
    const auto place = [](int v, int low, int high) {
        if (v <= low + kHandle) return 1;
        if (std::abs(v - (low + high) / 2) <= kMiddle) return 2;
        if (v >= high - kHandle) return 3;
        return 0;
    };
    const int row = place(y, y1_, y2_), column = place(x, x1_, x2_);
    if (row == 1) return column == 1 ? TopLeft : column == 2 ? Top : column == 3 ? TopRight : Moving;
    if (row == 2) return column == 1 ? Left : column == 3 ? Right : Moving;
    if (row == 3) return column == 3 ? BottomRight : column == 2 ? Bottom : column == 1 ? BottomLeft : Moving;
    return Moving;
}

void ZoomHandler::press(int x, int y)
{
    if (state_ == Armed) {
        startBand(x, y);
    } else if (state_ == Shown) {
        if (x1_ <= x && x <= x2_ && y1_ <= y && y <= y2_) {
            anchorX_ = x;
            anchorY_ = y;
            state_ = handleAt(x, y);
        } else {
            state_ = Armed;
            startBand(x, y);
        }
    }
}

void ZoomHandler::move(int x, int y)
{
    if (state_ == Inactive || state_ == Shown) return;
    if (state_ == Armed) {
        x2_ = clipX(x, 0);
        y2_ = clipY(y, 0);
        emit zoomChanged();
        return;
    }
    const int dx = x - anchorX_, dy = y - anchorY_;
    const bool top = state_ == TopLeft || state_ == Top || state_ == TopRight;
    const bool bottom = state_ == BottomLeft || state_ == Bottom || state_ == BottomRight;
    const bool left = state_ == TopLeft || state_ == Left || state_ == BottomLeft;
    const bool right = state_ == TopRight || state_ == Right || state_ == BottomRight;
    if (state_ == Moving) {
        // Each axis alone: at a bound the band keeps its size and slides along the other.
        if (x1_ + dx >= xMin_ && x1_ + dx <= xMax_ && x2_ + dx >= xMin_ && x2_ + dx <= xMax_) x1_ += dx, x2_ += dx;
        if (y1_ + dy >= yMin_ && y1_ + dy <= yMax_ && y2_ + dy >= yMin_ && y2_ + dy <= yMax_) y1_ += dy, y2_ += dy;
    }
    if (left) x1_ = clipX(x1_, dx);
    if (right) x2_ = clipX(x2_, dx);
    if (top) y1_ = clipY(y1_, dy);
    if (bottom) y2_ = clipY(y2_, dy);
    anchorX_ = x;
    anchorY_ = y;
    emit zoomChanged();
}

void ZoomHandler::release(int x, int y)
{
    move(x, y);
    if (state_ == Inactive || state_ == Shown) return;
    if (std::abs(x2_ - x1_) >= kMinimumBand && std::abs(y2_ - y1_) >= kMinimumBand) {
        if (state_ == Armed) emit zoomAllowed();
        state_ = Shown;
        order();
        emit zoomChanged();
    } else {
        x1_ = y1_ = x2_ = y2_ = 0;
        state_ = Armed;
        emit zoomNotAllowed();
        emit zoomChanged();
    }
}

int ZoomHandler::clipX(int value, int delta) const
{
    return std::clamp(value + delta, xMin_, xMax_);
}

int ZoomHandler::clipY(int value, int delta) const
{
    return std::clamp(value + delta, yMin_, yMax_);
}

void ZoomHandler::order()
{
    if (x1_ > x2_) std::swap(x1_, x2_);
    if (y1_ > y2_) std::swap(y1_, y2_);
}

}  // namespace viewer

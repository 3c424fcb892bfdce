#pragma once
// The view of a binary CGM metafile: its first picture (every band of a banded file) fitted to
// the view, drawn off the screen with progress reports and Stop, redrawn 250 ms after the last
// resize, with a zoom band, a VDC window inside the file's extent and two scroll bars.
#include <QImage>
#include <QPixmap>
#include <QPolygon>
#include <memory>
#include <string>

#include "viewer/base/yviewer.h"
#include "viewer/cgm_view/extents.h"

class QScrollBar;
class QTimer;

namespace viewer {

class CgmWrapper;
class PatternManager;

class CgmViewer : public YViewer {
    Q_OBJECT

public:
    // The scroll bars' thickness, and the side of the square in the corner between them.
    static constexpr int SCROLL_WIDTH = 18;

    // cgmPlus: draw the seismic traces of CGM+ files.
    CgmViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer, int cgmPlus);
    ~CgmViewer() override;

    void zoomIn() override;
    void zoomOut() override;
    // The file's VDC size; for a metric file, in inches.
    double getWidth() override;
    double getHeight() override;
    const char* getType() override;
    const char* getDetailedType() override;
    const char* getUnits() override;
    QPixmap* getPixmap() override;
    void printInternal(QPrinter* printer) override;

    // The file's VDC extent, and the window of it shown.
    const VdcExtent& fileExtent() const { return file_; }
    const VdcExtent& currentExtent() const { return current_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void timerFinished();
    void horizScrollValueChanged(int value);
    void vertScrollValueChanged(int value);
    void handleZoomChanged();

private:
    // The drawing as a queued call, so that paint events only ever copy a picture.
    void postDraw();
    void draw();
    // Draws the picture through the painters (the second may be null); false with the
    // interpreter's message when the draw failed or was stopped.
    bool drawImage(QPainter* first, QPainter* second, int w, int h, const QColor* background, char* message);
    // After a resize of a zoomed view: the window scaled so that the picture keeps its scale;
    // true when it changed.
    bool resizeZoomed();
    // Shows the scroll bars the zoomed window needs, at its position.
    void placeScrollBars();
    // The view less the scroll bars shown.
    QSize drawingSize() const;
    void updateZoomBounds();
    // Drops the picture and draws the window anew.
    void redraw();
    bool zoomed() const { return isZoomed(file_, current_); }

    QPolygon points_;
    std::unique_ptr<PatternManager> patterns_;
    std::unique_ptr<QPixmap> pixmap_;
    // The picture while a draw paints it; what paint events show until the draw ends.
    std::unique_ptr<QImage> canvas_;
    std::unique_ptr<CgmWrapper> wrapper_;
    QTimer* resizeTimer_;
    int firstDraw_ = 1;
    int complete_ = 0;
    VdcExtent file_;
    VdcExtent current_;
    std::string detailedType_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    float xFactor_ = 1.0f;
    float yFactor_ = 1.0f;
    int drawing_ = 0;
    bool drawPosted_ = false;
    // The size at the last resize, kept per view; 0 until the first.
    float previousWidth_ = 0;
    float previousHeight_ = 0;
    // What the first scan found: the file's scaling mode and millimetres per VDC unit.
    bool metric_ = false;
    double metricScale_ = 1.0;
};

}  // namespace viewer

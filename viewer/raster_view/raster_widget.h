#pragma once
// The raster view's picture. Its first paint event posts the read of the whole raster, which
// runs with progress reports, Stop and the event loop between rows; until the read has ended
// the widget paints black.
#include <QImage>
#include <QWidget>
#include <memory>

namespace viewer {

class ImageHandler;
class Observer;
class RasterContentProvider;
class YViewer;

class RasterWidget : public QWidget {
    Q_OBJECT

public:
    // Sized to the raster; owns the provider. Reports go to the observer with view as the
    // view concerned.
    RasterWidget(QWidget* parent, const char* name, Observer& observer, std::unique_ptr<RasterContentProvider> provider,
                 YViewer* view);
    ~RasterWidget() override;

    const RasterContentProvider* provider() const { return provider_.get(); }
    // The picture once the read has ended (all black when it was stopped); null before, and
    // when no image could be made.
    const QImage* picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Read { NotStarted, Posted, Reading, Ended };

    void read();
    // The exposed rectangle of the picture at its place, converting no more than it.
    void paintPicture(QPainter& painter, const QRect& exposed);
    // Rows until the end, a stop or a missing row; the number of rows read, or -1 when stopped.
    int readRows(ImageHandler& handler);

    Observer& observer_;
    std::unique_ptr<RasterContentProvider> provider_;
    YViewer* view_;
    QImage image_;
    // Rows of the exposed part of a 1-bit or grey picture in 32 bits, kept from paint to paint.
    QImage band_;
    Read read_ = Read::NotStarted;
};

}  // namespace viewer

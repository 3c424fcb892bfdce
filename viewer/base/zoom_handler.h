#pragma once
// The zoom band: a rubber-band rectangle with eight drag handles by which a view's user
// chooses a region. It works as an event filter of its view, which then never sees mouse
// presses, moves or releases.
#include <QEvent>
#include <QObject>

class QPainter;
class QWidget;

namespace viewer {

class ZoomHandler : public QObject {
    Q_OBJECT

public:
    // Armed (a press starts a band) when active is non-zero, else inactive.
    ZoomHandler(int xA, int xB, int yA, int yB, QWidget* target, int active);

    // The band never leaves these pixel ranges; either end may be given first.
    void setBounds(int xA, int xB, int yA, int yB);
    // An inactive handler becomes armed.
    void activate();
    // Armed, without a band.
    void clear();
    void getCoordinates(int* x1, int* y1, int* x2, int* y2) const;
    // Taken only while a band is shown.
    void setCoordinates(int x1, int y1, int x2, int y2);
    // A band of at least 4 x 4 pixels is shown.
    bool isActive() const;
    void draw(QPainter* painter) const;

    // The events the band takes from its view: mouse presses, moves and releases.
    static bool takes(QEvent::Type type);
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void zoomAllowed();
    void zoomNotAllowed();
    void zoomChanged();

private:
    enum State {
        Inactive = 0,
        Armed = 1,
        Shown = 2,
        TopLeft = 3,
        Top = 4,
        TopRight = 5,
        Left = 6,
        Right = 7,
        BottomLeft = 8,
        Bottom = 9,
        BottomRight = 10,
        Moving = 11,
    };

    void press(int x, int y);
    void move(int x, int y);
    void release(int x, int y);
    void startBand(int x, int y);
    State handleAt(int x, int y) const;
    int clipX(int value, int delta) const;
    int clipY(int value, int delta) const;
    void order();

    int xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int anchorX_ = 0, anchorY_ = 0;
    State state_ = Inactive;
};

}  // namespace viewer

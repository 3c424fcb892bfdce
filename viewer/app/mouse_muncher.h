#pragma once
// An event filter that eats what a zoom band takes: mouse presses, releases and moves
// (double-clicks pass). Installed after a view's zoom band, it is asked first, so the band
// never sees them.
#include <QObject>

namespace viewer {

class MouseEventMuncher : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override;
};

extern MouseEventMuncher theMuncher;

}  // namespace viewer

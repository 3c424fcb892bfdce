#include "viewer/app/mouse_muncher.h"

#include <QEvent>

namespace viewer {

MouseEventMuncher theMuncher;

bool MouseEventMuncher::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
}

}  // namespace viewer

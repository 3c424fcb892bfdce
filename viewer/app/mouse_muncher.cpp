/*
 * Each event type that ZoomHandler::takes accepts is eaten by returning true.
 */
#include "viewer/app/mouse_muncher.h"

#include "viewer/base/zoom_handler.h"

namespace viewer {

MouseEventMuncher theMuncher;

bool MouseEventMuncher::eventFilter(QObject*, QEvent* event) { return ZoomHandler::takes(event->type()); }

}  // namespace viewer

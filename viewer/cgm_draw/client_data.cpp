/*
 * Builds the per-draw bundle handed to every drawing callback. It keeps the given pointers without
 * owning them; only cellArray is owned, and it starts empty.
 */
#include "viewer/cgm_draw/client_data.h"

#include "viewer/cgm_draw/cell_array_handler.h"

namespace viewer {

ClientData::ClientData(YPainter* painter_, QPolygon* points_, PatternManager* patterns_, Observer* observer_,
                       int width_, int height_)
    : painter(painter_), points(points_), patterns(patterns_), observer(observer_), width(width_), height(height_)
{
}

// Defined here, where CellArrayHandler is complete, because the unique_ptr member needs its full
// type to delete it.
ClientData::~ClientData() = default;

}  // namespace viewer

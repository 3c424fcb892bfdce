// Cell arrays row by row into a handler's image, drawn once at the last row.
#include <cstdio>

#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/cell_array_handler.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {

int cellarray(cgm::X_CELL_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM*, int row, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    // Rows outside the array's range, and arrays without cells, are ignored.
    if (a->columns <= 0 || a->rows <= 0 || row < 0 || row >= a->rows) return 0;
    if (row == 0) {
        // Row 0 starts a new image and replaces any handler left over from an array that never
        // reached its last row.
        c->cellArray = CellArrayHandler::create(a);
        if (c->cellArray && c->cellArray->getImage()->isNull()) {
            std::printf("%%YQB-W-CELL, No memory for the image of a cell array of %d x %d visible cells: it is "
                        "skipped.\n",
                        a->columns, a->rows);
            c->cellArray.reset();
        }
    }
    CellArrayHandler* h = c->cellArray.get();
    // A handler whose sizes differ from this array's belongs to another array, so this row is not
    // mixed into its image.
    if (!h || h->getNx() != a->columns || h->getNy() != a->rows) return 0;
    h->processScanLine(row, data->colors());
    if (row + 1 < a->rows) return 0;
    YPainter& painter = *c->painter;
    // Saving and restoring keep the translation and scale away from the primitives drawn after the
    // array.
    painter.save();
    painter.translate(h->getXOrigin(), h->getYOrigin());
    painter.scale(h->getXScale(), h->getYScale());
    painter.drawImage(0, 0, *h->getImage(), 0, 0, -1, -1);
    painter.restore();
    c->cellArray.reset();
    return 0;
}

}  // namespace viewer

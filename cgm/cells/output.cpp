// Decoded rows of a cell array to the callbacks: a row of colours (orthogonal), or quadrilaterals
// of equal colour (not axis-parallel).
#include <algorithm>

#include "cgm/cells/cell_array.h"
#include "cgm/display/clipping.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/data.h"

namespace cgm {

namespace {

bool Same(const COLOR& a, const COLOR& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The colours of `count` cells of `coloring.components` values each. An index is looked up only
// within the table the cell array was read with: one past its last entry is undefined.
int Colors(const CellColoring& coloring, const int* cells, int count, COLOR* out, const CGM* cgm, char* message)
{
    if (coloring.components == 3) {
        for (int i = 0; i < count; ++i, cells += 3)
            if (int status = ToRGB255(cells[0], cells[1], cells[2], out + i, cgm, coloring.hash, message)) return status;
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        // Defined indexes straight from the table; the others counted and resolved as anywhere else.
        if (cells[i] >= 0 && cells[i] <= coloring.highestIndex) out[i] = coloring.table[cells[i]];
        else LookupColor(cells[i], out + i, coloring.table, coloring.highestIndex);
    }
    return 0;
}

}  // namespace

int ProcessScan(const CellColoring& coloring, const int* row, DATA* data, CGM* cgm, int visibleRow, int firstColumn,
                int lastColumn, X_CELL_ATTRIBUTES* xcell, render_struct* render, char* message, void* client)
{
    const int count = std::max(lastColumn - firstColumn + 1, 0);
    if (int status = Colors(coloring, row + firstColumn * coloring.components, count, data->colors(), cgm, message))
        return status;
    if (render && render->cellRow) render->cellRow(xcell, data, cgm, visibleRow, client);
    return 0;
}

int ProcessScanNonOrtho(const CellColoring& coloring, const int* row, DATA* data, CGM* cgm, int nx,
                        const float vdcExtent[4], NonOrthoCells* cells, render_struct* render, char* message,
                        void* client)
{
    float* b = cells->boundaries;
    const float* end = b + 4 * nx;
    float strip[4] = {std::min({b[0], b[2], end[0], end[2]}), std::min({b[1], b[3], end[1], end[3]}),
                      std::max({b[0], b[2], end[0], end[2]}), std::max({b[1], b[3], end[1], end[3]})};
    if (render && render->simplePolygon && CheckIntersect(strip, vdcExtent, nullptr)) {
        const int components = coloring.components;
        COLOR run;
        if (int status = Colors(coloring, row, 1, &run, cgm, message)) return status;
        for (int start = 0, i = 1; i <= nx; ++i) {
            COLOR next = run;
            if (i < nx)
                if (int status = Colors(coloring, row + i * components, 1, &next, cgm, message)) return status;
            if (i < nx && Same(next, run)) continue;
            const float* s = b + 4 * start;
            const float* e = b + 4 * i;
            const float quad[8] = {s[0], s[1], e[0], e[1], e[2], e[3], s[2], s[3]};
            std::copy(quad, quad + 8, data->points());
            render->simplePolygon(&run, data, cgm, 4, client);
            start = i;
            run = next;
        }
    }
    // The far edge of this row is the near edge of the next.
    for (int i = 0; i <= nx; ++i, b += 4) {
        b[0] = b[2];
        b[1] = b[3];
        b[2] += cells->rowStep[0];
        b[3] += cells->rowStep[1];
    }
    return 0;
}

}  // namespace cgm

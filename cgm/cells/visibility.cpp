// Which cells of an orthogonal cell array are visible, and the device description of them.
#include <algorithm>
#include <cstdio>

#include "cgm/cells/cell_array.h"
#include "cgm/cells/pixels.h"
#include "cgm/display/clipping.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/stream/data.h"

namespace cgm {

namespace {

// The visible cells of a grid of n cells: a cell is hidden when both its edges lie below `low` or
// both above `high`; the range runs from the first visible cell up to the next hidden one.
bool VisibleRange(const int* grid, int n, int low, int high, int* first, int* last)
{
    auto hidden = [&](int i) {
        const int a = grid[i], b = grid[i + 1];
        return (a < low && b < low) || (a > high && b > high);
    };
    int i = 0;
    while (i < n && hidden(i)) ++i;
    if (i == n) return false;
    *first = i;
    while (i + 1 < n && !hidden(i + 1)) ++i;
    *last = i;
    return true;
}

void Subtract(int* grid, int n, int value) { std::for_each(grid, grid + n + 1, [value](int& v) { v -= value; }); }

}  // namespace

void xCellStartUp(int nx, int ny, CGM* cgm, const float bbox[4], int* columnGrid, int* columnShift, int* rowGrid,
                  int* firstColumn, int* lastColumn, int* firstRow, int* lastRow, X_CELL_ATTRIBUTES* xcell,
                  const CellVisibility& where, int orientation)
{
    *xcell = X_CELL_ATTRIBUTES{};
    *firstColumn = *lastColumn = nx;
    *firstRow = *lastRow = ny;
    render_struct* render = where.render;
    float visible[4];
    if (!ProcessClipping(where.vdcWindow, where.clip, bbox, visible, render ? render->clip : nullptr, &cgm->xform,
                         where.client))
        return;
    if (render && render->drawingMode && DrawingModeChanged(where.drawingMode))
        render->drawingMode(where.drawingMode, where.client);

    float device[4];
    xForm(visible, device, 2, &cgm->xform);
    const int left = Pixel(std::min(device[0], device[2])), right = Pixel(std::max(device[0], device[2]));
    const int top = Pixel(std::min(device[1], device[3])), bottom = Pixel(std::max(device[1], device[3]));
    // Orientation 0: a row runs along device x; 1: along y.
    const int alongLow = orientation == 0 ? left : top, alongHigh = orientation == 0 ? right : bottom;
    const int acrossLow = orientation == 0 ? top : left, acrossHigh = orientation == 0 ? bottom : right;
    // Both ends below 2^30 in magnitude: the differences are ints.
    const int shift = *columnShift;
    int fc, lc, fr, lr;
    if (!VisibleRange(columnGrid, nx, alongLow - shift, alongHigh - shift, &fc, &lc) ||
        !VisibleRange(rowGrid, ny, acrossLow, acrossHigh, &fr, &lr))
        return;
    constexpr int kMostColumns = static_cast<int>(DATA::kPointBytes / sizeof(COLOR));
    if (lc - fc + 1 > kMostColumns) {
        std::printf("%%YQB-W-CELL, %d visible columns of a cell array cut to the %d the point area holds.\n",
                    lc - fc + 1, kMostColumns);
        lc = fc + kMostColumns - 1;
    }
    *firstColumn = fc, *lastColumn = lc, *firstRow = fr, *lastRow = lr;
    if (alongLow != shift) Subtract(columnGrid, nx, alongLow - shift);
    *columnShift = alongLow;
    Subtract(rowGrid, ny, acrossLow);
    xcell->columns = lc - fc + 1;
    xcell->rows = lr - fr + 1;
    xcell->left = left;
    xcell->top = top;
    xcell->columnBoundaries = columnGrid + fc;
    xcell->rowBoundaries = rowGrid + fr;
    xcell->orientation = orientation;
    xcell->width = right - left + 1;
    xcell->height = bottom - top + 1;
}

}  // namespace cgm

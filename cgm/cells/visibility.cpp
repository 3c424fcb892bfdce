// Which cells of an orthogonal cell array are visible and delivered, and the device description
// of them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cgm/cells/cell_array.h"
#include "cgm/cells/pixels.h"
#include "cgm/display/clipping.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/stream/data.h"

namespace cgm {

namespace {

// The first i of 0..n for which a predicate that turns from false to true over 0..n - 1 holds (n
// when it never does): the grids' edges are monotonic, so the visible cells are found without
// walking all of them.
template <class Predicate>
int FirstWhere(int n, Predicate holds)
{
    int low = 0, high = n;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (holds(middle)) high = middle;
        else low = middle + 1;
    }
    return low;
}

// The visible cells of a grid: a cell is hidden when both its edges lie below `low` or both
// above `high`; and those delivered. False when none is visible.
bool Select(const CellGrid& grid, int low, int high, CellSelection* s)
{
    auto below = [&](int i) { return std::max(grid.edge(i), grid.edge(i + 1)) < low; };
    auto above = [&](int i) { return std::min(grid.edge(i), grid.edge(i + 1)) > high; };
    // Hidden cells on the side the grid starts from come first, those on the other side last.
    const bool up = grid.b >= grid.a;
    const int first = FirstWhere(grid.n, [&](int i) { return up ? !below(i) : !above(i); });
    const int end = FirstWhere(grid.n, [&](int i) { return up ? above(i) : below(i); });
    if (first >= end) return false;
    const int visible = end - first, start = grid.edge(first), stop = grid.edge(end);
    const int span = std::max(std::abs(stop - start), 1);
    *s = CellSelection{first, end - 1, std::min(visible, span), 0, visible > span, start >= stop};
    s->count = s->groups;
    return true;
}

// The device edges of the delivered cells, relative to `origin`: a sampled selection's cells are
// one pixel each from the first edge on.
void Edges(const CellGrid& grid, const CellSelection& s, int origin, int* out)
{
    if (!s.sampled) {
        for (int k = 0; k <= s.count; ++k) out[k] = grid.edge(s.first + k) - origin;
        return;
    }
    const int start = grid.edge(s.first), span = std::abs(grid.edge(s.last + 1) - start);
    const int step = s.reversed ? -1 : 1;
    for (int k = 0; k <= s.count; ++k) out[k] = start + step * std::min(k, span) - origin;
}

}  // namespace

// Pixel j of the span, counted from its smaller device end, shows visible cell (2j + 1) n / 2g
// counted from the cell at that end.
int CellSelection::cell(int k) const
{
    if (!sampled) return first + k;
    const std::int64_t visible = last - first + 1;
    auto middle = [&](std::int64_t j) { return static_cast<int>((2 * j + 1) * visible / (2 * std::int64_t(groups))); };
    return first + (reversed ? static_cast<int>(visible) - 1 - middle(groups - 1 - k) : middle(k));
}

int xCellStartUp(const CellGrid& columns, const CellGrid& rows, CGM* cgm, const float bbox[4], CellArrayWork* work,
                 CellSelection* columnCells, CellSelection* rowCells, X_CELL_ATTRIBUTES* xcell,
                 const CellVisibility& where, int orientation, char* message)
{
    *xcell = X_CELL_ATTRIBUTES{};
    *columnCells = *rowCells = CellSelection{};
    render_struct* render = where.render;
    float visible[4];
    if (!ProcessClipping(where.vdcWindow, where.clip, bbox, visible, render ? render->clip : nullptr, &cgm->xform,
                         where.client))
        return 0;
    if (render && render->drawingMode && DrawingModeChanged(where.drawingMode))
        render->drawingMode(where.drawingMode, where.client);

    float device[4];
    xForm(visible, device, 2, &cgm->xform);
    const int left = Pixel(std::min(device[0], device[2])), right = Pixel(std::max(device[0], device[2]));
    const int top = Pixel(std::min(device[1], device[3])), bottom = Pixel(std::max(device[1], device[3]));
    // Orientation 0: a row runs along device x; 1: along y.
    const int alongLow = orientation == 0 ? left : top, alongHigh = orientation == 0 ? right : bottom;
    const int acrossLow = orientation == 0 ? top : left, acrossHigh = orientation == 0 ? bottom : right;
    CellSelection along, across;
    if (!Select(columns, alongLow, alongHigh, &along) || !Select(rows, acrossLow, acrossHigh, &across)) return 0;
    constexpr int kMostColumns = static_cast<int>(DATA::kPointBytes / sizeof(COLOR));
    if (along.count > kMostColumns) {
        std::printf("%%YQB-W-CELL, %d visible columns of a cell array cut to the %d the point area holds.\n",
                    along.count, kMostColumns);
        along.count = kMostColumns;
    }
    // Both ends below 2^30 in magnitude: the differences are ints.
    if (!work->columnsKept || work->keptGrid != columns || work->keptColumns != along || work->keptOrigin != alongLow) {
        work->columnsKept = false;
        if (int status = GrowCellBuffer(reinterpret_cast<void**>(&work->columnGrid), &work->columnCapacity,
                                        sizeof(int), along.count + 1, message))
            return status;
        Edges(columns, along, alongLow, work->columnGrid);
        work->columnsKept = true;
        work->keptGrid = columns;
        work->keptColumns = along;
        work->keptOrigin = alongLow;
    }
    if (int status = GrowCellBuffer(reinterpret_cast<void**>(&work->rowGrid), &work->rowGridCapacity, sizeof(int),
                                    across.count + 1, message))
        return status;
    Edges(rows, across, acrossLow, work->rowGrid);
    *columnCells = along;
    *rowCells = across;
    xcell->columns = along.count;
    xcell->rows = across.count;
    xcell->left = left;
    xcell->top = top;
    xcell->columnBoundaries = work->columnGrid;
    xcell->rowBoundaries = work->rowGrid;
    xcell->orientation = orientation;
    xcell->width = right - left + 1;
    xcell->height = bottom - top + 1;
    return 0;
}

}  // namespace cgm

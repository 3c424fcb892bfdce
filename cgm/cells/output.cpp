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

int ProcessScan(const CellColoring& coloring, const int* row, int count, DATA* data, CGM* cgm, int visibleRow,
                X_CELL_ATTRIBUTES* xcell, render_struct* render, char* message, void* client)
{
    if (int status = Colors(coloring, row, std::max(count, 0), data->colors(), cgm, message)) return status;
    if (render && render->cellRow) render->cellRow(xcell, data, cgm, visibleRow, client);
    return 0;
}

void NonOrthoRow::edge(long long k, int far, float* point) const
{
    const NonOrthoCells& g = geometry_;
    // In cells; exactly k while every cell is a stretch.
    const auto x = static_cast<float>(double(k) * g.nx / g.groups);
    const auto r = static_cast<float>(row_ + far);
    point[0] = g.origin[0] + x * g.column[0] + r * g.rowStep[0];
    point[1] = g.origin[1] + x * g.column[1] + r * g.rowStep[1];
}

long long NonOrthoRow::owner(long long i) const
{
    const long long n = geometry_.nx, m = geometry_.groups;
    if (m == n) return i;
    // Stretch j's middle cell is (2j + 1) n / 2m: the first j at or past cell i.
    const long long twice = 2 * m * i - n;
    return twice <= 0 ? 0 : (twice + 2 * n - 1) / (2 * n);
}

void NonOrthoRow::start(int row)
{
    row_ = row;
    open_ = false;
    float corners[8], strip[4];
    edge(0, 0, corners);
    edge(0, 1, corners + 2);
    edge(geometry_.groups, 0, corners + 4);
    edge(geometry_.groups, 1, corners + 6);
    BoxOf(corners, 4, strip);
    drawn_ = render_ && render_->simplePolygon && CheckIntersect(strip, extent_, nullptr);
}

int NonOrthoRow::cells(int first, int count, const int* values, bool run)
{
    if (!drawn_) return 0;
    const int components = coloring_.components;
    // A run is one piece; other cells are a piece each.
    const int pieces = run ? 1 : count, length = run ? count : 1;
    for (int p = 0; p < pieces; ++p) {
        const long long from = first + static_cast<long long>(p) * length;
        const long long begin = owner(from), end = owner(from + length);
        if (begin >= end) continue;  // narrower than a stretch, and not at one's middle
        COLOR color;
        if (int status = Colors(coloring_, values + (run ? 0 : p * components), 1, &color, cgm_, message_))
            return status;
        if (open_ && Same(color, color_)) continue;
        if (open_) draw(begin);
        open_ = true;
        start_ = begin;
        color_ = color;
    }
    return 0;
}

void NonOrthoRow::finish()
{
    if (drawn_ && open_) draw(geometry_.groups);
    open_ = false;
}

void NonOrthoRow::draw(long long end)
{
    float* quad = data_->points();
    edge(start_, 0, quad);
    edge(end, 0, quad + 2);
    edge(end, 1, quad + 4);
    edge(start_, 1, quad + 6);
    render_->simplePolygon(&color_, data_, cgm_, 4, client_);
}

}  // namespace cgm

/*
 * Builds, for one cell array, an image in device pixel order together with the origin and scale at
 * which to draw it. The constructor measures both axes' device spans from the boundary lists and
 * sizes the image to at most one pixel per device pixel. It also precomputes two index maps: the
 * cell shown at each image position along a row, and the image line each row lands on. The eight
 * subclasses that create chooses between differ only in the two reversal flags and in whether a
 * row is written as an image line or as an image column.
 */
#include "viewer/cgm_draw/cell_array_handler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"

namespace viewer {
namespace {

// One image axis of n items over a device extent: its image size, its scale and, for each image
// position, the position in the whole (unreduced) image it shows.
struct Axis {
    // A zero or negative extent counts as 1 pixel, so size, scale and source never divide by zero.
    Axis(int items, int extent) : n(items), e(std::max(extent, 1)) {}
    int size() const { return std::min(n, e); }
    // With more items than pixels the image already has one pixel per device pixel; otherwise each
    // item is stretched, e.g. 4 items over 10 pixels draw at scale 2.5.
    double scale() const { return n > e ? 1.0 : double(e) / n; }
    int source(int j) const
    {
        if (n <= e) return j;
        // The item under pixel j's centre, floor((j + 0.5) n / e), computed in 64 bits so large
        // counts cannot overflow: 10 items over 4 pixels give items 1, 3, 6 and 8.
        return int((2 * std::int64_t(j) + 1) * n / (2 * std::int64_t(e)));
    }
    int n, e;
};

QRgb Rgb(const cgm::COLOR& c) { return qRgb(c.red, c.green, c.blue); }

// The device span of a grid of n cells: its smaller edge and its extent in pixels (at least 1).
std::pair<int, int> Span(const int* grid, int n)
{
    // The boundary list holds n + 1 entries, entry n being the far edge; widening to long long
    // keeps the difference from overflowing before it is clamped.
    const long long a = grid[0], b = grid[n];
    return {int(std::min(a, b)), int(std::clamp<long long>(std::llabs(b - a), 1, INT_MAX))};
}

}  // namespace

// The image covers the visible cells' grid, which ends on the edge after the last cell: the
// visible area's width and height count that edge's pixel too, and a scale taken from them would
// stretch every integer scale by a pixel.
CellArrayHandler::CellArrayHandler(const cgm::X_CELL_ATTRIBUTES* a, bool reverseCells, bool reverseRows)
    : nx_(a->columns), ny_(a->rows)
{
    // Orientation 0 puts the column boundaries (the cells) on x; otherwise they go on y, which
    // swaps the span behind each offset, scale and image dimension.
    const bool alongX = a->orientation == 0;
    const auto [cellStart, cellExtent] = Span(a->columnBoundaries, nx_);
    const auto [rowStart, rowExtent] = Span(a->rowBoundaries, ny_);
    xOffset_ = a->left + double(alongX ? cellStart : rowStart);
    yOffset_ = a->top + double(alongX ? rowStart : cellStart);
    const Axis cells(nx_, cellExtent);
    const Axis rows(ny_, rowExtent);
    xScale_ = alongX ? cells.scale() : rows.scale();
    yScale_ = alongX ? rows.scale() : cells.scale();
    image_ = alongX ? QImage(cells.size(), rows.size(), QImage::Format_RGB32)
                    : QImage(rows.size(), cells.size(), QImage::Format_RGB32);
    // On a failed allocation both maps stay empty; the write methods test the image first, so they
    // never index them.
    if (image_.isNull()) return;
    cellAt_.resize(cells.size());
    for (int k = 0; k < cells.size(); ++k) {
        const int p = cells.source(k);
        // Image position 0 sits at the span's smaller edge, so when the boundaries decrease, cell
        // 0 is shown at the last position.
        cellAt_[k] = reverseCells ? nx_ - 1 - p : p;
    }
    lineOf_.assign(ny_, -1);
    for (int j = 0; j < rows.size(); ++j) {
        const int p = rows.source(j);
        lineOf_[reverseRows ? ny_ - 1 - p : p] = j;
    }
}

void CellArrayHandler::writeAlongX(int row, const cgm::COLOR* cells)
{
    // The cells array is read at cellAt_ indices, so it must hold all nx colours of the row.
    if (image_.isNull() || row < 0 || row >= ny_ || lineOf_[row] < 0) return;
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(lineOf_[row]));
    for (std::size_t k = 0; k < cellAt_.size(); ++k) line[k] = Rgb(cells[cellAt_[k]]);
}

void CellArrayHandler::writeAlongY(int row, const cgm::COLOR* cells)
{
    if (image_.isNull() || row < 0 || row >= ny_ || lineOf_[row] < 0) return;
    // Across the rows is x here: the row fills one image column, one pixel per image line.
    const int x = lineOf_[row];
    for (std::size_t k = 0; k < cellAt_.size(); ++k)
        reinterpret_cast<QRgb*>(image_.scanLine(int(k)))[x] = Rgb(cells[cellAt_[k]]);
}

// Orientation 0: cells along x, rows along y.
CellArrayHandlerLRTB::CellArrayHandlerLRTB(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, false, false) {}
CellArrayHandlerLRBT::CellArrayHandlerLRBT(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, false, true) {}
CellArrayHandlerRLTB::CellArrayHandlerRLTB(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, true, false) {}
CellArrayHandlerRLBT::CellArrayHandlerRLBT(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, true, true) {}
void CellArrayHandlerLRTB::processScanLine(int row, const cgm::COLOR* cells) { writeAlongX(row, cells); }
void CellArrayHandlerLRBT::processScanLine(int row, const cgm::COLOR* cells) { writeAlongX(row, cells); }
void CellArrayHandlerRLTB::processScanLine(int row, const cgm::COLOR* cells) { writeAlongX(row, cells); }
void CellArrayHandlerRLBT::processScanLine(int row, const cgm::COLOR* cells) { writeAlongX(row, cells); }

// Orientation 1: cells along y, rows along x.
CellArrayHandlerBTLR::CellArrayHandlerBTLR(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, false, false) {}
CellArrayHandlerBTRL::CellArrayHandlerBTRL(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, false, true) {}
CellArrayHandlerTBLR::CellArrayHandlerTBLR(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, true, false) {}
CellArrayHandlerTBRL::CellArrayHandlerTBRL(const cgm::X_CELL_ATTRIBUTES* a) : CellArrayHandler(a, true, true) {}
void CellArrayHandlerBTLR::processScanLine(int row, const cgm::COLOR* cells) { writeAlongY(row, cells); }
void CellArrayHandlerBTRL::processScanLine(int row, const cgm::COLOR* cells) { writeAlongY(row, cells); }
void CellArrayHandlerTBLR::processScanLine(int row, const cgm::COLOR* cells) { writeAlongY(row, cells); }
void CellArrayHandlerTBRL::processScanLine(int row, const cgm::COLOR* cells) { writeAlongY(row, cells); }

std::unique_ptr<CellArrayHandler> CellArrayHandler::create(const cgm::X_CELL_ATTRIBUTES* a)
{
    // The boundary arrays are read at index columns and index rows, so each must hold one entry
    // more than its count.
    if (a->columns <= 0 || a->rows <= 0) return nullptr;
    const int* b = a->columnBoundaries;
    const int* r = a->rowBoundaries;
    if (a->orientation == 0) {
        // An axis counts as reversed when its first boundary is not below its last; equal
        // boundaries therefore take the reversed handler.
        const bool lr = b[0] < b[a->columns], tb = r[0] < r[a->rows];
        if (lr) return tb ? std::unique_ptr<CellArrayHandler>(std::make_unique<CellArrayHandlerLRTB>(a))
                          : std::make_unique<CellArrayHandlerLRBT>(a);
        return tb ? std::unique_ptr<CellArrayHandler>(std::make_unique<CellArrayHandlerRLTB>(a))
                  : std::make_unique<CellArrayHandlerRLBT>(a);
    }
    if (a->orientation == 1) {
        // The same test as for orientation 0, written with >=: a true tb or rl sets the reversal
        // flag for cells or rows.
        const bool tb = b[0] >= b[a->columns], rl = r[0] >= r[a->rows];
        if (tb) return rl ? std::unique_ptr<CellArrayHandler>(std::make_unique<CellArrayHandlerTBRL>(a))
                          : std::make_unique<CellArrayHandlerTBLR>(a);
        return rl ? std::unique_ptr<CellArrayHandler>(std::make_unique<CellArrayHandlerBTRL>(a))
                  : std::make_unique<CellArrayHandlerBTLR>(a);
    }
    return nullptr;
}

}  // namespace viewer

// CELL ARRAY and PATTERN TABLE: grids of colours at a local colour precision.
#include "elements.h"
#include "kit.h"
#include "params.h"

namespace cgm {
namespace {

// A local colour precision of 0 stands for the context's colour or colour index precision.
int CellPrecision(int local_precision, const Context& c)
{
    // A nonzero local precision is used as given.
    if (local_precision != 0) return local_precision;
    // Colour selection mode 1 means direct colours, which use the colour precision.
    return c.colour_selection_mode == 1 ? c.colour_precision : c.colour_index_precision;
}

}  // namespace

int yCellArray(const VdcPoint& p, const VdcPoint& q, const VdcPoint& r, int nx, int ny, int local_precision,
               int mode, std::span<const int> cells, Context& c, char* message)
{
    // Every check runs before any parameter is built; a refusal returns 0 with nothing written.
    if (!CheckOneOf(local_precision, {0, 1, 2, 4, 8, 16, 24, 32}, "Invalid Local Color Precision: %d\n", message) ||
        !Check(nx, 1, INT_MAX, "Invalid Value For Nx: %d\n", message) ||
        !Check(ny, 1, INT_MAX, "Invalid Value For Ny: %d\n", message) ||
        !Check(mode, 0, 1, "Invalid Cell Representation Mode: %d\n", message))
        return 0;
    const int direct = c.colour_selection_mode == 1;
    const int precision = CellPrecision(local_precision, c);
    Params params(c, message);
    params.point(p).point(q).point(r).integer(nx).integer(ny).integer(local_precision).enumerated(mode);
    // The position carries over between rows, so each row starts in cells where the previous one
    // stopped.
    size_t position = 0;
    // Rows stop early once Params reports a failure.
    for (int row = 0; row < ny && params.ok(); ++row) params.cell_row(nx, cells, &position, mode, direct, precision);
    return params.write(4, 9);
}

int yPatternTable(int index, int nx, int ny, int local_precision, std::span<const int> cells, Context& c,
                  char* message)
{
    // Negative sizes count as 0, and direct mode takes three values per cell, so 2 x 3 cells need
    // 18 values.
    const size_t values = size_t(nx > 0 ? nx : 0) * size_t(ny > 0 ? ny : 0) * (c.colour_selection_mode == 1 ? 3 : 1);
    // Too few values fails; any extra ones are cut off by first(values).
    if (values > cells.size())
        return Fail(message, "Pattern of %d x %d cells has %zu colour values\n", nx, ny, cells.size());
    return Params(c, message)
        .index(index)
        .integer(nx)
        .integer(ny)
        .integer(local_precision)
        .packed(cells.first(values), CellPrecision(local_precision, c))
        .write(5, 32);
}

}  // namespace cgm

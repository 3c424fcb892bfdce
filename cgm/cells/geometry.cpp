// Where the cells of a cell array lie: orientation, bounding box and device grids.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "cgm/cells/cell_array.h"
#include "cgm/cells/pixels.h"
#include "cgm/geometry/map.h"
#include "cgm/stream/memory.h"

namespace cgm {

namespace {

void BoxOf(const float* points, int n, float bbox[4])
{
    bbox[0] = bbox[2] = points[0];
    bbox[1] = bbox[3] = points[1];
    for (int i = 1; i < n; ++i) {
        bbox[0] = std::min(bbox[0], points[2 * i]);
        bbox[1] = std::min(bbox[1], points[2 * i + 1]);
        bbox[2] = std::max(bbox[2], points[2 * i]);
        bbox[3] = std::max(bbox[3], points[2 * i + 1]);
    }
}

// n + 1 device positions from a to b over n cells.
void Grid(double a, double b, int n, int* grid)
{
    for (int i = 0; i <= n; ++i) grid[i] = Pixel(a + i * (b - a) / n);
}

// The column grid from a to b over n cells, unless the kept one was computed from the same values
// (compared bit for bit, so that it is exactly the grid they give).
int Columns(float a, float b, int n, CellArrayWork* work, char* message)
{
    const std::uint32_t key[3] = {std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b),
                                  static_cast<std::uint32_t>(n)};
    if (work->columnsKept && std::equal(key, key + 3, work->columnKey)) return 0;
    work->columnsKept = false;
    if (int status = GrowCellBuffer(reinterpret_cast<void**>(&work->columnGrid), &work->columnCapacity, sizeof(int),
                                    n + 1, message))
        return status;
    Grid(a, b, n, work->columnGrid);
    std::copy(key, key + 3, work->columnKey);
    work->columnShift = 0;
    work->columnsKept = true;
    return 0;
}

}  // namespace

int CellArrayOrientation(const float c[6])
{
    // c: P.x, P.y, Q.x, Q.y, R.x, R.y
    if (c[4] == c[2] && c[5] == c[1]) return 0;
    if (c[4] == c[0] && c[5] == c[3]) return 1;
    return 2;
}

void CellArrayBox(const float c[6], int orientation, float bbox[4])
{
    const float corners[8] = {c[0], c[1], c[2], c[3], c[4], c[5], c[0] + (c[2] - c[4]), c[1] + (c[3] - c[5])};
    BoxOf(corners, orientation == 2 ? 4 : 3, bbox);
}

void NonOrthoInit(int nx, int ny, const float P[2], const float Q[2], const float R[2], NonOrthoCells* cells,
                  float bbox[4])
{
    const float corners[6] = {P[0], P[1], Q[0], Q[1], R[0], R[1]};
    CellArrayBox(corners, 2, bbox);
    const float column[2] = {(R[0] - P[0]) / nx, (R[1] - P[1]) / nx};
    cells->rowStep[0] = (Q[0] - R[0]) / ny;
    cells->rowStep[1] = (Q[1] - R[1]) / ny;
    for (int i = 0; i <= nx; ++i) {
        float* b = cells->boundaries + 4 * i;
        b[0] = P[0] + i * column[0];
        b[1] = P[1] + i * column[1];
        b[2] = b[0] + cells->rowStep[0];
        b[3] = b[1] + cells->rowStep[1];
    }
}

int CellArrayStartUp(int nx, int ny, const float corners[6], NonOrthoCells* cells, const CGM* cgm, float bbox[4],
                     CellArrayWork* work, int* orientation, char* message)
{
    *orientation = CellArrayOrientation(corners);
    if (*orientation == 2) {
        // nx + 1 entries of 4 floats; nx is below 2^24 here.
        if (int status = GrowCellBuffer(reinterpret_cast<void**>(&work->boundaries), &work->boundaryCapacity,
                                        sizeof(float), 4 * (nx + 1), message))
            return status;
        cells->boundaries = work->boundaries;
        NonOrthoInit(nx, ny, corners, corners + 2, corners + 4, cells, bbox);
        return 0;
    }
    CellArrayBox(corners, *orientation, bbox);
    float device[6];
    xForm(corners, device, 3, &cgm->xform);
    const float *p = device, *q = device + 2, *r = device + 4;
    // Orientation 0: cells run from P to R along x, rows from R to Q along y; 1: the other axes.
    const int along = *orientation == 0 ? 0 : 1, across = 1 - along;
    if (int status = Columns(p[along], r[along], nx, work, message)) return status;
    if (int status = GrowCellBuffer(reinterpret_cast<void**>(&work->rowGrid), &work->rowGridCapacity, sizeof(int),
                                    ny + 1, message))
        return status;
    Grid(r[across], q[across], ny, work->rowGrid);
    return 0;
}

CellArrayWork& CellWork()
{
    static CellArrayWork work;
    return work;
}

int GrowCellBuffer(void** buffer, std::size_t* capacity, int size, int count, char* message)
{
    if (count >= 0 && static_cast<std::size_t>(count) <= *capacity) return 0;
    Free(*buffer);
    *buffer = nullptr;
    *capacity = 0;
    if (int status = yMalloc(buffer, size, count, message)) return status;
    *capacity = static_cast<std::size_t>(count);
    return 0;
}

void FreeCellArrayWork(CellArrayWork* work)
{
    Free(work->row);
    Free(work->columnGrid);
    Free(work->rowGrid);
    Free(work->boundaries);
    *work = CellArrayWork{};
}

void CellArrayCleanUp()
{
    if (!CellWork().inUse) FreeCellArrayWork(&CellWork());
}

}  // namespace cgm

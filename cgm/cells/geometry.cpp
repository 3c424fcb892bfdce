// Where the cells of a cell array lie: orientation, bounding box, device grids and the stretches
// of a skewed one.
#include <algorithm>
#include <cmath>

#include "cgm/cells/cell_array.h"
#include "cgm/cells/pixels.h"
#include "cgm/geometry/map.h"
#include "cgm/stream/memory.h"

namespace cgm {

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

int CellGrid::edge(int i) const { return Pixel(a + i * (b - a) / n); }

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
    *cells = NonOrthoCells{{P[0], P[1]},
                           {(R[0] - P[0]) / nx, (R[1] - P[1]) / nx},
                           {(Q[0] - R[0]) / ny, (Q[1] - R[1]) / ny},
                           nx,
                           nx};
}

void CellArrayStartUp(int nx, int ny, const float corners[6], NonOrthoCells* cells, const CGM* cgm, float bbox[4],
                      CellGrid* columns, CellGrid* rows, int* orientation)
{
    *orientation = CellArrayOrientation(corners);
    float device[6];
    xForm(corners, device, 3, &cgm->xform);
    const float *p = device, *q = device + 2, *r = device + 4;
    if (*orientation == 2) {
        NonOrthoInit(nx, ny, corners, corners + 2, corners + 4, cells, bbox);
        // A stretch a device pixel along the row at most: more would draw what no pixel shows.
        const double pixels = std::ceil(std::hypot(double(r[0]) - p[0], double(r[1]) - p[1])) + 1;
        if (pixels < nx) cells->groups = static_cast<int>(pixels);
        return;
    }
    CellArrayBox(corners, *orientation, bbox);
    // Orientation 0: cells run from P to R along x, rows from R to Q along y; 1: the other axes.
    const int along = *orientation == 0 ? 0 : 1, across = 1 - along;
    *columns = CellGrid{p[along], r[along], nx};
    *rows = CellGrid{r[across], q[across], ny};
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
    *work = CellArrayWork{};
}

void CellArrayCleanUp()
{
    if (!CellWork().inUse) FreeCellArrayWork(&CellWork());
}

}  // namespace cgm

// Where the cells of a cell array lie: orientation, bounding box and device grids.
#include <algorithm>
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
int Grid(double a, double b, int n, int** grid, char* message)
{
    if (int status = yMalloc(reinterpret_cast<void**>(grid), sizeof(int), n + 1, message)) return status;
    for (int i = 0; i <= n; ++i) (*grid)[i] = Pixel(a + i * (b - a) / n);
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

int NonOrthoInit(int nx, int ny, const float P[2], const float Q[2], const float R[2], NonOrthoCells* cells,
                 float bbox[4], char* message)
{
    const float corners[6] = {P[0], P[1], Q[0], Q[1], R[0], R[1]};
    CellArrayBox(corners, 2, bbox);
    const float column[2] = {(R[0] - P[0]) / nx, (R[1] - P[1]) / nx};
    cells->rowStep[0] = (Q[0] - R[0]) / ny;
    cells->rowStep[1] = (Q[1] - R[1]) / ny;
    if (int status = yMalloc(reinterpret_cast<void**>(&cells->boundaries), 4 * sizeof(float), nx + 1, message))
        return status;
    for (int i = 0; i <= nx; ++i) {
        float* b = cells->boundaries + 4 * i;
        b[0] = P[0] + i * column[0];
        b[1] = P[1] + i * column[1];
        b[2] = b[0] + cells->rowStep[0];
        b[3] = b[1] + cells->rowStep[1];
    }
    return 0;
}

int CellArrayStartUp(int nx, int ny, const float corners[6], NonOrthoCells* cells, const CGM* cgm, float bbox[4],
                     int** columnGrid, int** rowGrid, int* orientation, char* message)
{
    *orientation = CellArrayOrientation(corners);
    if (*orientation == 2) return NonOrthoInit(nx, ny, corners, corners + 2, corners + 4, cells, bbox, message);
    CellArrayBox(corners, *orientation, bbox);
    float device[6];
    xForm(corners, device, 3, &cgm->xform);
    const float *p = device, *q = device + 2, *r = device + 4;
    // Orientation 0: cells run from P to R along x, rows from R to Q along y; 1: the other axes.
    const int along = *orientation == 0 ? 0 : 1, across = 1 - along;
    if (int status = Grid(p[along], r[along], nx, columnGrid, message)) return status;
    return Grid(r[across], q[across], ny, rowGrid, message);
}

void CellArrayCleanUp(int* row, int* rowGrid, int* columnGrid, float* boundaries)
{
    Free(row);
    Free(rowGrid);
    Free(columnGrid);
    Free(boundaries);
}

}  // namespace cgm

#pragma once
// CELL ARRAY: a raster of nx by ny cells between three corner points P, Q, R. Its rows are streamed
// from the file partition by partition, never held whole; the visible rows and columns are
// converted to RGB and handed to the cell-array callback one row at a time with an
// X_CELL_ATTRIBUTES that maps cells to device pixels. A redraw reads only the visible rows again,
// from where the first scan found them. A cell array whose corners are not an axis-parallel
// rectangle is drawn as runs of equal-coloured quadrilaterals through the simple-polygon callback.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cgm/state/cgm.h"

namespace cgm {

struct DATA;
struct GPE;
struct HashTables;
struct X_CELL_ATTRIBUTES;
struct render_struct;

// Where one row starts in the file.
struct CELL_ROW_POSITION {
    std::int64_t offset;         // file position of the row's first byte; -1: the first scan never got there
    int unread;                  // bytes of the current partition still unread there
    std::uint8_t last;           // that partition is the element's last
};

struct CELL_ARRAY_ATTRIBUTES {
    int nx;                      // cells per row
    int ny;                      // rows
    int startUpStatus;           // 0 once the grids were set up
    int mode;                    // 1 packed, any other value run-length
    int precision;               // local colour precision in bits
    float corners[6];            // P, Q, R: x, y each
    const COLOR* colorTable;     // snapshot in force (indexed colour), or null; not owned
    int colorCount;              // entries of that snapshot
    CELL_ROW_POSITION* rowTable; // ny entries, or null; owned (allocated with yMalloc)
    int transparentColorFlag;
    COLOR transparentColor;
};

// startUpStatus of a cell array that was refused (a count out of range): it is never drawn.
inline constexpr int kCellArrayRefused = 1;

// Orientation of the corners: 0 when R = (Q.x, P.y) (rows run along x), 1 when R = (P.x, Q.y)
// (rows run along y), 2 otherwise (rotated or skewed). Exact comparison.
int CellArrayOrientation(const float corners[6]);
// Smallest and largest x and y of P, Q, R, and of the fourth corner P + (Q - R) with orientation 2
// (otherwise it lies within the others' box).
void CellArrayBox(const float corners[6], int orientation, float bbox[4]);

// The state of a cell array that is not axis-parallel: for each of the nx + 1 cell edges of the
// current row a point on its near edge and the matching point on its far edge (x, y, x, y), and
// the step from one row to the next, in VDC.
struct NonOrthoCells {
    float* boundaries = nullptr;
    float rowStep[2] = {};
};

// Box (smallest and largest x and y of P, Q, R and P + (Q - R)), steps and the boundary entries
// of row 0 (into cells->boundaries, which holds nx + 1 entries of 4 floats).
void NonOrthoInit(int nx, int ny, const float P[2], const float Q[2], const float R[2], NonOrthoCells* cells,
                  float bbox[4]);

// The work buffers of cell arrays: they only grow, so that a file of many cell arrays (a raster
// written one row a cell array) allocates them once a scan, not once an element. The column grid
// is kept with the device ends and cell count it was computed from, and the next cell array with
// the same ones reuses it; columnShift is what xCellStartUp has since taken off its entries.
struct CellArrayWork {
    int* row = nullptr;
    std::size_t rowCapacity = 0;
    int* columnGrid = nullptr;
    std::size_t columnCapacity = 0;
    int* rowGrid = nullptr;
    std::size_t rowGridCapacity = 0;
    float* boundaries = nullptr;
    std::size_t boundaryCapacity = 0;     // floats
    bool columnsKept = false;
    std::uint32_t columnKey[3] = {};      // bits of the two device ends, cell count
    int columnShift = 0;
    bool inUse = false;                   // a pass is working with them
};

// The work of the scan in progress: kept from one cell array to the next, freed by CellArrayCleanUp.
CellArrayWork& CellWork();

// Frees a work's buffers and empties it.
void FreeCellArrayWork(CellArrayWork* work);

// Makes *buffer hold count elements of `size` bytes, reallocating only to grow. 0, or 2 with the
// MALLOC message (the buffer then empty).
int GrowCellBuffer(void** buffer, std::size_t* capacity, int size, int count, char* message);

// Orientation, VDC bounding box, and the device grids in work (orthogonal: nx + 1 cell edges along
// a row, ny + 1 row edges; entry i of a grid from a to b over n cells is a + i (b - a) / n + 0.5,
// truncated; a kept column grid is reused, with its shift) or the non-orthogonal state (its
// boundaries in work). 0, or 2 with the MALLOC message.
int CellArrayStartUp(int nx, int ny, const float corners[6], NonOrthoCells* cells, const CGM* cgm, float bbox[4],
                     CellArrayWork* work, int* orientation, char* message);

// What decides whether and where an orthogonal cell array is drawn in one scan.
struct CellVisibility {
    const float* vdcWindow;      // the caller's window
    const float* clip;           // the GPE's clip record, or null
    render_struct* render;       // its clip and drawing-mode slots are called when their state changed
    int drawingMode;             // the GPE's
    void* client;
};

// The visible cells: firstColumn..lastColumn and firstRow..lastRow (nx and ny when nothing is
// visible), and the device description handed with every row. The grids become relative to the
// visible area's left and top; *columnShift is what had been taken off columnGrid before, and
// becomes what has been taken off now.
void xCellStartUp(int nx, int ny, CGM* cgm, const float bbox[4], int* columnGrid, int* columnShift, int* rowGrid,
                  int* firstColumn, int* lastColumn, int* firstRow, int* lastRow, X_CELL_ATTRIBUTES* xcell,
                  const CellVisibility& where, int orientation);

// How the cells of one cell array become colours: direct components scaled from COLOUR VALUE
// EXTENT, or indexes looked up in the cell array's colour table (null: direct colour).
struct CellColoring {
    int components;              // 3 direct, 1 indexed
    const COLOR* table;
    int highestIndex;            // the table's last entry: indexes past it are undefined
    HashTables* hash;            // colour tracking
};

// One decoded row: its visible cells' colours into the point area, then the cell-array callback
// with the visible row index. 0 or a colour-tracking failure.
int ProcessScan(const CellColoring& coloring, const int* row, DATA* data, CGM* cgm, int visibleRow, int firstColumn,
                int lastColumn, X_CELL_ATTRIBUTES* xcell, render_struct* render, char* message, void* client);

// One decoded row of a non-orthogonal cell array: runs of equal colour as quadrilaterals through the
// simple-polygon callback when the row's strip meets the VDC extent; then the boundaries move on
// to the next row. 0 or a colour-tracking failure.
int ProcessScanNonOrtho(const CellColoring& coloring, const int* row, DATA* data, CGM* cgm, int nx,
                        const float vdcExtent[4], NonOrthoCells* cells, render_struct* render, char* message,
                        void* client);

// Frees the cell-array work of a scan or redraw when it ends (left alone while a pass uses it).
void CellArrayCleanUp();
// Calls CellArrayCleanUp when a scan or redraw returns, whichever way.
struct CellArrayWorkScope {
    CellArrayWorkScope() = default;
    CellArrayWorkScope(const CellArrayWorkScope&) = delete;
    CellArrayWorkScope& operator=(const CellArrayWorkScope&) = delete;
    ~CellArrayWorkScope() { CellArrayCleanUp(); }
};

// The first scan of a CELL ARRAY whose GPE and record exist: the file is positioned after the
// element's header word, length is the header's length field (31 for the long form). Reads the
// whole element, sets the GPE's box, builds the row table, and draws the visible rows of a
// selected picture through slot 6 (slot 22 when not axis-parallel). A cell array whose counts
// cannot be right is recorded with its box and skipped with a warning, as is the rest of one
// whose rows run past its element. 0 or a status.
int CellArrayScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                  int bandNumber, render_struct* render, const float vdcWindow[4], char* message, int pictureSelected,
                  HashTables* hash, void* client);

// Redraw of a cell array that has a row table: only its visible rows are read again, from the
// position of the first of them. 0 or a status.
int CellArrayReScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                    int bandNumber, render_struct* render, const float vdcWindow[4], HashTables* hash, char* message,
                    void* client);

}  // namespace cgm

#pragma once
// CELL ARRAY: a raster of nx by ny cells between three corner points P, Q, R. Its rows are streamed
// from the file partition by partition, never held whole; the visible rows and columns are
// converted to RGB and handed to the cell-array callback one row at a time with an
// X_CELL_ATTRIBUTES that maps cells to device pixels. A redraw reads only the visible rows again,
// from where the first scan found them. A cell array whose corners are not an axis-parallel
// rectangle is drawn as runs of equal-coloured quadrilaterals through the simple-polygon callback.
// What a cell array costs follows its bytes and the device area it covers, never the nx x ny it
// claims: where cells are denser than device pixels, one cell a pixel is delivered.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cgm/state/cgm.h"

namespace cgm {

struct DATA;
struct GPE;
struct PartitionStream;
struct HashTables;
struct X_CELL_ATTRIBUTES;
struct render_struct;

// Where one row starts in the file.
struct CELL_ROW_POSITION {
    std::int64_t offset;         // file position of the row's first byte; -1: the first scan never got there
    int unread;                  // bytes of the current partition still unread there
    std::uint8_t last;           // that partition is the element's last
};

// The state's precisions a cell array's values were read with.
struct CellPrecisions {
    int integer;                 // bits of nx, ny, the local colour precision and the run counts
    int vdcType;                 // of the corners: 0 integer, 1 real
    int vdcInteger;              // bits
    int vdcReal;                 // real precision index
};

struct CELL_ARRAY_ATTRIBUTES {
    int nx;                      // cells per row
    int ny;                      // rows
    int startUpStatus;           // 0 once the grids were set up
    int mode;                    // 1 packed, any other value run-length
    int precision;               // local colour precision in bits
    // Those of the first scan: a redraw decodes the element as it did, whatever came after it.
    CellPrecisions read;
    float corners[6];            // P, Q, R: x, y each
    const COLOR* colorTable;     // snapshot in force (indexed colour), or null; not owned
    int colorCount;              // entries of that snapshot
    CELL_ROW_POSITION* rowTable; // ny entries, or null; owned (allocated with yMalloc)
    int transparentColorFlag;
    COLOR transparentColor;
};

// startUpStatus of a cell array that was refused (a count out of range): it is never drawn.
inline constexpr int kCellArrayRefused = 1;

// Smallest and largest x and y of n points (x, y each).
void BoxOf(const float* points, int n, float bbox[4]);

// Orientation of the corners: 0 when R = (Q.x, P.y) (rows run along x), 1 when R = (P.x, Q.y)
// (rows run along y), 2 otherwise (rotated or skewed). Exact comparison.
int CellArrayOrientation(const float corners[6]);
// Smallest and largest x and y of P, Q, R, and of the fourth corner P + (Q - R) with orientation 2
// (otherwise it lies within the others' box).
void CellArrayBox(const float corners[6], int orientation, float bbox[4]);

// n cells between device positions a and b: edge i at a + i (b - a) / n, plus 0.5, truncated
// toward zero. Edges are worked out when needed, never held for the whole grid, so that a cell
// array costs nothing for the cells it claims beyond those it delivers.
struct CellGrid {
    double a = 0, b = 0;
    int n = 0;
    int edge(int i) const;
    bool operator==(const CellGrid&) const = default;
};

// Which cells of one axis of an orthogonal cell array are delivered. The visible cells run from
// first to last; where they outnumber the device pixels they span, one is delivered for each
// pixel (`sampled`), with one-pixel edges: the cell under the pixel's centre when the visible
// cells are spread evenly over the span, which is what an unsmoothed draw of all of them scaled
// to the span shows. `groups` is the number delivered over the whole span, `count` those the
// point area takes (at most `groups`).
struct CellSelection {
    int first = 0, last = -1;
    int groups = 0, count = 0;
    bool sampled = false;
    bool reversed = false;       // the edges run towards smaller device positions (or stand still)
    int cell(int k) const;       // the k-th delivered cell
    bool operator==(const CellSelection&) const = default;
};

// A cell array that is not axis-parallel is drawn row by row in stretches along the row: one
// stretch a cell, or, where cells are narrower than device pixels, `groups` stretches a row
// (about one a device pixel along P to R), each of the colour of the cell at its middle. Edges
// are worked out from P and the steps in VDC, never held for the row.
struct NonOrthoCells {
    float origin[2] = {};        // P
    float column[2] = {};        // one cell along a row: (R - P) / nx
    float rowStep[2] = {};       // one row on: (Q - R) / ny
    int nx = 0;
    int groups = 0;
};

// Box (smallest and largest x and y of P, Q, R and P + (Q - R)) and steps; one stretch a cell.
void NonOrthoInit(int nx, int ny, const float P[2], const float Q[2], const float R[2], NonOrthoCells* cells,
                  float bbox[4]);

// The work buffers of cell arrays: they only grow, so that a file of many cell arrays (a raster
// written one row a cell array) allocates them once a scan, not once an element. They hold what
// is delivered of a row, never a whole row: the delivered cells' values and device edges. The
// column edges are kept with the grid, selection and origin they were worked out for, and the
// next cell array with the same ones reuses them.
struct CellArrayWork {
    int* row = nullptr;
    std::size_t rowCapacity = 0;
    int* columnGrid = nullptr;
    std::size_t columnCapacity = 0;
    int* rowGrid = nullptr;
    std::size_t rowGridCapacity = 0;
    bool columnsKept = false;
    CellGrid keptGrid;
    CellSelection keptColumns;
    int keptOrigin = 0;
    bool inUse = false;                   // a pass is working with them
};

// The work of the scan in progress: kept from one cell array to the next, freed by CellArrayCleanUp.
CellArrayWork& CellWork();

// Frees a work's buffers and empties it.
void FreeCellArrayWork(CellArrayWork* work);

// Makes *buffer hold count elements of `size` bytes, reallocating only to grow. 0, or 2 with the
// MALLOC message (the buffer then empty).
int GrowCellBuffer(void** buffer, std::size_t* capacity, int size, int count, char* message);

// Orientation and VDC bounding box; orthogonal: the device grids of the cells along a row and of
// the rows; otherwise the non-orthogonal state, its stretches from the device length of P to R.
void CellArrayStartUp(int nx, int ny, const float corners[6], NonOrthoCells* cells, const CGM* cgm, float bbox[4],
                      CellGrid* columns, CellGrid* rows, int* orientation);

// What decides whether and where an orthogonal cell array is drawn in one scan.
struct CellVisibility {
    const float* vdcWindow;      // the caller's window
    const float* clip;           // the GPE's clip record, or null
    render_struct* render;       // its clip and drawing-mode slots are called when their state changed
    int drawingMode;             // the GPE's
    void* client;
};

// The visible and delivered cells along a row and rows (none delivered when nothing is visible),
// the delivered cells' device edges into work's grids, relative to the visible area's left and
// top, and the device description handed with every row. 0, or 2 with the MALLOC message.
int xCellStartUp(const CellGrid& columns, const CellGrid& rows, CGM* cgm, const float bbox[4], CellArrayWork* work,
                 CellSelection* columnCells, CellSelection* rowCells, X_CELL_ATTRIBUTES* xcell,
                 const CellVisibility& where, int orientation, char* message);

// How the cells of one cell array become colours: direct components scaled from COLOUR VALUE
// EXTENT, or indexes looked up in the cell array's colour table (null: direct colour).
struct CellColoring {
    int components;              // 3 direct, 1 indexed
    const COLOR* table;
    int highestIndex;            // the table's last entry: indexes past it are undefined
    HashTables* hash;            // colour tracking
};

// Receives the cells of one row in order, as they are decoded.
class CellRowSink {
public:
    // `count` cells from cell `first`: with `run` all of them have the components at `values`,
    // otherwise each has its own, one after the other. 0, or a status that ends the row.
    virtual int cells(int first, int count, const int* values, bool run) = 0;

protected:
    ~CellRowSink() = default;
};

// What reading a row returns besides 0, 1, kPastElement and a sink's status: a run count below 1.
inline constexpr int kBadRun = -3;

// One row through a sink: packed values, or runs of a count and one colour (a bit stream below 8
// bits); a run never fills past the row's end, and a row is never held whole. 0, 1,
// kPastElement, kBadRun with the count in *badCount, or the sink's status.
int ReadCellRow(PartitionStream& s, const CELL_ARRAY_ATTRIBUTES& a, int components, CellRowSink& sink, int* badCount,
                char* message);

// The delivered cells of a row into a buffer of `components` values each.
class DeliveredCells final : public CellRowSink {
public:
    // The next row's cells of a selection into row; a null selection keeps none.
    void start(const CellSelection* selection, int components, int* row);
    int cells(int first, int count, const int* values, bool run) override;

private:
    const CellSelection* selection_ = nullptr;
    int components_ = 1;
    int* row_ = nullptr;
    int next_ = 0;               // the next delivered cell's place
    int nextCell_ = 0;           // and its cell
};

// One row of delivered cells: their colours into the point area, then the cell-array callback
// with the visible row index. 0 or a colour-tracking failure.
int ProcessScan(const CellColoring& coloring, const int* row, int count, DATA* data, CGM* cgm, int visibleRow,
                X_CELL_ATTRIBUTES* xcell, render_struct* render, char* message, void* client);

// One row of a non-orthogonal cell array drawn as it is decoded, when the row's strip meets the
// VDC extent: runs of equal colour over its stretches, each a quadrilateral through the
// simple-polygon callback. A row cut short keeps what was drawn of it.
class NonOrthoRow final : public CellRowSink {
public:
    NonOrthoRow(const CellColoring& coloring, DATA* data, CGM* cgm, const NonOrthoCells& cells,
                const float vdcExtent[4], render_struct* render, char* message, void* client)
        : coloring_(coloring), data_(data), cgm_(cgm), geometry_(cells), extent_(vdcExtent), render_(render),
          message_(message), client_(client)
    {
    }
    void start(int row);
    int cells(int first, int count, const int* values, bool run) override;
    // The row's last run.
    void finish();

private:
    // Where the edge of stretch k lies on the near (far: 1) edge of the row.
    void edge(long long k, int far, float* point) const;
    // The first stretch whose middle cell is cell i or later.
    long long owner(long long i) const;
    // One run of the colour to draw, over stretches ending before `end`.
    void draw(long long end);

    const CellColoring& coloring_;
    DATA* data_;
    CGM* cgm_;
    const NonOrthoCells& geometry_;
    const float* extent_;
    render_struct* render_;
    char* message_;
    void* client_;
    int row_ = 0;
    bool drawn_ = false;         // the row's strip meets the extent
    bool open_ = false;          // a run has begun
    long long start_ = 0;        // its first stretch
    COLOR color_{};
};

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
// whole element, sets the GPE's box and StreamedLength, keeps the precisions it reads with in the
// record, builds the row table, and draws the visible rows of a selected picture through slot 6
// (slot 22 when not axis-parallel). A cell array whose counts cannot be right is recorded with
// its box and skipped with a warning, as is the rest of one whose rows run past its element. 0 or
// a status.
int CellArrayScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                  int bandNumber, render_struct* render, const float vdcWindow[4], char* message, int pictureSelected,
                  HashTables* hash, void* client);

// Redraw of a cell array that has a row table: only its visible rows are read again, from the
// position of the first of them. 0 or a status.
int CellArrayReScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                    int bandNumber, render_struct* render, const float vdcWindow[4], HashTables* hash, char* message,
                    void* client);

}  // namespace cgm

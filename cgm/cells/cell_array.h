#pragma once
// The record of a cell array's display-list entry: what a redraw needs to read its rows again.
#include <cstdint>
#include <cstdio>

#include "cgm/state/cgm.h"

namespace cgm {

// Where one row starts in the file.
struct CELL_ROW_POSITION {
    std::int64_t offset;         // file position of the row's first byte
    int unread;                  // bytes of the current partition still unread there
};

struct CELL_ARRAY_ATTRIBUTES {
    int nx;                      // cells per row
    int ny;                      // rows
    int startUpStatus;           // 0 once the grids were set up
    int mode;                    // 1 packed, any other value run-length
    int precision;               // local colour precision in bits
    float corners[6];            // P, Q, R: x, y each
    const COLOR* colorTable;     // snapshot in force (indexed colour), or null; not owned
    CELL_ROW_POSITION* rowTable; // ny entries, or null; owned (allocated with yMalloc)
    int transparentColorFlag;
    COLOR transparentColor;
};

}  // namespace cgm

namespace cgm {

struct DATA;
struct GPE;
struct HashTables;
struct render_struct;

// The first scan of a CELL ARRAY whose GPE and record exist: the file is positioned after the
// element's header word, length is the header's length field (31 for the long form). Reads the
// whole element, sets the GPE's box and draws the visible rows of a selected picture through
// slot 6. 0 or a status.
int CellArrayScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                  int bandNumber, render_struct* render, const float vdcWindow[4], char* message, int pictureSelected,
                  HashTables* hash, void* client);

// Redraw of a cell array that has a row table, from its rows' positions. 0 or a status.
int CellArrayReScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                    int bandNumber, render_struct* render, const float vdcWindow[4], HashTables* hash, char* message,
                    void* client);

}  // namespace cgm

#pragma once
// The record of a cell array's display-list entry: what a redraw needs to read its rows again.
#include <cstdint>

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

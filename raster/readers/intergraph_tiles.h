#pragma once
// Tiled Intergraph files: a row of tiles read whole, then each image line put together from the
// lines of the tiles across it.
#ifdef YDN_VIEWER_BUILD
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "readers/g4_stream.h"
#include "readers/intergraph.h"

namespace raster {

// Whether the tiles' data can fill the image at the best ratio of the tiles' lines, in scans of
// `pixel_bytes` a pixel.
bool ig_tiles_can_fill(const IgHeader& header, uint64_t pixel_bytes);

class IgTiles {
public:
    IgTiles(const IgHeader& header, FILE* file, const std::string& path);

    // The next image line: 8-bit values (types 2, 10, 29), red, green and blue planes (27) or
    // interleaved bytes (28) the image's width long; for the bilevel types (9, 24) 32-bit runs,
    // white first, their number in *run_count.
    void get_tiled_scan(uint8_t* line, uint32_t* run_count);

private:
    // The tiles of one column in the current tile row.
    struct Column {
        uint32_t width = 0;         // pixels
        bool empty = false;         // the tile has no data: it is its fill value throughout,
        uint32_t fill = 0;          // put in each line as it is assembled
        std::vector<uint8_t> data;  // lines of bytes (raw types), of width + 1 16-bit runs (9),
                                    // or the compressed data (24)
        std::vector<uint32_t> counts;  // type 9: the runs of each line
        G4Stream g4;
    };

    void read_tile_row();
    void read_tile(Column& column, const IgTile& tile);
    void read_tile_raw(Column& column, const IgTile& tile);
    void copy_line(uint8_t* line);
    void join_runs(uint8_t* line, uint32_t* run_count);

    const IgHeader& header_;
    IgLines lines_;
    std::string path_;
    int type_;
    size_t pixel_bytes_;  // of a plane in a tile line: 3 for type 28, else 1
    size_t planes_;       // 3 for type 27, else 1
    std::vector<Column> columns_;
    uint32_t tile_rows_read_ = 0;
    uint32_t rows_ = 0;  // lines of the current tile row
    uint32_t line_ = 0;  // the next of them
    std::vector<uint32_t> runs_;  // a bilevel image line
    uint32_t image_line_ = 0;
    bool warned_ = false;  // that the data end early, or Group 4 data are damaged
};

}  // namespace raster
#endif

#pragma once
// Intergraph raster files (viewer build): the header with its colour table and tile directory,
// the line readers of each data type, and the dump of the application packets. The input
// driver is ig_init_input (readers.h).
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "readers/data_fill.h"

namespace raster {

// 1 for the data types the reader reads (2, 9, 10, 24, 27, 28, 29), else 0.
int ig_type_supported(int type);
// Bits a pixel of the data type, 0 for a type the reader does not read.
int pixel_size(int type);

// Numbers in the file's byte order, whatever the host's.
inline uint16_t ig_u16(const uint8_t* b, bool little)
{
    return little ? uint16_t(b[0] | b[1] << 8) : uint16_t(b[0] << 8 | b[1]);
}
inline uint32_t ig_u32(const uint8_t* b, bool little)
{
    return little ? uint32_t(ig_u16(b, true)) | uint32_t(ig_u16(b + 2, true)) << 16
                  : uint32_t(ig_u16(b, false)) << 16 | uint32_t(ig_u16(b + 2, false));
}
inline double ig_f64(const uint8_t* b, bool little)
{
    const uint64_t low = ig_u32(b + (little ? 0 : 4), little), high = ig_u32(b + (little ? 4 : 0), little);
    return std::bit_cast<double>(high << 32 | low);
}

using IgColour = std::array<uint8_t, 3>;  // red, green, blue

// A tile of the directory: where its data start (absolute; 0 for an empty tile) and their
// byte count, or for an empty tile the fill value.
struct IgTile {
    uint64_t offset = 0;
    uint32_t bytes_or_fill = 0;
};

constexpr uint16_t kIgTiled = 65;
constexpr uint32_t kIgMaxTileSize = 65536;

struct IgHeader {
    bool little = true;  // the file begins 08 09
    uint16_t data_type = 0;
    uint64_t data_offset = 0;
    std::array<double, 16> matrix{};  // transformation matrix, not used
    uint32_t width = 0;               // pixels per line
    uint32_t height = 0;              // lines
    uint16_t resolution = 0;          // device resolution, not used
    int orientation = 0;              // scan-line orientation code 0 to 3
    int orientation_flag = 0;
    bool line_header = false;  // lines of types 10, 27, 28 and 29 begin with 8 header bytes
    uint16_t colour_table_type = 0;
    bool has_table = false;
    std::array<IgColour, 256> table{};
    uint64_t file_size = 0;
    // Tiled files (data type 65).
    uint16_t tile_type = 0;  // the type of the tiles' contents
    uint32_t tile_size = 0;  // tiles are square
    uint32_t tiles_across = 0;
    uint32_t tiles_down = 0;
    std::vector<IgTile> directory;  // row by row, left to right

    bool tiled() const { return data_type == kIgTiled; }
    // The type of the lines: the tiles' contents for a tiled file.
    int line_type() const { return tiled() ? tile_type : data_type; }
};

// Reads the header, the colour table and a tiled file's tile header and directory: 0, or 1 for
// a file that is not an Intergraph raster or whose directory does not fit the image or the
// file. A field that cannot be read whole ends the run with message 9.
int read_intergraph_header(FILE* file, IgHeader* header);

// How the lines of a file are read: from its stream, in its byte order, with or without line
// headers.
struct IgLines {
    FILE* file = nullptr;
    bool little = true;
    bool line_header = false;
};

// Reads one line of `width` pixels of the data type from the stream's position into the
// buffer: 8-bit values (types 2, 10, 29), red, green and blue planes (27), interleaved red,
// green and blue (28), or 16-bit runs in the host's order (9, at most width + 1 of them, their
// number in *run_count). 0, or 1 when the data ended first (the line keeps what was read, the
// rest 0). A type 9 line that cannot be read or does not fit ends the run with message 9.
int read_ig_data(const IgLines& lines, int type, uint32_t width, uint32_t* run_count, uint8_t* buffer);

// The best ratio of the lines of a data type, in bytes of what the reader delivers: `pixel_bytes`
// a pixel (3 for RGB, the bytes of a run for the bilevel types), or for Group 4 `row_bytes` a
// line.
BestRatio ig_best_ratio(int type, uint64_t pixel_bytes, uint64_t row_bytes);

// Prints to standard output the application packets the header points at (the statistics
// packets field by field), and puts the stream back where it was.
void ParseAppPackets(FILE* file, bool little);
// Prints the statistics packet whose fields begin at the stream's position.
void ParseStatPacket(FILE* file, bool little);
// Prints the histogram packet of `length` 16-bit words whose fields begin at the stream's
// position: its id, then its 32-bit bins.
void ParseHistPacket(FILE* file, bool little, uint32_t length);

}  // namespace raster
#endif

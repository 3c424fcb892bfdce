#pragma once
// A small decoder of RTL/PCL raster jobs for tests: it reads the PJL lines, the escape
// sequences and the raster rows (methods 0, 1, 2, 3 and adaptive 5) back into plain rows.
#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace rtltest {

struct RtlJob {
    std::vector<std::string> pjl;  // "@PJL ..." lines of the header, without their line ends
    bool eoj = false;              // ended by "@PJL EOJ" after a universal exit
    std::string hpgl;              // HP-GL/2 text between ESC %0B and the next escape (all sections)
    std::vector<uint8_t> config;   // the six bytes of ESC *v6W
    int resolution = 0;            // ESC *t#R
    int width = 0, height = 0;     // ESC *r#S, ESC *r#T
    int dest_width = 0, dest_height = 0;  // ESC *t#H, ESC *t#V
    int start_mode = -1;           // ESC *r#A
    std::vector<int> methods;      // every ESC *b#M, in order
    int palette_entries = 0;       // ESC *v...I commands
    std::vector<std::vector<int>> palette;  // {r, g, b, index} of each
    bool raster_end = false;       // ESC *rC (or ESC *rB)
    std::vector<std::vector<uint8_t>> rows;  // decoded rows, each as long as its seed row
    std::vector<int> row_methods;  // the method that coded each row (adaptive: the record's own)
};

// Decodes a whole job; throws std::runtime_error on malformed data.
RtlJob decode_rtl(const std::vector<uint8_t>& bytes);
// A whole file (a job) as bytes.
inline std::vector<uint8_t> read_file(const std::string& path)
{
    return filebytes::read<std::vector<uint8_t>>(path);
}

// Row decoders, exposed for tests of the codes themselves; each appends to or edits row.
std::vector<uint8_t> unpack_rle(const uint8_t* data, size_t size);
std::vector<uint8_t> unpack_packbits(const uint8_t* data, size_t size);
void apply_delta(const uint8_t* data, size_t size, std::vector<uint8_t>& seed);

}  // namespace rtltest

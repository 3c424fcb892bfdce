#pragma once
// Cell-row compression for callers that hold whole raster rows: each helper fills a cell list
// either with runs (count, then the colour) or with the cells one by one (*packed = 1), and
// returns the number of ints it wrote.
#include <vector>

namespace cgm {

// Whether a run of `count` may take one more cell at the run-count precision.
bool OkToIncrement(int count, int precision);

// Runs of equal bytes of an 8-bit row of n cells; cells holds n ints.
int CellCompress8(const unsigned char* row, int* cells, int n, int run_count_precision, int* packed);
// Runs of equal RGB cells from three planes read every `stride` bytes; cells holds 3 n ints.
int CellCompress24(const unsigned char* red, const unsigned char* green, const unsigned char* blue, int stride,
                   int* cells, int n, int run_count_precision, int* packed);
// Whether a row of packed bits is worth coding as runs: five bytes a run must not exceed
// the row's bytes.
bool MonoScanCompresses(const unsigned char* bits, int bytes);
// A bilevel row of `pixels` bits, most significant first: runs of (count, bit) with local
// precision 8, or the bits one by one with local precision 1. cells holds `pixels` ints.
int CellCompressMono(const unsigned char* bits, int* cells, int pixels, int run_count_precision, int* packed,
                     int* local_precision);
// Integer cells of any precision (three values a cell when direct): runs when they encode
// shorter than the packed row, then at a local precision of at least 8.
int CellCompress(const int* cells, std::vector<int>& out, int nx, int direct, int local_precision,
                 int run_count_precision, int* packed, int* out_precision);

}  // namespace cgm

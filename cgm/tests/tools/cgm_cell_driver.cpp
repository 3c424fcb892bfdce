// The driver of bench/cgm-cell-array.sh: streams large CELL ARRAY metafiles to disk with the tests'
// builder (one long-form element of many partitions, never held whole), and times a scan and a
// quarter-window redraw of one into a 2,040 x 2,640 device.
//   cgm_cell_driver sheet FILE packed|runs   the bilevel 20,400 x 26,400 sheet (600 dpi E size):
//                                            squares of 50 cells, packed 1-bit rows or 1-bit runs
//   cgm_cell_driver rgb FILE                 an RGB 5,000 x 5,000 cell array, 8 bits a component
//   cgm_cell_driver pbm FILE                 the sheet as a PBM, for the peer
//   cgm_cell_driver claim FILE ROWS upright|skewed   a run-length cell array claiming ROWS rows of
//                                            16,777,216 cells in 6 bytes a row
//   cgm_cell_driver run FILE count|raster    prints: scan CPU seconds, quarter-redraw CPU seconds,
//                                            bytes the quarter redraw read, peak resident KB
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cell_builder.h"
#include "cgm_builder.h"
#include "raster.h"
#include "timed_scan.h"

namespace {

using cgm_test::Bytes;
using cgm_test::CgmBuilder;
using cgm_test::Ints;

constexpr long kSheetWidth = 20400, kSheetHeight = 26400, kSquare = 50, kRgbSide = 5000;

bool Black(long x, long y) { return (x / kSquare + y / kSquare) % 2 == 1; }

// The sheet's two kinds of row (starting white or black).
std::vector<long long> SheetRow(long y)
{
    std::vector<long long> row(static_cast<std::size_t>(kSheetWidth));
    for (long x = 0; x < kSheetWidth; ++x) row[static_cast<std::size_t>(x)] = Black(x, y);
    return row;
}

void Put(std::FILE* file, const Bytes& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), file); }

// A metafile of one picture whose only element is the cell array, its rows from row(y).
template <class Row>
int WriteCells(const char* path, long width, long height, long long precision, int mode, bool direct, Row row)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return 1;
    CgmBuilder head;
    head.beginMetafile().beginPicture();
    if (direct) head.add(2, 2, Ints({1}, 16));
    head.add(2, 6, Ints({0, 0, width, height}, 16)).beginBody();
    Put(file, head.bytes());
    cgm_test::LongElementWriter element(file, 4, 9);
    element.write(cgm_test::CellHeader({{0, height, width, 0, width, height}, width, height, precision, mode}));
    for (long y = 0; y < height; ++y) {
        const Bytes bytes = row(y);
        element.write(bytes);
        if (bytes.size() % 2) element.write(Bytes{0});
    }
    element.finish();
    Put(file, CgmBuilder().endPicture().endMetafile().bytes());
    return std::fclose(file) == 0 ? 0 : 1;
}

int Sheet(const char* path, bool packed)
{
    // Two row kinds alternate every square; each is built once.
    const Bytes kinds[2] = {packed ? cgm_test::PackedRow(SheetRow(0), 1) : cgm_test::RunLengthRow(SheetRow(0), 1, 1, 16),
                            packed ? cgm_test::PackedRow(SheetRow(kSquare), 1)
                                   : cgm_test::RunLengthRow(SheetRow(kSquare), 1, 1, 16)};
    return WriteCells(path, kSheetWidth, kSheetHeight, 1, packed ? 1 : 0, false,
                      [&](long y) { return kinds[y / kSquare % 2]; });
}

int Rgb(const char* path)
{
    std::vector<long long> values(static_cast<std::size_t>(3 * kRgbSide));
    return WriteCells(path, kRgbSide, kRgbSide, 8, 1, true, [&](long y) {
        for (long x = 0; x < kRgbSide; ++x) {
            values[static_cast<std::size_t>(3 * x)] = x & 255;
            values[static_cast<std::size_t>(3 * x + 1)] = y & 255;
            values[static_cast<std::size_t>(3 * x + 2)] = (x + y) & 255;
        }
        return cgm_test::PackedRow(values, 8);
    });
}

int Pbm(const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return 1;
    std::fprintf(file, "P4\n%ld %ld\n", kSheetWidth, kSheetHeight);
    const Bytes kinds[2] = {cgm_test::PackedRow(SheetRow(0), 1), cgm_test::PackedRow(SheetRow(kSquare), 1)};
    for (long y = 0; y < kSheetHeight; ++y) Put(file, kinds[y / kSquare % 2]);
    return std::fclose(file) == 0 ? 0 : 1;
}

long calls = 0;

int CountRow(cgm::X_CELL_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int, void*)
{
    ++calls;
    return 0;
}
int CountPolygon(cgm::COLOR*, cgm::DATA*, cgm::CGM*, int, void*)
{
    ++calls;
    return 0;
}

// Bytes this process has read through read() so far.
long long BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

int Run(const char* path, bool raster)
{
    cgm::render_struct counting{};
    counting.cellRow = CountRow;
    counting.simplePolygon = CountPolygon;
    cgm_test::TimedScan run(2040, 2640, counting, raster);
    const double scan = run.scan(path);
    if (scan < 0) return 1;
    // The lower-left quarter: the second half of the rows, which run from the top down.
    const float* extent = run.extent;
    const float quarter[4] = {extent[0], extent[1], extent[0] + (extent[2] - extent[0]) / 2, extent[1] + (extent[3] - extent[1]) / 2};
    const long long before = BytesRead();
    const double part = run.redraw(path, quarter);
    const long long read = BytesRead() - before;
    if (part < 0) return 1;
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.4f %lld %ld\n", scan, part, read, usage.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "sheet") == 0) return Sheet(argv[2], std::strcmp(argv[3], "packed") == 0);
    if (argc == 3 && std::strcmp(argv[1], "rgb") == 0) return Rgb(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "pbm") == 0) return Pbm(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "claim") == 0) {
        const Bytes bytes = cgm_test::ClaimingCellArray(1 << 24, std::atol(argv[3]), std::strcmp(argv[4], "skewed") == 0);
        std::FILE* file = std::fopen(argv[2], "wb");
        if (!file) return 1;
        Put(file, bytes);
        return std::fclose(file) == 0 ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "run") == 0) return Run(argv[2], std::strcmp(argv[3], "raster") == 0);
    std::fprintf(stderr,
                 "usage: %s sheet FILE packed|runs | rgb FILE | pbm FILE | claim FILE ROWS upright|skewed | run FILE "
                 "count|raster\n",
                 argv[0]);
    return 2;
}

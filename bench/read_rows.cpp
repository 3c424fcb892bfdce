// Reads every row of a raster file through the viewer's row reader (rgb_open, rgb_get_scan),
// turned by 270 degrees with a second argument of 1: the program that bench/row-reader.sh times.
// Prints the row count and a sum of the row bytes, so that no read can be left out.
#include <cstdio>
#include <cstdlib>

#include "rows/row_reader.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [ROTATE]\n", argv[0]);
        return 2;
    }
    uint32_t columns = 0, rows = 0;
    int format = 0;
    const char* message = nullptr;
    raster::RgbReader* reader = raster::rgb_open(argv[1], argc > 2 ? std::atoi(argv[2]) : 0, &columns, &rows, &format,
                                                 &message);
    if (!reader) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    const size_t bytes = format == raster::kBilevelRows ? (columns + 7) / 8 : format == raster::kGreyRows ? columns : 3 * size_t(columns);
    unsigned long sum = 0;
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* row = raster::rgb_get_scan(reader, &message);
        if (!row) {
            std::fprintf(stderr, "%s\n", message);
            return 1;
        }
        for (size_t i = 0; i < bytes; i += 64) sum += row[i];
    }
    std::printf("%u rows of %u pixels, sample sum %lu\n", rows, columns, sum);
    return raster::rgb_close(reader) == 0 ? 0 : 1;
}

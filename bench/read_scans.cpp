// Reads every scan of a file with a reader of the viewer build's format table as a pass does
// (open, get_scan for each scan, end): what bench/workstation-readers.sh times for headerless
// RGB, which the row reader cannot open without a "scan_length". Prints the scan count and a
// sum of the scan bytes, so that no read can be left out.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/image.h"
#include "core/options.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FORMAT FILE [SCAN_LENGTH]\n", argv[0]);
        return 2;
    }
    raster::RgbOptions options;
    raster::rgb_default_options(&options);
    options.input_format = argv[1];
    options.input_file = argv[2];
    options.scan_length = argc > 3 ? std::atoi(argv[3]) : 0;
    const raster::RgbInputInit init = raster::input_function(argv[1]);
    if (!init) {
        std::fprintf(stderr, "no reader for %s\n", argv[1]);
        return 2;
    }
    auto reader = init();
    raster::RgbImage image;
    if (reader->open(options, image) != 0) return 1;
    std::vector<uint8_t> scan(image.bytes_per_scan);
    unsigned long sum = 0;
    for (uint32_t y = 0; y < image.scans; ++y) {
        if (reader->get_scan(options, image, scan.data()) != 0) return 1;
        for (size_t i = 0; i < scan.size(); i += 64) sum += scan[i];
    }
    std::printf("%u scans of %u pixels, sample sum %lu\n", image.scans, image.pixels_per_scan, sum);
    return reader->end(options, image) == 0 ? 0 : 1;
}

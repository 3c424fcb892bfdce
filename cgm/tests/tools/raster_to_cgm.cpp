// raster_to_cgm INPUT.tif OUTPUT.cgm: one conversion to the "cgm" output through the raster
// library's viewer build, for the benchmark (bench/raster-to-cgm.sh).
#include <cstdio>

#include "viewer_pass.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.tif OUTPUT.cgm\n", argv[0]);
        return 2;
    }
    cgmtest::tiff_to_cgm(argv[1], argv[2]);
    return 0;
}

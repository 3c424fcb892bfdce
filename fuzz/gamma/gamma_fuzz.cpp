// Fuzz target of "gamma.dft", read from the program directory (YDNPRG, the scratch directory)
// for a make at a low and at a high resolution.
#include <cstdint>

#include "core/plotter_config.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::write_input("gamma.dft", data, size);
    fuzz::run_to_exit([] {
        double gamma = 0;
        raster::GetDefaultGammaValue(1, &gamma, 300);
        raster::GetDefaultGammaValue(2, &gamma, 600);
    });
    return 0;
}

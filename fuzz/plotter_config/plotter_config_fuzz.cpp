// Fuzz target of the plotter configuration record, loaded as the engine loads it for a plotter
// output: "PLOTTER.cfg" from the program directory (YDNPRG, the scratch directory).
#include <cstdint>
#include <string>

#include "core/options.h"
#include "core/parfile.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::write_input("PLOTTER.cfg", data, size);
    fuzz::run_to_exit([] {
        raster::RgbOptions options;
        raster::rgb_default_options(&options);
        std::string joined;
        raster::read_config("PLOTTER", &joined, &options);
    });
    return 0;
}

// Fuzz target of the request parameter file: the keywords and their values as the raster
// program reads them (rgb_get_options, which also checks them and identifies the image named).
#include <cstdint>

#include "core/options.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("request.par", data, size);
    fuzz::run_to_exit([&] {
        raster::RgbOptions options;
        raster::rgb_default_options(&options);
        options.parameter_file = path;
        raster::rgb_get_options(path.c_str(), &options);
    });
    return 0;
}

// Fuzz target of raster identification as the viewer build runs it: the HMR check with its own
// TIFF directory reader, then the magic tests (the engine build's imageid is the same without
// the HMR check).
#include <cstdint>

#include "core/identify.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("input", data, size);
    fuzz::run_to_exit([&] {
        const char* name = nullptr;
        raster::imageid(path.c_str(), &name);
    });
    return 0;
}

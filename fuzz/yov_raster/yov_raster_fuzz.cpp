// Fuzz target of the separation raster reader (raster build; no format row binds it): the
// input's first 256 bytes are the header file (its first record holds all the reader reads),
// the rest is the plane data, given to every plane the header may name.
#include <cstdint>
#include <string>

#include "readers/readers.h"
#include "support/reader_pass.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t header = size < 256 ? size : 256;
    const std::string path = fuzz::write_input("input.xsp", data, header);
    for (const char* plane : {"input.rsb", "input.rsc", "input.rsm", "input.rsy"})
        fuzz::write_input(plane, data + header, size - header);
    fuzz::read_through_pass(raster::yovr_init_input, path);
    return 0;
}

// Fuzz target of the TIFF reader (libtiff with the HMR tags, strips and tiles, contiguous and
// separate planes, multi-plot files). Every header reaches the reader: it refuses at open a
// directory whose buffers pass its limits or whose data cannot fill them.
#include "support/reader_pass.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::read_through_pass("tiff", fuzz::write_input("input", data, size));
    return 0;
}

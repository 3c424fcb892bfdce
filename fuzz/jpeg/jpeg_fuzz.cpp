// Fuzz target of the JPEG reader (libjpeg with its standard error handling, which exits on a
// corrupt file).
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::read_through_pass("jpeg", fuzz::write_input("input", data, size));
    return 0;
}

// Fuzz target of the CALS type 1 reader: its header records and the Group 4 data after them.
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::read_through_pass("cals", fuzz::write_input("input", data, size));
    return 0;
}

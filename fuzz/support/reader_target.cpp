// The fuzz target of one reader of the format table, the one named FUZZ_FORMAT when it is
// compiled (fuzz_target's FORMAT): every input is read through a pass to the null writer. The
// JPEG reader (libjpeg with its standard error handling, which exits on a corrupt file), the
// CALS reader (header records and the Group 4 data after them) and the viewer build's readers
// are fuzzed this way.
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::read_through_pass(FUZZ_FORMAT, fuzz::write_input("input", data, size));
    return 0;
}

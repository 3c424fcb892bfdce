// Fuzz target of the TIFF reader (libtiff with the HMR tags, strips and tiles, contiguous and
// separate planes, multi-plot files).
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"
#include "support/tiff_claims.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("input", data, size);
    if (!fuzz::tiff_claims_too_much(path)) fuzz::read_through_pass("tiff", path);
    return 0;
}

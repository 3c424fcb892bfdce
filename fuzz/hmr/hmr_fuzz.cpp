// Fuzz target of the viewer build's HMR reader: the HMR check's own TIFF directory reader, then
// the TIFF reader under it, whose rows before the image it skips.
#include <cstdint>

#include "support/reader_pass.h"
#include "support/scratch.h"
#include "support/tiff_claims.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("input", data, size);
    if (!fuzz::tiff_claims_too_much(path)) fuzz::read_through_pass("hmr", path);
    return 0;
}

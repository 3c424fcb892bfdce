// Fuzz target of CGM identification: is_cgm, then size_cgm of every picture.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cgm/ident/ident.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("input.cgm", data, size);
    cgm::is_cgm(path.c_str());
    int count = 0;
    double* records = nullptr;
    char units[cgm::kIdentTextSize] = {}, message[cgm::kIdentTextSize] = {};
    const int status = cgm::size_cgm(path.c_str(), 0.0, 1, &count, &records, units, message);
    if ((status == 2) != (records == nullptr) || count < 0) std::abort();
    // Every record the count promises must be there (AddressSanitizer checks the block).
    volatile double sum = 0;
    for (int i = 0; i < count * 6; ++i) sum = sum + records[i];
    std::free(records);
    if (strnlen(units, sizeof units) == sizeof units || strnlen(message, sizeof message) == sizeof message)
        std::abort();  // a text without its terminating NUL
    return 0;
}

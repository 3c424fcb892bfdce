// Fuzz target of file identification: fileid tries every recogniser of the table in turn and
// runs the size reader of the one that accepts the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fileid/fileid.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("input", data, size);
    fuzz::run_to_exit([&] {
        const char* type = nullptr;
        int count = 0, status = 0;
        double* records = nullptr;
        char units[fileid::kTextSize] = {}, message[fileid::kTextSize] = {};
        if (fileid::fileid(path.c_str(), 0.0, 1, &type, &count, &status, &records, units, message) && records) {
            // Every record the count promises must be there (AddressSanitizer checks the block).
            volatile double sum = 0;
            for (int i = 0; i < count * fileid::kRecordValues; ++i) sum = sum + records[i];
        }
        std::free(records);
        if (strnlen(units, sizeof units) == sizeof units || strnlen(message, sizeof message) == sizeof message)
            std::abort();  // a text without its terminating NUL
    });
    return 0;
}

// Fuzz target of the ini-style configuration file: read, then every key of every section
// looked up.
#include <cstdint>

#include "foundation/ycfg.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("settings.ini", data, size);
    fuzz::run_to_exit([&] {
        foundation::YCfg config(path.c_str(), foundation::YCfg::ReadOnly);
        const char** sections = nullptr;
        config.KeyList(&sections);
        // Both key lists end with a null.
        for (const char** name = sections; *name; ++name) {
            void* table = nullptr;
            config.GetRoot()->Get(*name, table);
            if (!table) continue;
            const char** keys = nullptr;
            static_cast<foundation::YHash*>(table)->KeyList(&keys);
            for (const char** key = keys; *key; ++key) config.Get(*name, *key);
        }
    });
    return 0;
}

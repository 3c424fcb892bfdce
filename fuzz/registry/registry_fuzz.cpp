// Fuzz target of the registry file: loaded into a registry tree (with the ini files it
// includes, named relative to it in the scratch directory), then written out in the
// registry syntax.
#include <cstdint>
#include <sstream>

#include "foundation/yres.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::write_input("ydesk.reg", data, size);
    fuzz::run_to_exit([&] {
        foundation::YRes registry(path.c_str());
        std::ostringstream text;
        registry.Traverse(text, registry.GetRoot(), 0);
    });
    return 0;
}

/*
 * Resets the added-GPE lists and names the aux metafile for each process.
 */
#include "cgm/editing/added.h"

#include <cstdlib>
#include <unistd.h>

#include "cgm/stream/messages.h"

namespace cgm {

void AddedGpesInit(AddedGpeLists* lists) { *lists = AddedGpeLists{}; }

int GetAuxFileName(std::string& name, char* message)
{
    const char* home = std::getenv("HOME");
    if (!home) {
        SetMessage(message, "%s", "%YQB-E-HOME, HOME is not set: no aux file name.");
        return 1;
    }
    // For example, HOME "/home/u" and process 4242 give "/home/u/.4242.aux".
    name = std::string(home) + "/." + std::to_string(getpid()) + ".aux";
    return 0;
}

}  // namespace cgm

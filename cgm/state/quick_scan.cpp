// Counting elements without reading their parameters.
#include <sys/types.h>

#include "cgm/state/handlers.h"
#include "cgm/stream/element.h"
#include "cgm/stream/header.h"

namespace cgm {

// Counts each header that matches, with -1 matching any class or id, and skips its parameters. The
// start position is restored even after a read failure, so the caller's own read carries on where
// it was.
int QuickScanCgm(std::FILE* file, int swapFlag, int elementClass, int id, int* count, char* message)
{
    *count = 0;
    const off_t start = ftello(file);
    int status = 0;
    for (;;) {
        int c, i, length;
        if ((status = ReadHeader(file, swapFlag, &c, &i, &length, message))) break;
        if (IsEndMetafile(c, i)) break;
        if ((elementClass == -1 || c == elementClass) && (id == -1 || i == id)) ++*count;
        if ((status = SkipElement(swapFlag, file, &length, message))) break;
    }
    fseeko(file, start, SEEK_SET);
    return status;
}

}  // namespace cgm

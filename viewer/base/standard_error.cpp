#include "viewer/base/standard_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace viewer {

void silenceStandardError()
{
    std::fflush(stderr);
    // Without close-on-exec: when descriptor 2 was closed, this open takes it.
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) return;
    if (null != STDERR_FILENO) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

}  // namespace viewer

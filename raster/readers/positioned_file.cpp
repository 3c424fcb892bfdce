#ifdef YDN_VIEWER_BUILD
#include "readers/positioned_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/yio.h"

namespace raster {

ssize_t PositionedFile::read(void* buffer, size_t count, off_t offset)
{
    const int fd = fileno(file_.get());
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t total = 0;
    // A pipe may hand over a request in parts; only the end of the data stops the reading.
    while (total < count) {
        ssize_t got = 0;
        int error = 0;
        if (!yread(fd, bytes + total, count - total, total == 0 ? offset : -1, &got, &error)) {
            errno = error;
            return -1;
        }
        if (got == 0) break;
        total += size_t(got);
    }
    return ssize_t(total);
}

off_t PositionedFile::size()
{
    const int fd = fileno(file_.get());
    const off_t end = lseek(fd, 0, SEEK_END);
    if (lseek(fd, 0, SEEK_SET) != 0) return -1;
    return end;
}

void module_exit(int status)
{
    std::exit(status);
}

}  // namespace raster
#endif

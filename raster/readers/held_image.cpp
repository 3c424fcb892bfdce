#include "readers/held_image.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cstdlib>

#include "core/image.h"
#include "core/messages.h"

namespace raster {
namespace {

constexpr uintptr_t kHugePage = uintptr_t(1) << 21;

}  // namespace

void HeldImage::Free::operator()(uint8_t* p) const
{
    std::free(p);
}

void HeldImage::allocate(size_t size)
{
    data_.reset(static_cast<uint8_t*>(ecalloc(size, 1)));
    // Every page of the buffer is written at open: where the system keeps huge pages for those
    // who ask, taking the buffer's whole 2 MB pages in one fault each halves the time the
    // system spends handing out a large image.
    const uintptr_t begin = (uintptr_t(data_.get()) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (uintptr_t(data_.get()) + size) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

uint64_t file_size(FILE* file)
{
    struct stat st;
    return fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
}

uint64_t bytes_left(FILE* file)
{
    const off_t at = ftello(file);
    const uint64_t size = file_size(file);
    return at >= 0 && size > uint64_t(at) ? size - uint64_t(at) : 0;
}

void describe_rgb_planes(RgbImage& image, uint32_t width, uint32_t height)
{
    image.scans = height;
    image.pixels_per_scan = width;
    image.samples_per_pixel = 3;
    image.bits_per_sample = 8;
    image.bytes_per_scan = 3 * width;
    image.colour_model = kRgb;
    image.scan_layout = kPlanes;
}

}  // namespace raster

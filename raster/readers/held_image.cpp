#include "readers/held_image.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/image.h"
#include "core/messages.h"
#include "readers/data_fill.h"

namespace raster {
namespace {

constexpr uintptr_t kHugePage = uintptr_t(1) << 21;

}  // namespace

size_t stored_row(uint32_t y, uint32_t height, std::span<const RowPass> passes)
{
    size_t before = 0;
    for (const RowPass& pass : passes) {
        if (y % pass.step == pass.first) return before + (y - pass.first) / pass.step;
        if (pass.first < height) before += (height - 1 - pass.first) / pass.step + 1;
    }
    return before;  // not reached: the passes take every row
}

void HeldImage::Free::operator()(uint8_t* p) const
{
    std::free(p);
}

void HeldImage::allocate(size_t rows, size_t row_bytes, bool backed)
{
    row_bytes_ = row_bytes;
    rows_ = rows;
    count_ = room_ = 0;
    data_.reset();
    if (backed) grow(rows);
}

uint8_t* HeldImage::next_row()
{
    if (count_ == room_) {
        // Doubling keeps the copies to the size of the rows, and the room within twice them.
        const size_t first = std::max<size_t>(1, kTrustedBytes / std::max<size_t>(row_bytes_, 1));
        grow(std::min(rows_, std::max(first, 2 * room_)));
    }
    return data_.get() + row_bytes_ * count_++;
}

void HeldImage::copy_row(size_t n, uint8_t* out) const
{
    if (const uint8_t* p = row(n)) std::memcpy(out, p, row_bytes_);
    else std::memset(out, 0, row_bytes_);
}

void HeldImage::grow(size_t room)
{
    const size_t size = room * row_bytes_;
    std::unique_ptr<uint8_t, Free> data(static_cast<uint8_t*>(ecalloc(std::max<size_t>(size, 1), 1)));
    if (count_ > 0) std::memcpy(data.get(), data_.get(), count_ * row_bytes_);
    data_ = std::move(data);
    room_ = room;
    // Every page of the buffer is written at open: where the system keeps huge pages for those
    // who ask, taking the buffer's whole 2 MB pages in one fault each halves the time the
    // system spends handing out a large image.
    const uintptr_t begin = (uintptr_t(data_.get()) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (uintptr_t(data_.get()) + size) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

uint64_t file_size(int descriptor)
{
    struct stat st;
    return fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode) ? uint64_t(st.st_size) : kUnknownSize;
}

uint64_t file_size(FILE* file)
{
    return file_size(fileno(file));
}

uint64_t bytes_left(FILE* file)
{
    const uint64_t size = file_size(file);
    if (size == kUnknownSize) return size;
    const off_t at = ftello(file);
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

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
// Where a file of unknown size starts its rows: room for a few rows of a common width, and
// little for a header that claims more than its data.
constexpr size_t kFirstRoom = size_t(64) << 10;

// Every page of the buffer is written at open: where the system keeps huge pages for those who
// ask, taking the buffer's whole 2 MB pages in one fault each halves the time the system
// spends handing out a large image.
void ask_huge_pages(uint8_t* data, size_t size)
{
    const uintptr_t begin = (uintptr_t(data) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (uintptr_t(data) + size) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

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
    size_ = size_t(size_times(rows, row_bytes));
    count_ = room_ = 0;
    backed_ = backed;
    data_.reset();
    if (backed) {
        data_.reset(static_cast<uint8_t*>(ecalloc(std::max<size_t>(size_, 1), 1)));
        room_ = size_;
        ask_huge_pages(data_.get(), size_);
    }
}

uint8_t* HeldImage::next(size_t n)
{
    if (n > size_ - count_) std::abort();
    if (!data_ || n > room_ - count_) {
        // Doubling keeps the copies to the size of the rows, and the room within twice them.
        grow(std::min(size_, std::max({count_ + n, 2 * room_, kFirstRoom})));
    }
    uint8_t* p = data_.get() + count_;
    if (!backed_ && n > 0) std::memset(p, 0, n);
    count_ += n;
    return p;
}

RgbPiece HeldImage::next_piece()
{
    const size_t x = row_bytes_ > 0 ? count_ % row_bytes_ / 3 : 0;
    const size_t pixels = std::min(kPiecePixels, row_bytes_ / 3 - x);
    uint8_t* p = next(3 * pixels);
    return {p, p + pixels, p + 2 * pixels, pixels};
}

std::span<const uint8_t> HeldImage::arrived(size_t n) const
{
    const size_t start = size_t(size_times(n, row_bytes_));
    if (n >= rows_ || start >= count_) return {};
    return {data_.get() + start, std::min(row_bytes_, count_ - start)};
}

const uint8_t* HeldImage::row(size_t n) const
{
    const std::span<const uint8_t> came = arrived(n);
    return n < rows_ && came.size() == row_bytes_ ? data_.get() + n * row_bytes_ : nullptr;
}

void HeldImage::copy_planes(size_t n, uint8_t* out) const
{
    const size_t width = row_bytes_ / 3;
    const std::span<const uint8_t> came = arrived(n);
    for (size_t x = 0; x < width; x += kPiecePixels) {
        const size_t pixels = std::min(kPiecePixels, width - x);
        const uint8_t* piece = 3 * (x + pixels) <= came.size() ? came.data() + 3 * x : nullptr;
        for (size_t c = 0; c < 3; ++c) {
            uint8_t* plane = out + c * width + x;
            if (piece) std::memcpy(plane, piece + c * pixels, pixels);
            else std::memset(plane, 0, pixels);
        }
    }
}

void HeldImage::grow(size_t room)
{
    void* data = std::realloc(data_.get(), std::max<size_t>(room, 1));
    if (!data) rgb_status(kFatal, 4, nullptr);
    (void)data_.release();
    data_.reset(static_cast<uint8_t*>(data));
    room_ = room;
    ask_huge_pages(data_.get(), room);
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

// Vertical shear inside one pass: the whole image is collected, every column is moved up by
// its share and the sheared image is emitted at once. It stands for the second of the three
// shear passes; no pass configuration adds it.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/options.h"
#include "core/util.h"
#include "filters/filters.h"
#include "filters/geometry.h"
#include "filters/shear.h"

namespace raster {
namespace {

// The collected image: heap memory, or a temporary file mapped into memory when the heap
// has no room for it.
class ImageBlock {
public:
    // At least one byte, so an empty image still gets a block instead of a null pointer that would
    // be taken for a failed allocation.
    explicit ImageBlock(size_t size) : size_(std::max<size_t>(size, 1))
    {
        data_ = static_cast<uint8_t*>(std::malloc(size_));
        if (!data_) memmap_image();
    }
    ~ImageBlock()
    {
        if (mapped_) munmap(data_, size_);
        else std::free(data_);
    }
    // A single owner: a copy would free or unmap the same block twice.
    ImageBlock(const ImageBlock&) = delete;
    ImageBlock& operator=(const ImageBlock&) = delete;
    uint8_t* data() { return data_; }

private:
    void memmap_image()
    {
        std::string name;
        const int fd = rgb_temp_file(std::getenv("YDNWRK"), "", &name);
        if (fd < 0) rgb_status(kFatal, 7, "%s : %s", name.c_str(), std::strerror(errno));
        // The file is sized to the block before mapping, and the shared mapping stays valid after
        // the descriptor is closed.
        if (ftruncate(fd, off_t(size_)) != 0) rgb_status(kFatal, 10, "%s : %s", name.c_str(), std::strerror(errno));
        void* map = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) rgb_status(kFatal, 90, "File %s size %zu", name.c_str(), size_);
        ::close(fd);
        data_ = static_cast<uint8_t*>(map);
        mapped_ = true;
    }

    size_t size_;
    uint8_t* data_ = nullptr;
    bool mapped_ = false;
};

class YShearState final : public RgbFilterState {
public:
    // The block holds the h2 output rows plus trim_b more, for the pixels moved above the top and
    // dropped. For example, h2 = 188, trim_b = 13 and 100 input scans give 201 rows, with the
    // input in rows 101 to 200.
    YShearState(const RgbImage& in, const ShearState& shear, int pass)
        : row_bytes_(scan_bytes(in)), rows_(size_t(std::max(shear.h2, 0))), trim_(shear.trim_b),
          block_((rows_ + size_t(std::max(trim_, 0))) * row_bytes_), factor_(std::fabs(shear.sine)),
          direction_(shear.sine > 0), pass_(pass), scans_(rows_)
    {
        for (size_t r = 0; r < rows_; ++r) scans_[r] = block_.data() + r * row_bytes_;
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        const RgbImage& in = *images.in;
        const size_t height = in.scans, total = rows_ + size_t(std::max(trim_, 0));
        // The image fills the block's lower rows, so that every column moves up in place.
        const size_t base = total > height ? total - height : 0;
        const uint32_t c = count_++;
        if (base + c < total) std::memcpy(block_.data() + (base + c) * row_bytes_, scan, row_bytes_);
        // Returns 1, emitting nothing, until the last scan arrives; then the whole image is
        // sheared and all rows_ rows are emitted at once.
        if (c + 1 != height) return 1;

        const RgbOptions& o = *images.options;
        std::fputc('\n', stderr);
        rgb_status(kInfo, 29, "%d of %d : %s.", pass_, o.pass_total, "Perform second shear pass");
        // When the input has more scans than the block has rows, only the rows that fit are
        // sheared.
        yshear_image(in, base, std::min(height, total - base));
        rgb_status(kInfo, 29, "%d of %d : %s %s.", pass_ + 1, o.pass_total, "Perform third shear pass and output",
                   o.output_format ? o.output_format->c_str() : "");
        emitted.scans = scans_.data();
        emitted.count = uint32_t(rows_);
        return 0;
    }

private:
    void yshear_image(const RgbImage& in, size_t base, size_t height)
    {
        const size_t width = in.pixels_per_scan;
        for (size_t x = 0; x < width; ++x) {
            const double r = direction_ ? double(x) : double(width) - x;
            const double shift = r * factor_, whole = std::trunc(shift);
            // Each column moves up by its share less the trim. In the example above, with sine 0.5
            // over 227 columns, the offsets run from -13 to 100 and never pass the base of 101, so
            // shear_line can move the column in place.
            const int64_t offset = int64_t(whole) - trim_;
            for (size_t p = 0; p < sample_planes(in); ++p) {
                // A row holds its planes one after another, width samples each, so plane p of
                // column x starts at p * width + x and its pixels lie one row apart.
                uint8_t* column = block_.data() + p * width + x;
                shear_line(column + base * row_bytes_, ptrdiff_t(row_bytes_), int64_t(height), column,
                           ptrdiff_t(row_bytes_), int64_t(rows_), offset, std::fabs(shift - whole), plane_fill(in, p));
            }
        }
    }

    size_t row_bytes_;
    size_t rows_;
    int32_t trim_;
    ImageBlock block_;
    double factor_;
    bool direction_;
    int pass_;
    std::vector<uint8_t*> scans_;
    uint32_t count_ = 0;
};

std::unique_ptr<RgbFilterState> yshear_init(RgbImages& images)
{
    ShearState& s = shear_state(*images.options, *images.in);
    // Taking a pass number here moves the shared counter on, so the horizontal shear after it gets
    // the third-pass geometry.
    const int pass = s.pass++;
    images.out->scans = uint32_t(std::max(s.h2, 0));
    return std::make_unique<YShearState>(*images.in, s, pass);
}

}  // namespace

const RgbFilter yshear_filter = {"yshear_filter", yshear_init};

}  // namespace raster

#include "readers/data_fill.h"

#include <algorithm>
#include <limits>

#include "core/image.h"
#include "core/messages.h"

namespace raster {
namespace {

constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();

}  // namespace

uint64_t size_times(uint64_t a, uint64_t b)
{
    uint64_t product;
    return __builtin_mul_overflow(a, b, &product) ? kMost : product;
}

uint64_t size_plus(uint64_t a, uint64_t b)
{
    uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? kMost : sum;
}

uint64_t BestRatio::fill(uint64_t data) const
{
    if (coded == 0 || data == kUnknownSize) return kMost;  // what takes no data, or data not counted
    const unsigned __int128 most = ((unsigned __int128)data * decoded + coded - 1) / coded;
    return most > kMost ? kMost : uint64_t(most);
}

uint64_t image_bytes(const RgbImage& image)
{
    return size_times(std::max<uint64_t>(image.scans, 1), image.bytes_per_scan);
}

bool can_fill(uint64_t claimed, uint64_t backed)
{
    return claimed - std::min(backed, claimed) <= kTrustedBytes;
}

bool DataTally::add(uint64_t offset, uint64_t count, uint64_t decoded)
{
    if (file_size_ == kUnknownSize) return true;
    // Only the bytes inside the file: a piece pointing past its end has none.
    const uint64_t data = offset < file_size_ ? std::min(count, file_size_ - offset) : 0;
    const bool once = shared_ == SharedData::kOnce;
    decoded_ = size_plus(decoded_, decoded);
    data_ = size_plus(data_, data);
    uint64_t backed;
    if (!ratio_.known()) {
        // No known ratio: any data may decode to the whole piece, but pieces that share their
        // data would let a small file claim any number of them.
        if (once && data_ > file_size_) return false;
        backed_ = size_plus(backed_, data > 0 ? decoded : 0);
        backed = backed_;
    } else {
        backed_ = size_plus(backed_, std::min(decoded, ratio_.fill(data)));
        // Pieces pointing at the same bytes once decode nothing more: all of them together
        // decode at most what the whole file can.
        backed = once ? std::min(backed_, ratio_.fill(file_size_)) : backed_;
    }
    return can_fill(decoded_, backed);
}

void warn_data_end(const std::string& path, uint32_t line, bool* warned)
{
    if (*warned) return;
    *warned = true;
    rgb_status(kWarning, 22, "%s : image data end in line %u", path.c_str(), line);
}

}  // namespace raster

#include "readers/g4_stream.h"

#include <algorithm>

#include "core/messages.h"
#include "readers/g4.h"

namespace raster {

void G4Stream::start(std::span<const uint8_t> data, uint32_t width, int fill_order)
{
    data_ = data;
    position_ = 0;
    width_ = width;
    fill_order_ = fill_order;
    count_ = 0;
    fresh_ = true;
}

int G4Stream::next()
{
    // The lines' arrays are made when the first line is asked for: an image a header claims
    // may never be read.
    if (fresh_) {
        fresh_ = false;
        reference_.assign(size_t(width_) + 2, 0);
        reference_[0] = width_;
        runs_.assign(size_t(width_) + 2, 0);
    }
    // The bit order is process-wide: another reader may have chosen its own since the last line.
    setFill(fill_order_);
    return decode_g4(data_, &position_, reference_, width_, &count_, runs_);
}

void warn_damaged_g4(int result, const std::string& path, uint32_t line, bool* warned)
{
    if (result == kG4Line || *warned) return;
    *warned = true;
    if (result == kG4Invalid)
        rgb_status(kWarning, 22, "%s : invalid Group 4 code in line %u", path.c_str(), line);
    else
        rgb_status(kWarning, 22, "%s : Group 4 data end in line %u", path.c_str(), line);
}

}  // namespace raster

// The scan buffer writer: keeps every scan in memory for a caller inside the process.
#include <cstring>
#include <limits>
#include <new>

#include "core/image.h"
#include "core/messages.h"
#include "writers/writers.h"

namespace raster {
namespace {

constexpr uint32_t kInitialCapacity = 256;

class ScanBufferWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

    const ScanStore* store() const { return store_.get(); }

private:
    void grow(uint32_t scans);

    std::unique_ptr<ScanStore> store_;
};

// Added elements are zero-filled (empty entries, zero bytes); no room is the engine's
// allocation failure.
template <class Vector>
void resize(Vector& v, size_t size)
{
    try {
        v.resize(size);
    } catch (const std::bad_alloc&) {
        rgb_status(kFatal, 5, nullptr);
    }
}

int ScanBufferWriter::open(RgbOptions&, RgbImage&)
{
    store_ = std::make_unique<ScanStore>();
    resize(store_->entries, kInitialCapacity);
    return 0;
}

// The image's scan count is the size to grow to; when it is unknown (0) or already reached,
// the capacity doubles, so that every scan put finds room.
void ScanBufferWriter::grow(uint32_t scans)
{
    const uint32_t capacity = store_->capacity();
    constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();
    if (capacity == kMost) rgb_status(kFatal, 5, nullptr);
    uint32_t size = scans;
    if (size <= capacity) size = capacity > kMost / 2 ? kMost : 2 * capacity;
    resize(store_->entries, size);
}

void copy_into(std::vector<uint8_t>& to, const void* from, size_t size)
{
    resize(to, size);
    if (size > 0) std::memcpy(to.data(), from, size);
}

int ScanBufferWriter::put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan)
{
    if (store_->count == store_->capacity()) grow(image.scans);
    ScanEntry& entry = store_->entries[store_->count];
    copy_into(entry.scan, scan, image.bytes_per_scan);
    if (image.aux_data) copy_into(entry.aux, image.aux_data, image.aux_size);
    ++store_->count;
    return 0;
}

int ScanBufferWriter::end(RgbOptions&, RgbImage&)
{
    store_.reset();
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> scanbuf_init_output()
{
    return std::make_unique<ScanBufferWriter>();
}

const ScanStore* scanbuf_get_buffer(const RgbOutputDriver& driver)
{
    const auto* writer = dynamic_cast<const ScanBufferWriter*>(&driver);
    return writer ? writer->store() : nullptr;
}

}  // namespace raster

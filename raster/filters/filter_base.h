#pragma once
// Pieces shared by the colour and tone filters: an owned output scan, per-plane lookup
// tables and the conversion of computed samples back to bytes.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/pipeline.h"

namespace raster {

// Points the emitted list at one buffer of the filter's own.
inline int emit_one(uint8_t* (&slot)[1], uint8_t* buffer, RgbEmitted& emitted)
{
    slot[0] = buffer;
    emitted.scans = slot;
    emitted.count = 1;
    return 0;
}

// A filter that emits exactly one scan, its own buffer, for each scan it receives. Owning the
// buffer matters: a scan reaching the filter may be one buffer handed on several times.
class OneScanFilter : public RgbFilterState {
protected:
    explicit OneScanFilter(size_t bytes) : buffer_(bytes) {}
    uint8_t* out() { return buffer_.data(); }
    size_t out_size() const { return buffer_.size(); }
    int emit(RgbEmitted& emitted) { return emit_one(slot_, buffer_.data(), emitted); }

private:
    std::vector<uint8_t> buffer_;
    uint8_t* slot_[1] = {};
};

using ToneTable = std::array<uint8_t, 256>;

// Maps every byte of up to three planes through its plane's table; bytes of the scan past
// the planes are copied as they are.
class LookupFilter : public OneScanFilter {
public:
    // plane_bytes of each of `planes` planes; the input image must hold them.
    LookupFilter(const RgbImages& images, int planes, size_t plane_bytes, const char* name);
    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override;

protected:
    std::array<ToneTable, 3> tables_{};

private:
    int planes_;
    size_t plane_bytes_;
};

// Makes the image one of 8-bit samples: `samples` per pixel, in the colour model and layout
// given, with bytes per scan to match its pixels per scan.
void describe_bytes(RgbImage& image, int samples, int model, int layout);

// Planes of W bytes in a scan of the image: three for RGB, one for any other model.
int colour_planes(const RgbImage& image);

// Ends the run with the scan configuration error when the image's scans are shorter than the
// bytes the filter reads from them: filters that disagree about an image are a fault of the
// pass configuration, never a reason to read past a buffer.
void require_scan_bytes(const RgbImage& image, size_t bytes, const char* filter);

// A computed sample truncated to 0..255. Sums of products that are whole in exact
// arithmetic (white through a neutral matrix or kernel) may come out a hair below; the
// tolerance keeps them whole, so white stays 255.
template <typename T>
uint8_t clamp_sample(T value)
{
    const T v = std::floor(value + T(1e-7));
    return v <= 0 ? 0 : v >= 255 ? 255 : uint8_t(v);
}

}  // namespace raster

#pragma once
// Pieces shared by the quantizers: reading the colour of each pixel, the palette image they
// emit, the fixed 3-3-2 palette and the search for the nearest palette entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "filters/filter_base.h"

namespace raster {

using Palette = std::array<std::array<uint8_t, 3>, 256>;
static_assert(sizeof(Palette) == 768, "a palette is 256 packed RGB triplets");

constexpr size_t kColourCells = 32 * 32 * 32;

// The cell of the 32 x 32 x 32 colour histogram that a colour falls in.
inline size_t colour_cell(uint8_t r, uint8_t g, uint8_t b)
{
    return size_t(r >> 3) * 1024 + size_t(g >> 3) * 32 + (b >> 3);
}

// Palette index of every histogram cell, left by the fast median cut for the mapping pass.
struct QuantLookup {
    std::array<uint8_t, kColourCells> index{};
};

// The fixed 3-3-2 palette of the fast quantizer, and the index a colour gets in it.
Palette fast_palette();
inline uint8_t fast_index(uint8_t r, uint8_t g, uint8_t b)
{
    return uint8_t((r & 0xE0) | ((g >> 5) << 2) | (b >> 6));
}

// The first of the first `count` entries with the smallest squared distance to the colour.
uint8_t nearest_entry(const Palette& palette, size_t count, int r, int g, int b);

// Hands every pixel's red, green and blue to a function. RGB comes as planes or interleaved;
// grey, which the monochrome keyword and bilevel expansion make, counts as r = g = b.
class PixelSource {
public:
    // Ends the run with the scan configuration error for any other colour model.
    PixelSource(const RgbImage& in, const char* filter);
    uint32_t width() const { return width_; }

    template <class F>
    void read(const uint8_t* scan, F&& f) const
    {
        for (size_t x = 0; x < width_; ++x) {
            const uint8_t* p = scan + x * step_;
            f(x, p[0], p[green_], p[blue_]);
        }
    }

private:
    uint32_t width_;
    size_t step_ = 1, green_ = 0, blue_ = 0;
};

// Makes the image one of palette indices, one byte a pixel; the image does not own the palette.
void describe_palette(RgbImage& image, Palette& palette);

// A quantizer that emits one palette index per pixel; Map gives the index of a colour and
// the palette it indexes (`colours()`).
template <class Map>
class QuantizeFilter final : public OneScanFilter {
public:
    QuantizeFilter(RgbImages& images, Map map, const char* name)
        : OneScanFilter(images.in->pixels_per_scan), source_(*images.in, name), map_(std::move(map))
    {
        describe_palette(*images.out, map_.colours());
    }

    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        uint8_t* o = out();
        source_.read(scan, [&](size_t x, uint8_t r, uint8_t g, uint8_t b) { o[x] = map_(r, g, b); });
        return emit(emitted);
    }

private:
    PixelSource source_;
    Map map_;
};

}  // namespace raster

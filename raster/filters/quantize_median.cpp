// The median-cut quantizers of the preliminary pass: they count every colour of the image in
// a 32 x 32 x 32 histogram, cut the colour space into up to 256 boxes and leave the palette
// (and, for the fast variant, a cell-to-index lookup) in the options for the mapping pass.
// They emit nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/options.h"
#include "filters/filters.h"
#include "filters/quantize.h"

namespace raster {
namespace {

constexpr size_t kMaxCubes = 256;
constexpr double kCannotSplit = 256, kNoVolume = 257;

// A box of histogram cells: from min up to, not including, max along each axis.
struct Box {
    std::array<int, 3> min{0, 0, 0};
    std::array<int, 3> max{32, 32, 32};
};

struct Cube {
    Box box;
    uint32_t colours = 0;  // occupied cells
    uint64_t pixels = 0;
    std::array<uint64_t, 3> sums{};
};

struct Cut {
    int at;  // first cell of the upper part
    double score;
};

class MedianCut {
public:
    explicit MedianCut(bool fast) : fast_(fast), cells_(kColourCells) { cubes_.reserve(kMaxCubes); }

    void add(uint8_t r, uint8_t g, uint8_t b)
    {
        Cell& cell = cells_[colour_cell(r, g, b)];
        ++cell.count;
        cell.sums[0] += r;
        cell.sums[1] += g;
        cell.sums[2] += b;
    }

    bool fast() const { return fast_; }
    bool Colorcube();
    void FindPalette(Palette& palette) const;
    std::shared_ptr<QuantLookup> MakeLookup(const Palette& palette) const;

private:
    // Counts and colour sums per cell: the sums keep every cube's sums exact through its cuts.
    struct Cell {
        uint64_t count = 0;
        std::array<uint64_t, 3> sums{};
    };

    template <class F>
    static void each_cell(const Box& box, F&& f)
    {
        for (int r = box.min[0]; r < box.max[0]; ++r)
            for (int g = box.min[1]; g < box.max[1]; ++g)
                for (int b = box.min[2]; b < box.max[2]; ++b) f(size_t(r) * 1024 + size_t(g) * 32 + size_t(b));
    }

    Cube findsums(const Box& box) const;
    uint64_t slice(Box box, int axis, int at) const;
    void shrinkcube(Cube& cube) const;
    Cut FindSplit(const Cube& cube, int axis) const;
    bool Split(size_t index, int axis, int at);

    bool fast_;
    std::vector<Cell> cells_;
    std::vector<Cube> cubes_;
};

Cube MedianCut::findsums(const Box& box) const
{
    Cube cube;
    cube.box = box;
    each_cell(box, [&](size_t i) {
        const Cell& cell = cells_[i];
        if (!cell.count) return;
        ++cube.colours;
        cube.pixels += cell.count;
        for (int c = 0; c < 3; ++c) cube.sums[c] += cell.sums[c];
    });
    return cube;
}

uint64_t MedianCut::slice(Box box, int axis, int at) const
{
    box.min[axis] = at;
    box.max[axis] = at + 1;
    uint64_t count = 0;
    each_cell(box, [&](size_t i) { count += cells_[i].count; });
    return count;
}

// Shrinks the box to its first and last occupied slice along each axis; a box with no
// occupied cell is left without volume.
void MedianCut::shrinkcube(Cube& cube) const
{
    std::array<int, 3> low{32, 32, 32}, high{-1, -1, -1};
    each_cell(cube.box, [&](size_t i) {
        if (!cells_[i].count) return;
        const int at[3] = {int(i / 1024), int(i / 32 % 32), int(i % 32)};
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], at[c]);
            high[c] = std::max(high[c], at[c]);
        }
    });
    if (high[0] < 0) {
        cube.box.max = cube.box.min;
        return;
    }
    cube.box.min = low;
    for (int c = 0; c < 3; ++c) cube.box.max[c] = high[c] + 1;
}

// Where to cut the cube along an axis, and how good that cut is (lower is better; 256 and
// above cannot be cut).
Cut MedianCut::FindSplit(const Cube& cube, int axis) const
{
    const int low = cube.box.min[axis], high = cube.box.max[axis], extent = high - low;
    if (fast_) {
        if (extent <= 0) {
            std::fputs("Cube to be split contains no volume, aborting\n", stderr);
            return {low, kNoVolume};
        }
        if (extent == 1) return {low, kCannotSplit};
    } else if (cube.colours == 1 || extent <= 0) {
        return {low, kCannotSplit};
    }
    // The first slice with at least half of the pixels below it.
    const uint64_t half = cube.pixels / 2;
    uint64_t below = 0, last = 0;
    int at = low;
    while (at < high && below < half) {
        last = slice(cube.box, axis, at++);
        below += last;
    }
    if (fast_) {
        at = std::min(at, high - 1);
        const double mean = double(cube.sums[axis]) / double(cube.pixels);
        return {at, std::fabs(mean - 8.0 * at) - 256.0 * extent};
    }
    // With nothing above the slice that reached half, the cut moves below that slice when
    // anything lies there: neither part of a cut may be empty.
    if (below == cube.pixels && below > last) {
        --at;
        below -= last;
    }
    if (below < cube.pixels) {
        const double mean = double(cube.sums[axis]) / double(cube.pixels);
        return {at, std::fabs(mean - 8.0 * at)};
    }
    std::fprintf(stderr, "No elements in this cube of %llu size\n", static_cast<unsigned long long>(cube.pixels));
    std::fprintf(stderr, "mediantotal ==  %llu\n", static_cast<unsigned long long>(below));
    return {low, kCannotSplit};
}

// Moves the part of cube `index` from cell `at` up along the axis into a new cube. The fast
// variant shrinks both parts and refuses a cut that leaves either of them without pixels.
bool MedianCut::Split(size_t index, int axis, int at)
{
    Box upper = cubes_[index].box;
    upper.min[axis] = at;
    Cube fresh = findsums(upper);
    Cube& old = cubes_[index];
    old.box.max[axis] = at;
    old.colours -= fresh.colours;
    old.pixels -= fresh.pixels;
    for (int c = 0; c < 3; ++c) old.sums[c] -= fresh.sums[c];
    if (fast_) {
        if (!fresh.pixels || !old.pixels) return false;
        shrinkcube(old);
        shrinkcube(fresh);
    }
    cubes_.push_back(fresh);
    return true;
}

// Cuts the colour space in sweeps over the cubes until there are 256 or a sweep cuts none.
// Returns false when the fast variant meets a cube it cannot work with.
bool MedianCut::Colorcube()
{
    cubes_.assign(1, findsums(Box{}));
    if (fast_) shrinkcube(cubes_[0]);
    size_t at_sweep_start = 1;
    bool added = true;
    while (cubes_.size() < kMaxCubes && added) {
        at_sweep_start = cubes_.size();
        added = false;
        for (size_t i = 0; i < at_sweep_start && cubes_.size() < kMaxCubes; ++i) {
            Cut best{0, kNoVolume + 1};
            int axis = 0;
            for (int c = 0; c < 3; ++c) {
                const Cut cut = FindSplit(cubes_[i], c);
                if (fast_ && cut.score > kCannotSplit) {
                    std::fputs("Bad cube, aborting.\n", stderr);
                    return false;
                }
                if (cut.score < best.score) {
                    best = cut;
                    axis = c;
                }
            }
            if (best.score >= kCannotSplit) {
                if (!fast_) std::fputs("Not splitting this cube\n", stderr);
                continue;
            }
            if (!Split(i, axis, best.at)) {
                std::fputs("Bad split, aborting\n", stderr);
                return false;
            }
            added = true;
        }
    }
    std::fprintf(stderr, "Found %d distinguishable colors.\n", int(at_sweep_start));
    return true;
}

// The fast variant takes the centre of each box, the slow one each cube's average colour.
void MedianCut::FindPalette(Palette& palette) const
{
    palette = {};
    for (size_t i = 0; i < cubes_.size(); ++i) {
        const Cube& cube = cubes_[i];
        if (!cube.pixels) {
            if (!fast_) std::fputs("No elements in this cube, using black\n", stderr);
            continue;
        }
        for (int c = 0; c < 3; ++c)
            palette[i][c] = uint8_t(fast_ ? (cube.box.min[c] + cube.box.max[c]) * 4 : cube.sums[c] / cube.pixels);
    }
}

// Every cell inside cube i's box maps to i. Cells in no box held no colour of the
// preliminary pass; they map to the palette entry nearest their centre, so that colours the
// mapping pass makes itself (interpolation, fill) still find their own.
std::shared_ptr<QuantLookup> MedianCut::MakeLookup(const Palette& palette) const
{
    auto lookup = std::make_shared<QuantLookup>();
    std::vector<bool> boxed(kColourCells);
    for (size_t i = 0; i < cubes_.size(); ++i)
        each_cell(cubes_[i].box, [&](size_t cell) {
            lookup->index[cell] = uint8_t(i);
            boxed[cell] = true;
        });
    for (size_t cell = 0; cell < kColourCells; ++cell)
        if (!boxed[cell])
            lookup->index[cell] = nearest_entry(palette, cubes_.size(), int(cell / 1024 * 8 + 4),
                                                int(cell / 32 % 32 * 8 + 4), int(cell % 32 * 8 + 4));
    return lookup;
}

// Used when the fast median cut gives up: the fixed 3-3-2 palette, whose index depends only
// on the bits a histogram cell keeps.
std::shared_ptr<QuantLookup> fast_lookup()
{
    auto lookup = std::make_shared<QuantLookup>();
    for (size_t cell = 0; cell < kColourCells; ++cell)
        lookup->index[cell] = fast_index(uint8_t(cell / 1024 * 8), uint8_t(cell / 32 % 32 * 8), uint8_t(cell % 32 * 8));
    return lookup;
}

class MedianCutFilter final : public RgbFilterState {
public:
    MedianCutFilter(RgbImages& images, bool fast, const char* name)
        : cut_(fast), source_(*images.in, name)
    {
        images.options->colour_lut.reset();
        describe_palette(*images.out, images.options->palette);
    }

    int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) override
    {
        source_.read(scan, [&](size_t, uint8_t r, uint8_t g, uint8_t b) { cut_.add(r, g, b); });
        emitted.count = 0;
        if (++scans_ == images.in->scans) finish(*images.options);
        return 0;
    }

    // Scans fewer than announced still make a palette.
    void close(RgbImages& images) override
    {
        if (scans_ && !finished_) finish(*images.options);
    }

private:
    void finish(RgbOptions& options)
    {
        finished_ = true;
        if (!cut_.Colorcube()) {
            rgb_status(kWarning, 32, "%s", "Median cut failed: the fixed 3-3-2 palette is used instead.");
            options.palette = fast_palette();
            options.colour_lut = fast_lookup();
            return;
        }
        cut_.FindPalette(options.palette);
        if (cut_.fast()) options.colour_lut = cut_.MakeLookup(options.palette);
    }

    MedianCut cut_;
    PixelSource source_;
    uint32_t scans_ = 0;
    bool finished_ = false;
};

std::unique_ptr<RgbFilterState> quant_slowmedian_init(RgbImages& images)
{
    return std::make_unique<MedianCutFilter>(images, false, "quant_slowmedian_filter");
}

std::unique_ptr<RgbFilterState> quant_fastmedian_init(RgbImages& images)
{
    return std::make_unique<MedianCutFilter>(images, true, "quant_fastmedian_filter");
}

}  // namespace

const RgbFilter quant_slowmedian_filter = {"quant_slowmedian_filter", quant_slowmedian_init};
const RgbFilter quant_fastmedian_filter = {"quant_fastmedian_filter", quant_fastmedian_init};

}  // namespace raster

// The halftone filters of the viewer build: their tables' telling values, and the ink planes
// they make of grey and RGB scans, checked against values worked out by hand and the rules of
// each method.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <string>
#include <vector>

#include "core/options.h"
#include "filter_harness.h"
#include "filters/halftone/halftone.h"
#include "filters/halftone/tables.h"

namespace {

using namespace raster;
using test::Bytes;

TEST(HalftoneTables, TellingValues)
{
    using Row = std::vector<int>;
    const auto row = [](const Threshold16& t, int r, size_t n) { return Row(t[size_t(r)].begin(), t[size_t(r)].begin() + ptrdiff_t(n)); };
    EXPECT_EQ(row(d_array200_4(), 0, 16), (Row{111, 127, 143, 159, 111, 127, 143, 159, 111, 127, 143, 159, 111, 127, 143, 159}));
    EXPECT_EQ(row(d_array200_4(), 1, 16), (Row{95, 15, 31, 175, 95, 15, 31, 175, 95, 15, 31, 175, 95, 15, 31, 175}));
    EXPECT_EQ(row(d_array200_16(), 0, 8), (Row{70, 219, 139, 107, 75, 211, 132, 100}));
    EXPECT_EQ(row(d_array200_16(), 1, 8), (Row{187, 27, 59, 251, 179, 19, 51, 243}));
    EXPECT_EQ(row(Bayer_K(), 0, 8), (Row{96, 144, 80, 172, 108, 156, 92, 163}));
    std::set<int> distinct;
    for (const auto& r : d_array200_16()) distinct.insert(r.begin(), r.end());
    EXPECT_EQ(distinct.size(), 255u);

    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(dith400_9()[0][size_t(r)], 0);
        EXPECT_EQ(dith400_9()[255][size_t(r)], 0xFFFF);
        static const uint16_t kHalf[4] = {0, 0x6666, 0x2222, 0};
        EXPECT_EQ(dith400_9()[128][size_t(r)], kHalf[r % 4]) << r;
    }
    // A pattern keeps every dot of the level below it, so that a ramp never loses ink.
    for (const PatternTable* table : {&dith400_9(), &dither_fop_200()})
        for (size_t level = 1; level < 256; ++level)
            for (size_t r = 0; r < 16; ++r)
                EXPECT_EQ((*table)[level - 1][r] & ~(*table)[level][r], 0) << level;
    // Screens tested with "at least" never ink white and always ink full ink.
    for (const Stochastic128* s : {&stochastic_c(), &stochastic_m(), &stochastic_y(), &stochastic_k()})
        for (const auto& r : *s) EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](int v) { return v >= 1; }));
    for (const auto& r : matrix()) EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](int v) { return v >= 1; }));
}

// One way of halftoning: a filter with an expand type and a resolution.
struct Method {
    const char* name;
    const RgbFilter* filter;
    int expand_type;
    int resolution;
};

const Method kMethods[] = {
    {"ordered 4", &dither_filter, 4, 200},      {"ordered 4 at 400", &dither_filter, 4, 400},
    {"ordered 5", &dither_filter, 5, 200},      {"ordered 5 at 400", &dither_filter, 5, 400},
    {"ordered 8", &dither_filter, 8, 200},      {"ordered 8 at 400", &dither_filter, 8, 400},
    {"ordered 16", &dither_filter, 16, 200},    {"ordered 16 at 400", &dither_filter, 16, 400},
    {"ordered 9", &dither_filter, 9, 200},      {"ordered 20 at 400", &dither_filter, 20, 400},
    {"pattern 9 at 400", &dither_filter, 9, 400}, {"pattern 20", &dither_filter, 20, 200},
    {"Bayer 50", &dither_filter, 50, 200},      {"fm 128", &dither_filter, 128, 200},
    {"poster", &poster_filter, 16, 200},        {"error diffusion", &fs_filter, 16, 200},
    {"fm", &fm_filter, 16, 200},
};

// The threshold table of a method for grey (black), or none.
const Threshold16* threshold_table(const Method& m)
{
    if (m.filter != &dither_filter) return nullptr;
    const bool r400 = m.resolution == 400;
    switch (m.expand_type) {
    case 4: return r400 ? &d_array400_4() : &d_array200_4();
    case 5: return r400 ? &d_array400_5() : &d_array200_5();
    case 8: return r400 ? &d_array400_8() : &d_array200_8();
    case 16: return r400 ? &d_array400_16() : &d_array200_16();
    case 9: return r400 ? nullptr : &d_array200_5();
    case 20: return r400 ? &d_array_fop_400() : nullptr;
    case 50: return &Bayer_K();
    default: return nullptr;
    }
}

class HalftoneFilters : public testing::Test {
protected:
    HalftoneFilters() { options_ = test::default_options(); }
    test::Captured run(const Method& m, const test::Input& input)
    {
        options_.expand_type = m.expand_type;
        options_.plotter = std::make_unique<PlotterConfig>();
        options_.plotter->words[kResolution] = m.resolution;
        return test::run_pass(options_, input, {m.filter});
    }
    RgbOptions options_;
};

test::Input constant_grey(uint32_t width, uint32_t scans, uint8_t value)
{
    return {test::grey_image(width, scans), std::vector<Bytes>(scans, Bytes(width, value)), {}};
}

test::Input constant_rgb(uint32_t width, uint32_t scans, uint8_t r, uint8_t g, uint8_t b)
{
    Bytes scan(3 * size_t(width));
    std::fill_n(scan.begin(), width, r);
    std::fill_n(scan.begin() + width, width, g);
    std::fill_n(scan.begin() + 2 * width, width, b);
    return {test::rgb_image(width, scans), std::vector<Bytes>(scans, scan), {}};
}

bool bit(const Bytes& scan, size_t plane_bytes, int plane, uint32_t x)
{
    return (scan[size_t(plane) * plane_bytes + x / 8] & (0x80 >> (x % 8))) != 0;
}

TEST_F(HalftoneFilters, WhiteNeverInksAndBlackInksAllButTheTopThreshold)
{
    for (const Method& m : kMethods) {
        SCOPED_TRACE(m.name);
        const test::Captured white = run(m, constant_grey(32, 32, 255));
        for (const Bytes& s : white.scans) EXPECT_EQ(s, Bytes(4, 0));
        const test::Captured black = run(m, constant_grey(32, 32, 0));
        EXPECT_EQ(black.image.colour_model, kBilevel);
        EXPECT_EQ(black.image.pixels_per_scan, 32u);
        for (uint32_t y = 0; y < 32; ++y)
            for (uint32_t x = 0; x < 32; ++x) {
                // Ordered dither and the Bayer screens ink above the threshold: 255 never inks.
                const Threshold16* t = threshold_table(m);
                const bool expected = !t || (*t)[y % 16][x % 16] < 255;
                ASSERT_EQ(bit(black.scans[y], 4, kInkBlack, x), expected) << x << "," << y;
            }
    }
}

TEST_F(HalftoneFilters, ConstantGreysThroughTheTellingRows)
{
    // Ink 128 is above 111 and 127 of row 0 (111 127 143 159) and above 95, 15 and 31 of row 1
    // (95 15 31 175); ink 16 is above 15 alone.
    const Method m = {"ordered 4", &dither_filter, 4, 200};
    EXPECT_EQ(run(m, constant_grey(16, 2, 255 - 128)).scans, (std::vector<Bytes>{{0xCC, 0xCC}, {0xEE, 0xEE}}));
    EXPECT_EQ(run(m, constant_grey(16, 2, 255 - 16)).scans, (std::vector<Bytes>{{0x00, 0x00}, {0x44, 0x44}}));
    // Pattern dithering at 400 dpi: level 128 is the rows 0, 0x6666, 0x2222, 0, bit 0 the first
    // pixel of the sixteen.
    const Method pattern = {"pattern 9 at 400", &dither_filter, 9, 400};
    EXPECT_EQ(run(pattern, constant_grey(16, 4, 255 - 128)).scans,
              (std::vector<Bytes>{{0x00, 0x00}, {0x66, 0x66}, {0x44, 0x44}, {0x00, 0x00}}));
}

TEST_F(HalftoneFilters, TrueBlackTakesNeutralInk)
{
    options_.true_black = 1;
    options_.planes = {1, 1, 1, 1};
    const Method m = {"ordered 16", &dither_filter, 16, 200};
    const test::Captured black = run(m, constant_rgb(16, 16, 0, 0, 0));
    EXPECT_EQ(black.image.colour_model, kCmyk);
    EXPECT_EQ(black.image.scan_layout, kPlanes);
    EXPECT_EQ(black.image.samples_per_pixel, 4);
    EXPECT_EQ(black.image.bytes_per_scan, 8u);
    // Every threshold of d_array200_16 is below 255: all black, no colour.
    for (const Bytes& s : black.scans) EXPECT_EQ(s, (Bytes{0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HalftoneFilters, TrueBlackSharesOfEveryMethod)
{
    // Inks c 200, m 100, y 100: black takes the common 100 and cyan the other 100, whether black
    // goes first (ordered, pattern, poster) or the colours lose what black took (Bayer, fm,
    // error diffusion); magenta and yellow have nothing left.
    options_.true_black = 1;
    options_.planes = {1, 1, 1, 1};
    for (const Method& m : kMethods) {
        if (m.expand_type == 9 && m.resolution == 400) continue;  // its own tone curve
        SCOPED_TRACE(m.name);
        const uint32_t side = 128;
        const test::Captured c = run(m, constant_rgb(side, side, 55, 155, 155));
        size_t count[4] = {};
        for (const Bytes& s : c.scans)
            for (int plane = 0; plane < 4; ++plane)
                for (uint32_t x = 0; x < side; ++x) count[plane] += bit(s, side / 8, plane, x);
        EXPECT_NEAR(double(count[kInkBlack]) / (side * side), 100 / 255.0, 0.07);
        EXPECT_NEAR(double(count[kInkCyan]) / (side * side), 100 / 255.0, 0.07);
        EXPECT_EQ(count[kInkMagenta], 0u);
        EXPECT_EQ(count[kInkYellow], 0u);
    }
}

// A colourful scan: every pixel a different mix.
test::Input colour_field(uint32_t width, uint32_t scans)
{
    test::Input input{test::rgb_image(width, scans), {}, {}};
    for (uint32_t y = 0; y < scans; ++y) {
        Bytes scan(3 * size_t(width));
        for (uint32_t x = 0; x < width; ++x) {
            scan[x] = uint8_t(x * 8 + y);
            scan[width + x] = uint8_t(y * 8 + 3 * x);
            scan[2 * width + x] = uint8_t((x * y) * 5);
        }
        input.scans.push_back(scan);
    }
    return input;
}

TEST_F(HalftoneFilters, PlaneSelectionAndBlackWithoutTrueBlack)
{
    options_.planes = {1, 1, 0, 1};  // magenta not selected
    for (const Method& m : kMethods) {
        SCOPED_TRACE(m.name);
        const test::Captured c = run(m, colour_field(32, 32));
        size_t black = 0, magenta = 0, cyan = 0;
        for (const Bytes& s : c.scans)
            for (uint32_t x = 0; x < 32; ++x) {
                black += bit(s, 4, kInkBlack, x);
                cyan += bit(s, 4, kInkCyan, x);
                magenta += bit(s, 4, kInkMagenta, x);
            }
        EXPECT_EQ(black, 0u);
        EXPECT_GT(cyan, 0u);
        // Error diffusion and frequency-modulated screening do not consult the selection.
        const bool selects = m.filter == &poster_filter || (m.filter == &dither_filter && m.expand_type != 128);
        if (selects) EXPECT_EQ(magenta, 0u);
        else EXPECT_GT(magenta, 0u);
    }
}

TEST_F(HalftoneFilters, ErrorDiffusionOfHalfGreyAlternatesDownAColumn)
{
    const test::Captured c = run({"error diffusion", &fs_filter, 16, 200}, constant_grey(1, 8, 128));
    ASSERT_EQ(c.scans.size(), 8u);
    for (size_t y = 0; y < 8; ++y) EXPECT_EQ(c.scans[y], Bytes{uint8_t(y % 2 ? 0x80 : 0)}) << y;
}

TEST_F(HalftoneFilters, RowsOfMontageOutputAreWholeWords)
{
    const Method m = {"fm", &fm_filter, 16, 200};
    const test::Captured plain = run(m, constant_rgb(100, 1, 0, 0, 0));
    EXPECT_EQ(plain.image.pixels_per_scan, 104u);
    EXPECT_EQ(plain.image.bytes_per_scan, 4 * 13u);
    options_.montage_output = 1;
    const test::Captured montage = run(m, constant_rgb(100, 1, 0, 0, 0));
    EXPECT_EQ(montage.image.pixels_per_scan, 128u);
    EXPECT_EQ(montage.image.bytes_per_scan, 4 * 16u);
    // The pixels after the image's stay without ink.
    for (int plane = kInkCyan; plane <= kInkYellow; ++plane)
        for (uint32_t x = 0; x < 128; ++x) EXPECT_EQ(bit(montage.scans[0], 16, plane, x), x < 100);
}

TEST_F(HalftoneFilters, InkCoverageFollowsTheInkLevel)
{
    for (const Method& m : kMethods) {
        SCOPED_TRACE(m.name);
        // A block holding whole periods of the screen: 128 for the stochastic screens, 72 for the
        // poster's 36, 64 elsewhere.
        const bool fm = m.expand_type == 128 || m.filter == &fm_filter;
        const uint32_t side = fm ? 128 : m.filter == &poster_filter ? 72 : 64;
        double previous = -1;
        for (int ink = 0; ink <= 255; ink += 17) {
            const test::Captured c = run(m, constant_grey(side, side, uint8_t(255 - ink)));
            size_t count = 0;
            for (const Bytes& s : c.scans)
                for (uint8_t b : s) count += size_t(std::popcount(b));
            const double coverage = double(count) / (side * side);
            // Pattern dithering at 400 dpi has its own tone curve (half ink sets 3 pixels of 16):
            // its coverage only grows with the ink.
            if (m.expand_type == 9 && m.resolution == 400) EXPECT_GE(coverage, previous) << ink;
            else EXPECT_NEAR(coverage, ink / 255.0, 0.07) << ink;
            previous = coverage;
        }
    }
}

TEST_F(HalftoneFilters, InputsAndExpandTypesWithoutScreensEndTheRun)
{
    uint8_t palette[3] = {0, 0, 0};
    const test::Input grey = constant_grey(8, 1, 0);
    const test::Input indices = {test::palette_image(8, 1, palette), {Bytes(8, 0)}, {}};
    EXPECT_EXIT(run({"expand 7", &dither_filter, 7, 200}, grey), testing::ExitedWithCode(5),
                "%RASTER-E-CREATEPASS Internal pass configuration error. No dither matrices for expand type 7.\n");
    EXPECT_EXIT(run({"palette", &fs_filter, 16, 200}, indices), testing::ExitedWithCode(5),
                "%RASTER-E-SCANCFG Scan configuration error. fs_filter needs grey or plane-separated RGB scans");
}

}  // namespace

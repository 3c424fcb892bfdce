// The quantizers on small images whose indices and palettes are worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "filter_harness.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

using Rgb = std::array<uint8_t, 3>;

// One scan of RGB planes holding the colours.
Bytes planes_of(const std::vector<Rgb>& colours)
{
    const size_t w = colours.size();
    Bytes scan(3 * w);
    for (size_t x = 0; x < w; ++x)
        for (size_t c = 0; c < 3; ++c) scan[c * w + x] = colours[x][c];
    return scan;
}

Bytes interleaved_of(const std::vector<Rgb>& colours)
{
    Bytes scan;
    for (const Rgb& c : colours) scan.insert(scan.end(), c.begin(), c.end());
    return scan;
}

Rgb entry(const uint8_t* palette, uint8_t index)
{
    return {palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]};
}

// Runs one scan through a filter's init and scan directly, keeping its state (and so the
// palette it owns) while the test looks at the result.
struct Direct {
    Direct(const RgbFilter& filter, const RgbImage& image, Bytes scan_bytes)
        : options(default_options()), in(image), out(image), scan(std::move(scan_bytes))
    {
        images = {&options, &in, &out, nullptr};
        state = filter.init(images);
        uint8_t* const single[1] = {scan.data()};
        RgbEmitted emitted{single, 1};
        EXPECT_EQ(state->scan(images, scan.data(), emitted), 0);
        emitted_count = emitted.count;
        if (emitted.count == 1) indices.assign(emitted.scans[0], emitted.scans[0] + out.bytes_per_scan);
    }
    RgbOptions options;
    RgbImage in, out;
    Bytes scan, indices;
    uint32_t emitted_count = 0;
    RgbImages images;
    std::unique_ptr<RgbFilterState> state;
};

TEST(FixedQuantizers, IndicesAndPaletteEntriesByHand)
{
    struct Case {
        const RgbFilter* filter;
        Rgb colour;
        uint8_t index;
        Rgb palette_entry;
    };
    const Case cases[] = {
        // 3-3-2: (R & 0xE0) | ((G >> 5) << 2) | (B >> 6); entry levels 36k + k / 2 and 85k.
        {&quant_std_filter, {255, 255, 255}, 255, {255, 255, 255}},
        {&quant_std_filter, {200, 100, 50}, 0xC0 | (3 << 2), {219, 109, 0}},
        {&quant_std_filter, {36, 36, 85}, 32 | 4 | 1, {36, 36, 85}},
        {&quant_std_filter, {0, 0, 0}, 0, {0, 0, 0}},
        // Greyscale: (R + G + B) / 3.
        {&quant_grey_filter, {10, 20, 31}, 20, {20, 20, 20}},
        {&quant_grey_filter, {255, 255, 254}, 254, {254, 254, 254}},
        // Mac: 119 grey is ramp level 7 -> 246 + 4; 100 grey is cube (2, 2, 2) = 86.
        {&quant_mac_filter, {119, 119, 119}, 250, {119, 119, 119}},
        {&quant_mac_filter, {100, 100, 100}, 86, {102, 102, 102}},
        // Pure red 187 is ramp level 11 -> 216 + 7; 200 is level 12, on the cube (4, 0, 0).
        {&quant_mac_filter, {187, 0, 0}, 223, {187, 0, 0}},
        {&quant_mac_filter, {200, 0, 0}, 144, {204, 0, 0}},
        {&quant_mac_filter, {0, 34, 0}, 227, {0, 34, 0}},
        {&quant_mac_filter, {0, 0, 238}, 245, {0, 0, 238}},
        {&quant_mac_filter, {17, 17, 17}, 246, {17, 17, 17}},
        {&quant_mac_filter, {10, 200, 90}, 26, {0, 204, 102}},
        {&quant_mac_filter, {0, 0, 0}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Direct run(*c.filter, rgb_image(1, 1), planes_of({c.colour}));
        EXPECT_EQ(run.emitted_count, 1u);
        const std::string what = std::string(c.filter->name) + " " + std::to_string(c.colour[0]) + "," +
                                 std::to_string(c.colour[1]) + "," + std::to_string(c.colour[2]);
        EXPECT_EQ(run.indices, Bytes{c.index}) << what;
        ASSERT_NE(run.out.palette, nullptr) << what;
        EXPECT_EQ(entry(run.out.palette, c.index), c.palette_entry) << what;
        EXPECT_EQ(run.out.colour_model, kPalette) << what;
        EXPECT_EQ(run.out.scan_layout, kInterleaved) << what;
        EXPECT_EQ(run.out.samples_per_pixel, 1) << what;
        EXPECT_EQ(run.out.bytes_per_scan, 1u) << what;
    }
}

// Interleaved RGB and grey (r = g = b) give the indices of the same colours as planes.
TEST(FixedQuantizers, ReadPlanesInterleavedRgbAndGrey)
{
    const std::vector<Rgb> colours = {{119, 119, 119}, {0, 0, 0}, {255, 255, 255}, {100, 100, 100}};
    const Bytes expected = {250, 0, 215, 86};
    EXPECT_EQ(Direct(quant_mac_filter, rgb_image(4, 1), planes_of(colours)).indices, expected);
    RgbImage interleaved = rgb_image(4, 1);
    interleaved.scan_layout = kInterleaved;
    EXPECT_EQ(Direct(quant_mac_filter, interleaved, interleaved_of(colours)).indices, expected);
    EXPECT_EQ(Direct(quant_mac_filter, grey_image(4, 1), Bytes{119, 0, 255, 100}).indices, expected);
}

TEST(FixedQuantizers, RefuseScansThatAreNeitherRgbNorGrey)
{
    static const uint8_t palette[6] = {0, 0, 0, 255, 255, 255};
    EXPECT_EXIT(Direct(quant_std_filter, palette_image(2, 1, palette), Bytes{0, 1}), testing::ExitedWithCode(5),
                "%RASTER-E-SCANCFG Scan configuration error. quant_std_filter needs RGB or grey scans, the image "
                "has colour model 2.\n");
}

// The preliminary pass: the median filter sees every scan, emits none and leaves the palette
// (and the fast variant's lookup) in the options; then quant_filter maps a scan with them.
struct MedianRun {
    std::string messages;
    Captured preliminary;
    Captured mapped;
};

MedianRun median_cut(RgbOptions& options, const RgbFilter& filter, const std::vector<std::vector<Rgb>>& image,
                     const std::vector<Rgb>& to_map)
{
    Input input{rgb_image(uint32_t(image.at(0).size()), uint32_t(image.size())), {}, {}};
    for (const auto& scan : image) input.scans.push_back(planes_of(scan));
    MedianRun run;
    testing::internal::CaptureStderr();
    run.preliminary = run_pass(options, input, {&filter});
    run.messages = testing::internal::GetCapturedStderr();
    run.mapped = run_pass(options, {rgb_image(uint32_t(to_map.size()), 1), {planes_of(to_map)}, {}}, {&quant_filter});
    return run;
}

const Rgb kA = {10, 20, 30}, kB = {200, 100, 50};

TEST(MedianCut, SlowOneColourStaysOneCubeOfItsAverage)
{
    RgbOptions options = default_options();
    const MedianRun run = median_cut(options, quant_slowmedian_filter, {{{90, 60, 30}, {90, 60, 30}}, {{90, 60, 30}, {90, 60, 30}}},
                                     {{90, 60, 30}, {255, 255, 255}});
    EXPECT_EQ(run.messages, "Not splitting this cube\nFound 1 distinguishable colors.\n");
    EXPECT_TRUE(run.preliminary.scans.empty());
    EXPECT_EQ(run.preliminary.image.colour_model, kPalette);
    EXPECT_EQ(options.palette[0], (Rgb{90, 60, 30}));
    EXPECT_EQ(options.palette[1], (Rgb{0, 0, 0}));
    EXPECT_EQ(options.colour_lut, nullptr);
    // White is nearest to the average colour, not to the black of the unused entries.
    EXPECT_EQ(run.mapped.scans.at(0), (Bytes{0, 0}));
    EXPECT_EQ(run.mapped.image.palette, options.palette.front().data());
}

// Three pixels of A in cell (1, 2, 3), one of B in cell (25, 12, 6). Cube 0 shrinks to red 1..25,
// green 2..12, blue 3..6; red is longest, so the cut is at red cell 2 (3 of 4 pixels below),
// leaving two one-cell boxes whose centres are the palette.
TEST(MedianCut, FastTwoColoursGiveTwoBoxCentres)
{
    RgbOptions options = default_options();
    const MedianRun run = median_cut(options, quant_fastmedian_filter, {{kA, kA}, {kB, kA}},
                                     {kA, kB, {250, 250, 250}, {0, 0, 0}, {207, 103, 55}});
    EXPECT_EQ(run.messages, "Found 2 distinguishable colors.\n");
    EXPECT_EQ(options.palette[0], (Rgb{12, 20, 28}));
    EXPECT_EQ(options.palette[1], (Rgb{204, 100, 52}));
    EXPECT_EQ(options.palette[2], (Rgb{0, 0, 0}));
    ASSERT_NE(options.colour_lut, nullptr);
    // Colours the preliminary pass never saw map to the entry nearest their cell's centre.
    EXPECT_EQ(run.mapped.scans.at(0), (Bytes{0, 1, 1, 0, 1}));
}

// Cut along blue (|36 - 32| beats green's |40.75 - 24| and red's |58.75 - 16|); each cube's
// average is exact, not made from the lowest value of each cell.
TEST(MedianCut, SlowTwoColoursGiveTheirExactAverages)
{
    RgbOptions options = default_options();
    const Rgb b = {205, 103, 54};
    const MedianRun run = median_cut(options, quant_slowmedian_filter, {{kA, kA}, {b, kA}}, {kA, b, {250, 250, 250}});
    EXPECT_EQ(run.messages, "Not splitting this cube\nNot splitting this cube\nFound 2 distinguishable colors.\n");
    EXPECT_EQ(options.palette[0], kA);
    EXPECT_EQ(options.palette[1], b);
    EXPECT_EQ(run.mapped.scans.at(0), (Bytes{0, 1, 1}));
}

// (0, 0, 0) once and (8, 0, 0) three times: the red slice that reaches half the pixels is the
// last one, so the cut moves below it instead of leaving an empty cube; green and blue hold
// one slice and cannot be cut.
TEST(MedianCut, SlowCutsNeverLeaveAnEmptyPart)
{
    RgbOptions options = default_options();
    const Rgb dark = {0, 0, 0}, red = {8, 0, 0};
    const MedianRun run = median_cut(options, quant_slowmedian_filter, {{dark, red}, {red, red}}, {dark, red});
    EXPECT_EQ(options.palette[0], dark);
    EXPECT_EQ(options.palette[1], red);
    EXPECT_EQ(run.mapped.scans.at(0), (Bytes{0, 1}));
    EXPECT_NE(run.messages.find("Found 2 distinguishable colors.\n"), std::string::npos) << run.messages;
}

// A palette needs at least one pixel: an image without any is a bad cube, and the mapping
// pass then gets the fixed 3-3-2 palette instead of indices into an empty one.
TEST(MedianCut, FastBadCubeFallsBackToTheFixedPalette)
{
    testing::internal::CaptureStderr();
    Direct run(quant_fastmedian_filter, rgb_image(0, 1), Bytes(1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cube to be split contains no volume, aborting\nBad cube, aborting.\n"
              "%RASTER-W-WARNING Median cut failed: the fixed 3-3-2 palette is used instead.\n");
    EXPECT_EQ(run.emitted_count, 0u);
    RgbOptions& options = run.options;
    EXPECT_EQ(options.palette[204], (Rgb{219, 109, 0}));
    const Captured mapped = run_pass(options, {rgb_image(2, 1), {planes_of({{200, 100, 50}, {255, 255, 255}})}, {}},
                                     {&quant_filter});
    EXPECT_EQ(mapped.scans.at(0), (Bytes{204, 255}));
}

}  // namespace
}  // namespace raster::test

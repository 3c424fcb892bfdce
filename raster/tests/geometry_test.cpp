// Geometry filters: scaling, interpolated scaling, mirror, plane layouts and the shears,
// against hand-worked values and pamflip.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/options.h"
#include "filters/filters.h"
#include "filters/shear.h"
#include "pnm_fixture.h"

namespace raster::test {
namespace {

// The result of driving one filter directly, without a pipeline.
struct Filtered {
    RgbImage out;                        // the output image after init
    std::vector<Bytes> scans;            // copies of what was emitted, in order
    // Lets tests check whether repeated output scans reuse one buffer.
    std::vector<const uint8_t*> where;   // the emitted pointers
};

// Calls the filter's `init` with an output image that starts as a copy of the input. It then calls
// `scan` once per input scan and `close` at the end. The output image is recorded right after
// `init`, so changes the filter makes to it while scanning are not in `r.out`. A scan call that
// returns non-zero is skipped and records nothing.
Filtered run_filter(const RgbFilter& filter, RgbOptions& options, RgbImage in, std::vector<Bytes> scans,
                    const std::vector<uint32_t>& run_counts = {})
{
    RgbImage out = in;
    RgbImages images{&options, &in, &out, nullptr};
    std::unique_ptr<RgbFilterState> state = filter.init(images);
    Filtered r;
    r.out = out;
    for (size_t i = 0; i < scans.size(); ++i) {
        // Sets the input's pixel count before each scan, as run-length input does.
        if (!run_counts.empty()) in.pixels_per_scan = run_counts[i];
        // The emitted list starts as just the input scan with a count of 1; the filter may replace
        // the pointers and the count.
        uint8_t* single[1] = {scans[i].data()};
        RgbEmitted emitted{single, 1};
        if (state->scan(images, scans[i].data(), emitted) != 0) continue;
        for (uint32_t k = 0; k < emitted.count; ++k) {
            // Copies `out.bytes_per_scan` bytes from each emitted pointer, so every emitted buffer
            // must be at least that long.
            r.scans.emplace_back(emitted.scans[k], emitted.scans[k] + out.bytes_per_scan);
            r.where.push_back(emitted.scans[k]);
        }
    }
    state->close(images);
    return r;
}

RgbImage grey(uint32_t width, uint32_t scans)
{
    RgbImage image;
    image.pixels_per_scan = width;
    image.scans = scans;
    image.samples_per_pixel = 1;
    image.colour_model = kGrey;
    image.scan_layout = kOneSample;
    // One byte per pixel.
    image.bytes_per_scan = width;
    return image;
}

// Plane layout with `width * samples` bytes; for example, `rgb(2, 1, 4)` gives 8 bytes in four
// planes.
RgbImage rgb(uint32_t width, uint32_t scans, int16_t samples = 3)
{
    RgbImage image = grey(width, scans);
    image.samples_per_pixel = samples;
    image.colour_model = kRgb;
    image.scan_layout = kPlanes;
    image.bytes_per_scan = width * uint32_t(samples);
    return image;
}

// Scans of one pixel whose value is the scan's index.
std::vector<Bytes> numbered(uint32_t n)
{
    std::vector<Bytes> scans;
    for (uint32_t i = 0; i < n; ++i) scans.push_back({uint8_t(i)});
    return scans;
}

// `x` scales the number of scans and `y` the pixels along a scan, as the tests below use them.
RgbOptions options_with(double x, double y)
{
    RgbOptions o;
    rgb_default_options(&o);
    o.x_scale = x;
    o.y_scale = y;
    return o;
}

// Both the full scale filter and the vertical-only one must pick the same input scans.
TEST(Scale, ScansRepeatedOrDropped)
{
    struct Case {
        double x;
        uint32_t scans;
        Bytes emitted;  // input scan of each output scan
    };
    // For example, five scans at 0.5 give two output scans, inputs 1 and 3: the second of each
    // pair. At 0.4 they are inputs 2 and 4.
    const Case cases[] = {{0.5, 5, {1, 3}}, {1.5, 2, {0, 1, 1}}, {2.0, 3, {0, 0, 1, 1, 2, 2}}, {0.4, 5, {2, 4}},
                          {1.0, 3, {0, 1, 2}}};
    for (const Case& c : cases) {
        for (const RgbFilter* f : {&scale_filter, &v_scale_filter}) {
            RgbOptions o = options_with(c.x, 1.0);
            const Filtered r = run_filter(*f, o, grey(1, c.scans), numbered(c.scans));
            EXPECT_EQ(r.out.scans, c.emitted.size()) << f->name << " x " << c.x;
            Bytes got;
            for (const Bytes& s : r.scans) got.push_back(s[0]);
            EXPECT_EQ(got, c.emitted) << f->name << " x " << c.x;
        }
    }
}

TEST(Scale, PixelsReplicatedOrDropped)
{
    struct Case {
        double y;
        Bytes in, out;
    };
    // At 1.5, four pixels become six, so the first and third pixels are doubled: 10 10 11 12 12
    // 13.
    const Case cases[] = {{0.5, {10, 11, 12, 13, 14}, {10, 12}},
                          {2.0, {10, 11, 12}, {10, 10, 11, 11, 12, 12}},
                          {1.5, {10, 11, 12, 13}, {10, 10, 11, 12, 12, 13}}};
    for (const Case& c : cases) {
        RgbOptions o = options_with(1.0, c.y);
        const Filtered r = run_filter(scale_filter, o, grey(uint32_t(c.in.size()), 1), {c.in});
        EXPECT_EQ(r.out.pixels_per_scan, c.out.size());
        EXPECT_EQ(r.out.bytes_per_scan, c.out.size());
        ASSERT_EQ(r.scans.size(), 1u);
        EXPECT_EQ(r.scans[0], c.out) << "y " << c.y;
    }
}

TEST(Scale, EveryPlaneScaledAndRepeatsShareOneBuffer)
{
    RgbOptions o = options_with(2.0, 2.0);
    // Two pixels with four samples, 8 bytes in four planes. Doubling both ways gives 16 bytes and
    // two output scans.
    const Filtered r = run_filter(scale_filter, o, rgb(2, 1, 4), {{1, 2, 3, 4, 5, 6, 7, 8}});
    EXPECT_EQ(r.out.bytes_per_scan, 16u);
    ASSERT_EQ(r.scans.size(), 2u);
    EXPECT_EQ(r.scans[0], (Bytes{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    // Equal pointers mean the repeated scan is the same buffer emitted twice, not a second copy.
    EXPECT_EQ(r.where[0], r.where[1]);
}

TEST(VScale, EmitsTheScanItselfAndCarriesTheRunCount)
{
    RgbOptions o = options_with(2.0, 1.0);
    RgbImage image = pnm_image(read_pnm("bilevel.pbm"), kBilevel);
    image.scans = 2;
    // The run lists hold 2 and 3 runs, matching the pixel counts `i + 2` set for each scan below.
    std::vector<Bytes> scans = {runs_to_bytes({1, 44}), runs_to_bytes({0, 3, 42})};
    // Padded to the image's scan length.
    scans[0].resize(image.bytes_per_scan);
    scans[1].resize(image.bytes_per_scan);
    RgbImage out = image;
    // Built by hand rather than through `run_filter`, so the emitted pointers and the output image
    // can be checked after each scan.
    RgbImages images{&o, &image, &out, nullptr};
    auto state = v_scale_filter.init(images);
    EXPECT_EQ(out.scans, 4u);
    for (uint32_t i = 0; i < 2; ++i) {
        image.pixels_per_scan = i + 2;
        uint8_t* single[1] = {scans[i].data()};
        RgbEmitted emitted{single, 1};
        ASSERT_EQ(state->scan(images, scans[i].data(), emitted), 0);
        ASSERT_EQ(emitted.count, 2u);
        EXPECT_EQ(emitted.scans[0], scans[i].data());
        EXPECT_EQ(emitted.scans[1], scans[i].data());
        // The output's pixel count follows the input's for each scan, so run counts pass through
        // unchanged.
        EXPECT_EQ(out.pixels_per_scan, i + 2);
    }
}

// Two scans of three pixels to four scans of five: the positions are x = 0, 0.5, 1, 1.5, 2
// along a scan and t = 0, 1/3, 2/3, 1 over the scans, each value truncated.
TEST(InterScale, HandWorkedTwoByThreeToFourByFive)
{
    RgbOptions o = options_with(1.0, 1.0);
    // The output sizes are the input sizes times the factors: 2 × 2 = 4 scans and 3 × 5/3 = 5
    // pixels.
    o.inter_x_scale = 2.0;
    o.inter_y_scale = 5.0 / 3.0;
    const Filtered r = run_filter(inter_scale_filter, o, grey(3, 2), {{0, 21, 50}, {100, 115, 172}});
    EXPECT_EQ(r.out.scans, 4u);
    EXPECT_EQ(r.out.pixels_per_scan, 5u);
    const std::vector<Bytes> expected = {
        {0, 10, 21, 35, 50}, {33, 42, 52, 71, 90}, {66, 75, 83, 107, 131}, {100, 107, 115, 143, 172}};
    EXPECT_EQ(r.scans, expected);
}

// One input scan may yield more output scans than ceil(factor) + 1: 2 scans to 7 gives 1 and 6.
TEST(InterScale, LargeStepHasABufferPerScan)
{
    RgbOptions o = options_with(1.0, 1.0);
    o.inter_x_scale = 3.5;
    o.inter_y_scale = 1.0;
    const Filtered r = run_filter(inter_scale_filter, o, grey(1, 2), {{0}, {70}});
    // The values are 70 × k / 6 truncated: 11.7 gives 11, 23.3 gives 23, 46.7 gives 46 and 58.3
    // gives 58.
    const std::vector<Bytes> expected = {{0}, {11}, {23}, {35}, {46}, {58}, {70}};
    EXPECT_EQ(r.scans, expected);
}

TEST(InterScale, OneScanOrOnePixel)
{
    RgbOptions o = options_with(1.0, 1.0);
    o.inter_x_scale = 3.0;
    o.inter_y_scale = 2.0;
    // The single scan is repeated 3 times; 40 + 40 / 3 = 53.3 gives 53, and 66.7 gives 66.
    const Filtered one_scan = run_filter(inter_scale_filter, o, grey(2, 1), {{40, 80}});
    // Four pixels from two: x = 0, 1/3, 2/3, 1.
    EXPECT_EQ(one_scan.scans, (std::vector<Bytes>{{40, 53, 66, 80}, {40, 53, 66, 80}, {40, 53, 66, 80}}));
    // One pixel doubles to 2 and two scans triple to 6. Each step adds (60 − 30) / 5 = 6.
    const Filtered one_pixel = run_filter(inter_scale_filter, o, grey(1, 2), {{30}, {60}});
    EXPECT_EQ(one_pixel.out.pixels_per_scan, 2u);
    EXPECT_EQ(one_pixel.scans, (std::vector<Bytes>{{30, 30}, {36, 36}, {42, 42}, {48, 48}, {54, 54}, {60, 60}}));
}

TEST(Mirror, EveryPlaneReversedLikePamflip)
{
    struct Case {
        const char* image;
        int32_t model;
        const char* expected;
    };
    for (const Case& c : {Case{"grey.pgm", kGrey, "grey-m.pgm"}, Case{"rgb.ppm", kRgb, "rgb-m.ppm"},
                          Case{"rgba.pam", kRgb, "rgba-m.pam"}}) {
        RgbOptions o = options_with(1.0, 1.0);
        const Pnm pnm = read_pnm(c.image);
        const Filtered r = run_filter(mirror_filter, o, pnm_image(pnm, c.model), plane_scans(pnm));
        EXPECT_TRUE(r.scans == plane_scans(read_pnm(c.expected))) << c.image;
    }
}

TEST(Planes, SeparateThenCombineGivesTheScanBack)
{
    RgbOptions o = options_with(1.0, 1.0);
    RgbImage image = rgb(3, 1);
    image.scan_layout = kInterleaved;
    // Three pixels, each three samples in a row, so pixel 0 is 1 2 3. Separating gathers the
    // planes 1 4 7, 2 5 8 and 3 6 9.
    const Bytes interleaved = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Filtered separated = run_filter(separate_filter, o, image, {interleaved});
    EXPECT_EQ(separated.out.scan_layout, kPlanes);
    ASSERT_EQ(separated.scans.size(), 1u);
    EXPECT_EQ(separated.scans[0], (Bytes{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    const Filtered combined = run_filter(combine_filter, o, separated.out, separated.scans);
    EXPECT_EQ(combined.out.scan_layout, kInterleaved);
    EXPECT_EQ(combined.scans, std::vector<Bytes>{interleaved});
    // Scans already in the wanted layout pass through.
    const Filtered passed = run_filter(separate_filter, o, separated.out, separated.scans);
    EXPECT_EQ(passed.scans, separated.scans);
}

TEST(Shear, LineBlendsWithTheLeftNeighbourAndFills)
{
    struct Case {
        int64_t offset;
        double f;
        Bytes expected;
    };
    // With offset 2 and f 0.25, out[2] = 0.75 × 100 + 0.25 × 255 = 138.75, rounded to 139. The
    // pixel past the source, out[5] = 0.75 × 255 + 0.25 × 200, gives 241. Pixels left of the
    // offset are fill.
    const Bytes source = {100, 0, 200};
    const Case cases[] = {{2, 0.25, {255, 255, 139, 25, 150, 241}},
                          {-1, 0.25, {64, 150, 241, 255, 255, 255}},
                          {0, 0.0, {100, 0, 200, 255, 255, 255}},
                          {7, 0.25, {255, 255, 255, 255, 255, 255}}};
    for (const Case& c : cases) {
        // Starting at 9 shows any byte the call leaves unwritten.
        Bytes out(6, 9);
        shear_line(source.data(), 1, 3, out.data(), 1, 6, c.offset, c.f, 255);
        EXPECT_EQ(out, c.expected) << "offset " << c.offset;
    }
    // Two white pixels blended half and half stay white.
    const Bytes white = {255, 255};
    // Two 255 values blended nearly half and half must round back to exactly 255.
    Bytes out(3);
    shear_line(white.data(), 1, 2, out.data(), 1, 3, 0, 0.4999999, 255);
    EXPECT_EQ(out, (Bytes{255, 255, 255}));
}

TEST(Shear, ZeroDegreesCopiesEachScan)
{
    RgbOptions o = options_with(1.0, 1.0);
    const Pnm pnm = read_pnm("rgb.ppm");
    // `init` leaves its shear geometry in `o.shear`, which later shear passes read. At zero
    // degrees that geometry is the input size with no trims.
    const Filtered r = run_filter(xshear_filter, o, pnm_image(pnm, kRgb), plane_scans(pnm));
    ASSERT_TRUE(o.shear);
    EXPECT_EQ(o.shear->w1, int(pnm.width));
    EXPECT_EQ(o.shear->h2, int(pnm.height));
    EXPECT_EQ(o.shear->trim_b, 0);
    EXPECT_EQ(o.shear->trim_d, 0);
    EXPECT_TRUE(r.scans == plane_scans(pnm));
}

// The shear geometry of a 40 x 20 image at 20 degrees, worked by hand with t = tan 10 = 0.17633
// and s = sin 20 = 0.34202: A = 4, W1 = 44, B = 1, C = 16, H2 = 34, D = 2, W3 = 46. The
// translucency plane fills opaque.
TEST(Shear, GeometryAndFillOfEveryPlane)
{
    RgbOptions o = options_with(1.0, 1.0);
    o.residual_angle = 20;
    // 40 pixels × 4 samples = 160 bytes per scan.
    std::vector<Bytes> scans(20, Bytes(160, 0));
    const Filtered r = run_filter(xshear_filter, o, rgb(40, 20, 4), scans);
    const ShearState& s = *o.shear;
    // The state is set up for the next shear pass.
    EXPECT_EQ(s.pass, 2);
    EXPECT_EQ(s.w1, 44);
    EXPECT_EQ(s.trim_b, 1);
    EXPECT_EQ(s.h2, 34);
    EXPECT_EQ(s.trim_d, 2);
    // W3 = 44 + ceil(34 t) − 2 × 2 = 44 + 6 − 4 = 46.
    EXPECT_EQ(s.w3, 46);
    EXPECT_EQ(r.out.pixels_per_scan, 44u);
    // 44 pixels × 4 planes.
    EXPECT_EQ(r.out.bytes_per_scan, 176u);
    // Scan 0 moves right by 0: its padding is at the right end of each plane.
    ASSERT_EQ(r.scans.size(), 20u);
    for (size_t p = 0; p < 4; ++p) {
        // The fourth plane fills with 0 and the three colour planes with 255; the first pixel
        // keeps the input's 0.
        EXPECT_EQ(r.scans[0][p * 44 + 43], p < 3 ? 255 : 0) << "plane " << p;
        EXPECT_EQ(r.scans[0][p * 44], 0) << "plane " << p;
    }
}

TEST(YShear, ColumnsMoveByTheirShare)
{
    RgbOptions o = options_with(1.0, 1.0);
    // `pass_total` and `output_format` appear in the progress messages checked below.
    o.pass_total = 3;
    o.output_format = "rtl";
    // A shear state set up by hand takes the place of a run of the first pass: sine 0.5, two input
    // scans become three.
    auto s = std::make_shared<ShearState>();
    s->pass = 2;
    s->sine = 0.5;
    s->h2 = 3;
    o.shear = s;
    // Captures stderr so the pass messages can be compared.
    testing::internal::CaptureStderr();
    const Filtered r = run_filter(yshear_filter, o, grey(3, 2), {{10, 100, 20}, {11, 50, 21}});
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.out.scans, 3u);
    // Column 0 stays, column 1 moves half a pixel, column 2 one pixel.
    const std::vector<Bytes> expected = {{10, 178, 255}, {11, 75, 20}, {255, 153, 21}};
    EXPECT_EQ(r.scans, expected);
    EXPECT_EQ(messages, "\n%RASTER-I-EXEC Pass 2 of 3 : Perform second shear pass.\n"
                        "%RASTER-I-EXEC Pass 3 of 3 : Perform third shear pass and output rtl.\n");
}

}  // namespace
}  // namespace raster::test

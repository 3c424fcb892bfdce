// Bilevel filters: run-length encoding and decoding with scale and mirror, and the
// expansions of packed bits to grey and RGB.
#include <gtest/gtest.h>

#include "filter_harness.h"
#include "filters/bilevel.h"
#include "filters/filters.h"

namespace raster::test {
namespace {

TEST(RleEncode, CountsRunsWhiteFirst)
{
    struct Case {
        Bytes packed;
        uint32_t width;
        int bit_order;
        std::vector<uint32_t> runs;
    };
    const Case cases[] = {
        {{0xc0}, 3, 1, {0, 2, 1}},        // 1 1 0: no white before the first black
        {{0x38}, 5, 1, {2, 3}},           // 0 0 1 1 1
        {{0x00}, 5, 1, {5}},              // all white: one run
        {{0x03}, 3, 0, {0, 2, 1}},        // 1 1 0 least significant bit first
        {{0x81, 0x80}, 9, 1, {0, 1, 6, 2}},  // runs cross the byte boundary
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> runs(c.width + 1, 99);
        uint32_t count = 0;
        rle_encode_scan(c.packed.data(), c.width, c.bit_order, runs.data(), &count);
        runs.resize(count);
        EXPECT_EQ(runs, c.runs) << c.width << " pixels, first byte " << int(c.packed[0]);
    }
}

// Rows whose runs start and end on every bit of a byte and of a 64-bit word, in both bit
// orders, with the pad bits after the row set: the encoder finds the runs a pixel-by-pixel
// count finds, and the decoder gives the pixels back, mirrored too.
TEST(RleCoding, WordScansAgreeWithAPixelCount)
{
    const auto pattern = [](uint32_t width, int kind) {
        std::vector<bool> pixels(width);
        uint32_t x = 0;
        for (uint32_t k = 0; x < width; ++k) {
            // kind 0: all white, 1: all black, 2: alternating, 3: runs of 1 to 130 from white,
            // 4: the same from black.
            const uint32_t length = kind < 2 ? width : kind == 2 ? 1 : 1 + (k * 37 + k * k) % 130;
            for (uint32_t i = 0; i < length && x < width; ++i, ++x) pixels[x] = kind == 1 || (kind != 0 && (k + uint32_t(kind == 4)) % 2);
        }
        return pixels;
    };
    for (uint32_t width : {1u, 7u, 8u, 9u, 63u, 64u, 65u, 127u, 129u, 200u, 1001u}) {
        for (int kind = 0; kind < 5; ++kind) {
            const std::vector<bool> pixels = pattern(width, kind);
            std::vector<uint32_t> want{0};
            for (uint32_t x = 0; x < width; ++x) {
                if (pixels[x] != (want.size() % 2 == 0)) want.push_back(0);
                ++want.back();
            }
            Bytes msb((width + 7) / 8, 0), lsb((width + 7) / 8, 0);
            for (uint32_t x = 0; x < width + 7 - (width + 7) % 8; ++x) {
                if (x < width && !pixels[x]) continue;  // pad bits are set: they are not pixels
                msb[x / 8] |= uint8_t(0x80 >> (x % 8));
                lsb[x / 8] |= uint8_t(1 << (x % 8));
            }
            for (const int bit_order : {1, 0}) {
                std::vector<uint32_t> runs(width + 1, 99);
                uint32_t count = 0;
                rle_encode_scan((bit_order ? msb : lsb).data(), width, bit_order, runs.data(), &count);
                runs.resize(count);
                EXPECT_EQ(runs, want) << width << " pixels, kind " << kind << ", bit order " << bit_order;
            }
            for (const bool mirror : {false, true}) {
                Bytes decoded(msb.size(), 0);
                rle_decode_scan(runs32(want).data(), uint32_t(want.size()), 32, 1.0, mirror, decoded.data(), width);
                for (uint32_t x = 0; x < width; ++x)
                    ASSERT_EQ(((decoded[x / 8] >> (7 - x % 8)) & 1) != 0, pixels[mirror ? width - 1 - x : x])
                        << width << " pixels, kind " << kind << ", pixel " << x << (mirror ? " mirrored" : "");
            }
        }
    }
}

TEST(RleDecode, ScalesMirrorsAndCarriesFractions)
{
    struct Case {
        std::vector<uint32_t> runs;
        double scale;
        bool mirror;
        uint32_t width;
        Bytes packed;
    };
    const Case cases[] = {
        {{3, 2}, 1.0, false, 5, {0x18}},     // 0 0 0 1 1
        {{3, 2}, 1.0, true, 5, {0xc0}},      // even count mirrored: black first
        {{1, 2, 2}, 1.0, true, 5, {0x30}},   // odd count mirrored: white 2, black 2, white 1
        {{0, 5}, 1.0, false, 5, {0xf8}},     // leading white run of 0
        {{3, 2}, 1.5, false, 7, {0x0e}},     // 4.5 -> 4 white (0.5 carried), 3 black
        {{3, 2}, 0.5, false, 2, {0x40}},     // 1.5 -> 1 white, 1 -> 1 black
        // 1.5 each: white 1, black 1, white 1 and black 1 (a carry of 1.0 is not above 1),
        // then white 2 and black 2; the ninth pixel is left white.
        {{1, 1, 1, 1, 1, 1}, 1.5, false, 9, {0x53, 0x00}},
        {{3, 9}, 1.0, false, 5, {0x18}},     // runs longer than the row stop at its end
        {{2}, 1.0, false, 12, {0x00, 0x00}}, // the rest of the row is white
    };
    for (const Case& c : cases) {
        Bytes packed(c.packed.size(), 0xa5);
        rle_decode_scan(runs32(c.runs).data(), uint32_t(c.runs.size()), 32, c.scale, c.mirror, packed.data(), c.width);
        // Only the row's pixels count; pad bits of the last byte are not part of it.
        if (c.width % 8) packed.back() &= uint8_t(0xff << (8 - c.width % 8));
        EXPECT_EQ(packed, c.packed) << c.runs.size() << " runs, scale " << c.scale << (c.mirror ? " mirrored" : "");
    }
}

TEST(RleDecode, ReadsEightAndSixteenBitRuns)
{
    const uint8_t runs8[] = {3, 2};
    uint8_t packed = 0;
    rle_decode_scan(runs8, 2, 8, 1.0, false, &packed, 5);
    EXPECT_EQ(packed & 0xf8, 0x18);
    const uint16_t runs16[] = {1, 4};
    rle_decode_scan(reinterpret_cast<const uint8_t*>(runs16), 2, 16, 1.0, false, &packed, 5);
    EXPECT_EQ(packed & 0xf8, 0x78);
}

TEST(SetBitsState, SetsBitsAcrossBytesAndReturnsTheFirstByte)
{
    Bytes row(3, 0);
    EXPECT_EQ(set_bits_state(5, 12, 1, row.data()), 0u);
    EXPECT_EQ(row, (Bytes{0x07, 0xff, 0x80}));
    EXPECT_EQ(set_bits_state(9, 3, 0, row.data()), 1u);
    EXPECT_EQ(row, (Bytes{0x07, 0x8f, 0x80}));
    EXPECT_EQ(set_bits_state(20, 0, 1, row.data()), 2u);
    EXPECT_EQ(row, (Bytes{0x07, 0x8f, 0x80}));
}

TEST(MonoEncodeDecode, PassAppliesYFactorAndMirror)
{
    RgbOptions options = default_options();
    options.y_scale = 2.0;
    options.mirror = 1;
    // 1 0 0 -> runs (0, 1, 2); mirrored and doubled: white 4, black 2, white 0.
    // 0 1 1 -> runs (1, 2);    mirrored and doubled: black 4, white 2.
    const Captured out = run_pass(options, {packed_image(3, 2), {{0x80}, {0x60}}, {}},
                                  {&mono_encode_filter, &mono_decode_filter});
    EXPECT_EQ(out.scans, (std::vector<Bytes>{{0x0c}, {0xf0}}));
    EXPECT_EQ(out.image.pixels_per_scan, 6u);
    EXPECT_EQ(out.image.bytes_per_scan, 1u);
    EXPECT_EQ(out.image.bits_per_sample, 1);
    EXPECT_EQ(out.image.scan_layout, kOneSample);
}

TEST(MonoEncode, CarriesRunCountsOfEncodedAndAlreadyCodedScans)
{
    RgbOptions options = default_options();
    const Captured encoded = run_pass(options, {packed_image(5, 2), {{0x38}, {0xa8}}, {}}, {&mono_encode_filter});
    EXPECT_EQ(encoded.image.scan_layout, kRunLength);
    EXPECT_EQ(encoded.image.bits_per_sample, 32);
    EXPECT_EQ(encoded.image.bytes_per_scan, 24u);
    EXPECT_EQ(encoded.pixels, (std::vector<uint32_t>{2, 6}));  // 0 0 1 1 1; 1 0 1 0 1
    EXPECT_EQ(Bytes(encoded.scans[1].begin(), encoded.scans[1].begin() + 24), runs32({0, 1, 1, 1, 1, 1}));

    const Captured passed = run_pass(options, {runs_image(5, 2), {runs32({2, 3}), runs32({5})}, {2, 1}},
                                     {&mono_encode_filter});
    EXPECT_EQ(passed.pixels, (std::vector<uint32_t>{2, 1}));
    EXPECT_EQ(Bytes(passed.scans[0].begin(), passed.scans[0].begin() + 8), runs32({2, 3}));
}

// A scan of fewer runs than the one before leaves no counters of the earlier scan behind.
TEST(MonoEncode, ScanBufferHoldsOnlyItsOwnRuns)
{
    RgbOptions options = default_options();
    const Captured out = run_pass(options, {packed_image(5, 2), {{0xa8}, {0x00}}, {}}, {&mono_encode_filter});
    EXPECT_EQ(out.pixels, (std::vector<uint32_t>{6, 1}));
    EXPECT_EQ(out.scans.at(0), runs32({0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(out.scans.at(1), runs32({5, 0, 0, 0, 0, 0}));
}

// Before an expansion the runs decode at their own size and unmirrored, and a row read least
// significant bit first comes out in the decoder's order.
TEST(MonoDecode, ExpansionIgnoresScaleAndMirrorAndKeepsBitOrderTrue)
{
    RgbOptions options = default_options();
    options.y_scale = 3.0;
    options.mirror = 1;
    options.bilevel_expansion = 1;
    const Captured out = run_pass(options, {packed_image(3, 1, 0), {{0x03}}, {}},
                                  {&mono_encode_filter, &mono_decode_filter, &monotogrey_filter});
    EXPECT_EQ(out.scans.at(0), (Bytes{0, 0, 255}));
}

TEST(MonoExpansion, GreyAndRgbFromPackedBits)
{
    RgbOptions options = default_options();
    const Captured grey = run_pass(options, {packed_image(3, 1, 0), {{0x01}}, {}}, {&monotogrey_filter});
    EXPECT_EQ(grey.scans.at(0), (Bytes{0, 255, 255}));
    EXPECT_EQ(grey.image.colour_model, kGrey);
    EXPECT_EQ(grey.image.bytes_per_scan, 3u);

    options.foreground = {10, 20, 30};
    options.background = {200, 210, 220};
    const Captured rgb = run_pass(options, {packed_image(2, 1), {{0x80}}, {}}, {&monotorgb_filter});
    EXPECT_EQ(rgb.scans.at(0), (Bytes{10, 200, 20, 210, 30, 220}));
    EXPECT_EQ(rgb.image.colour_model, kRgb);
    EXPECT_EQ(rgb.image.scan_layout, kPlanes);
    EXPECT_EQ(rgb.image.samples_per_pixel, 3);
}

}  // namespace
}  // namespace raster::test

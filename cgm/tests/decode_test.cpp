// Decoders of parameter bytes: integers, reals, strings, VDC values, colours and angles.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"
#include "cgm_builder.h"

namespace {

using cgm::Voice;
using cgm_test::Bytes;
using cgm_test::Cat;

TEST(Ygtint, EveryPrecisionSignedAndUnsigned)
{
    struct Row {
        int bits, isSigned;
        Bytes bytes;
        std::vector<int> values;
        std::size_t consumed;
    };
    // Values are read most significant bit first, and a part-used byte counts as consumed. 0xb4 is
    // 10110100, so six 1-bit values use 1 byte, and five 2-bit values read 11 01 10 00 01 over 2
    // bytes. At 4 bits the signed flag is ignored, so 0xf0 gives 15. At 32 bits, unsigned
    // 0xffffffff lands in an int as -1.
    const Row rows[] = {
        {1, 0, {0xb4}, {1, 0, 1, 1, 0, 1}, 1},
        {2, 0, {0xd8, 0x40}, {3, 1, 2, 0, 1}, 2},
        {4, 0, {0xa5, 0xf0}, {10, 5, 15}, 2},
        {4, 1, {0xf0}, {15, 0}, 1},  // signed is asked only from 8 bits on
        {8, 0, {0xff, 0x7f}, {255, 127}, 2},
        {8, 1, {0xff, 0x80}, {-1, -128}, 2},
        {16, 0, {0x80, 0x00}, {32768}, 2},
        {16, 1, {0x80, 0x00, 0x7f, 0xff}, {-32768, 32767}, 4},
        {24, 0, {0xff, 0xff, 0xfe}, {16777214}, 3},
        {24, 1, {0xff, 0xff, 0xfe, 0x80, 0x00, 0x00}, {-2, -8388608}, 6},
        {32, 0, {0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, {2147483647, -1}, 8},
        {32, 1, {0x80, 0x00, 0x00, 0x00}, {std::numeric_limits<int>::min()}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bits << " bits, signed " << row.isSigned);
        // Prefilling with 99 shows any output the decoder fails to write.
        std::vector<int> out(row.values.size(), 99);
        int count = static_cast<int>(out.size());
        EXPECT_EQ(cgm::ygtint(row.bytes.data(), row.bytes.size(), &count, out.data(), row.bits, row.isSigned),
                  row.consumed);
        EXPECT_EQ(count, static_cast<int>(row.values.size()));
        EXPECT_EQ(out, row.values);
    }
}

// A count past the element's end is cut there: the rest is 0 and the warning says how many.
TEST(Ygtint, CountPastTheEndIsCut)
{
    // Five bytes hold two whole 16-bit values, and the odd fifth byte is not consumed. So 4 is
    // returned, count drops to 2 and the third output is zeroed.
    const Bytes bytes = {0x00, 0x05, 0x00, 0x06, 0x00};
    int out[3] = {9, 9, 9}, count = 3;
    testing::internal::CaptureStdout();
    EXPECT_EQ(cgm::ygtint(bytes.data(), bytes.size(), &count, out, 16, 1), 4u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-LENGTH, Parameters end after 2 of 3 values.\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{5, 6, 0}));

    // Packed values count bits: 10 of them at 1 bit in one byte give 8.
    int bits[10];
    count = 10;
    testing::internal::CaptureStdout();
    // The single byte 0x05 is 00000101, which sets bits 5 and 7; outputs past the 8 values read,
    // such as the tenth, are zeroed.
    EXPECT_EQ(cgm::ygtint(bytes.data() + 1, 1, &count, bits, 1, 0), 1u);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(count, 8);
    EXPECT_EQ(bits[5], 1);
    EXPECT_EQ(bits[7], 1);
    EXPECT_EQ(bits[9], 0);
}

TEST(Ygtint, PrecisionOutsideTheListZeroesTheOutputs)
{
    const Bytes bytes = {0x12, 0x34, 0x56};
    int out[2] = {7, 7}, count = 2;
    testing::internal::CaptureStdout();
    // 12 is not a supported width, so nothing is consumed, count becomes 0 and every output is
    // zeroed.
    EXPECT_EQ(cgm::ygtint(bytes.data(), bytes.size(), &count, out, 12, 0), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-YGTINT, Invalid Integer Precision: 12\n\n");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST(Ygtr, SinglePrecisionAndFixedPoint)
{
    struct Row {
        int index;
        Bytes bytes;
        float value;
    };
    // Index 1 is 32-bit IEEE and index 3 is 32-bit fixed point, a whole part then a 16-bit
    // fraction, so (-2, 32768) is -2 + 0.5. The infinity patterns decode to plus or minus
    // 2147483647 rather than failing.
    const Row rows[] = {
        {1, cgm_test::Bits32(0x3fc00000), 1.5f},
        {1, cgm_test::Bits32(0xc1200000), -10.0f},
        {1, cgm_test::Bits32(0x00000001), std::ldexp(1.0f, -149)},  // the smallest denormal
        {1, cgm_test::Bits32(0x7f800000), 2147483647.0f},          // all exponent bits, fraction 0
        {1, cgm_test::Bits32(0xff800000), -2147483647.0f},
        {3, cgm_test::Fixed32(-2, 32768), -1.5f},
        {3, cgm_test::Fixed32(1, 16384), 1.25f},
    };
    for (const Row& row : rows) {
        float out = 0;
        int count = 1;
        // Indexes 1 and 3 write the float output, so the double pointer may be null; each value
        // takes 4 bytes.
        EXPECT_EQ(cgm::ygtr(row.bytes.data(), row.bytes.size(), &count, &out, nullptr, row.index), 4u);
        EXPECT_EQ(out, row.value) << "index " << row.index;
    }
}

TEST(Ygtr, DoublePrecisionAndFixedPoint)
{
    struct Row {
        int index;
        Bytes bytes;
        double value;
    };
    // Index 2 is 64-bit IEEE and index 4 is 64-bit fixed point with a 32-bit fraction, so
    // 0x80000000 adds 0.5 and 0x40000000 adds 0.25.
    const Row rows[] = {
        {2, cgm_test::Bits64(0x3ff8000000000000), 1.5},
        {2, cgm_test::Bits64(0x0000000000000001), std::ldexp(1.0, -1074)},
        {2, cgm_test::Bits64(0xc000000000000000), -2.0},
        {4, cgm_test::Fixed64(-2, 0x80000000), -1.5},
        {4, cgm_test::Fixed64(70000, 0x40000000), 70000.25},
    };
    for (const Row& row : rows) {
        double out = 0;
        int count = 1;
        EXPECT_EQ(cgm::ygtr(row.bytes.data(), row.bytes.size(), &count, nullptr, &out, row.index), 8u);
        EXPECT_EQ(out, row.value) << "index " << row.index;
    }
}

TEST(Ygtr, UndefinedValuesWarn)
{
    // A 32-bit NaN pattern is 0 with the warning; its neighbours decode.
    const Bytes singles = Cat({cgm_test::Real32(2.0f), cgm_test::Bits32(0x7f800001), cgm_test::Real32(3.0f)});
    float f[3];
    int count = 3;
    testing::internal::CaptureStdout();
    // The 0x7f800001 pattern has all exponent bits set and a nonzero fraction; unlike 0x7f800000
    // in the previous test, it counts as undefined.
    cgm::ygtr(singles.data(), singles.size(), &count, f, nullptr, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-YGTR, Error Extracting 32-Bit Float Value\n\n");
    EXPECT_EQ(std::vector<float>(f, f + 3), (std::vector<float>{2.0f, 0.0f, 3.0f}));

    // A 64-bit exponent of all ones makes every value of the call 0, with one warning.
    const Bytes doubles = Cat({cgm_test::Real64(2.0), cgm_test::Bits64(0x7ff0000000000000), cgm_test::Real64(3.0)});
    double d[3];
    count = 3;
    testing::internal::CaptureStdout();
    // At 64 bits the infinity pattern also counts as undefined, and it zeroes the good values
    // around it as well.
    cgm::ygtr(doubles.data(), doubles.size(), &count, nullptr, d, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-YGTR, Error Extracting 64-Bit Floats\n\n");
    EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{0, 0, 0}));

    float untouched = 5;
    count = 1;
    testing::internal::CaptureStdout();
    // Index 5 is outside 1 to 4, so nothing is consumed and the output keeps its 5.
    EXPECT_EQ(cgm::ygtr(singles.data(), singles.size(), &count, &untouched, nullptr, 5), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-YGTR, Invalid Real Precision Index: 5\n\n");
    EXPECT_EQ(untouched, 5);
}

// Identification hears the same decoders in its own voice, on standard error.
TEST(Ygtr, IdentificationVoice)
{
    // 0x7fc00000 is a NaN pattern. Both streams are captured to show that the identification voice
    // writes two lines for it to standard error and nothing to standard output.
    const Bytes bytes = cgm_test::Bits32(0x7fc00000);
    float f;
    int count = 1;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    cgm::ygtr(bytes.data(), bytes.size(), &count, &f, nullptr, 1, Voice::Identification);
    count = 1;
    cgm::ygtr(bytes.data(), bytes.size(), &count, &f, nullptr, 7, Voice::Identification);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*** tor4: IEEE 32-bit float undefined\n*** ygtr: error in extracting 32-bit floats\n"
              "*** ygtr: invalid precision index: 7\n");
}

TEST(Ygtstr, ShortLongAndPartitionedStrings)
{
    struct Row {
        std::string text;
        std::size_t part;
        std::size_t occupied;
    };
    // Up to 254 characters take one length byte. A length byte of 255 switches to a 2-byte length,
    // so 255 characters occupy 258. 300 characters in parts of 100 add a 2-byte header per part,
    // giving 307.
    const Row rows[] = {
        {std::string(254, 'a'), 32767, 255},
        {std::string(255, 'b'), 32767, 258},
        {std::string(300, 'c'), 100, 1 + 3 * 2 + 300},
        {"", 32767, 1},
    };
    for (const Row& row : rows) {
        // Two trailing bytes check that decoding stops at the string's own length.
        const Bytes bytes = Cat({cgm_test::Str(row.text, row.part), {0x12, 0x34}});
        char out[512];
        int length = -1;
        // out is NUL-terminated, and length reports the characters kept.
        EXPECT_EQ(cgm::ygtstr(bytes.data(), bytes.size(), out, sizeof out, &length), row.occupied);
        EXPECT_EQ(length, static_cast<int>(row.text.size()));
        EXPECT_EQ(std::string(out), row.text);
    }
}

TEST(Ygtstr, CutAtTheElementEndAndAtCapacity)
{
    struct Row {
        Bytes bytes;
        std::size_t capacity;
        std::string text;
        std::size_t occupied;
        std::string warning;
    };
    // In the second row the header 0x80 0x02 sets the high bit, marking a later part, and gives 2
    // characters. The next header announces 9 characters but only 'c' follows, so 3 of 11 are kept
    // and all 8 bytes are consumed. A 600-character string cut to fit 512 bytes keeps 511
    // characters plus the terminator, yet all 603 bytes are consumed.
    const Row rows[] = {
        {{10, 'a', 'b', 'c', 'd'}, 512, "abcd", 5, "%YQB-W-LENGTH, String ends after 4 of 10 characters.\n"},
        {{255, 0x80, 2, 'a', 'b', 0x00, 9, 'c'}, 512, "abc", 8,
         "%YQB-W-LENGTH, String ends after 3 of 11 characters.\n"},
        {{255, 0x80, 1, 'a'}, 512, "a", 4, "%YQB-W-LENGTH, String ends after 1 of 1 characters.\n"},
        {cgm_test::Str(std::string(600, 'x')), 512, std::string(511, 'x'), 603,
         "%YQB-W-STRING, String of 600 characters cut to 511.\n"},
    };
    for (const Row& row : rows) {
        std::vector<char> out(row.capacity);
        int length;
        testing::internal::CaptureStdout();
        EXPECT_EQ(cgm::ygtstr(row.bytes.data(), row.bytes.size(), out.data(), out.size(), &length), row.occupied);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.warning);
        EXPECT_EQ(std::string(out.data()), row.text);
        EXPECT_EQ(length, static_cast<int>(row.text.size()));
    }
}

class StateDecode : public testing::Test {
protected:
    // Each test starts from the default state and from error counters reset for ErrorCount to
    // read.
    void SetUp() override
    {
        cgm::Defaults(&cgm);
        cgm::ErrorDataInit();
    }
    cgm::CGM cgm{};
};

TEST_F(StateDecode, RealPrecisionIndexes)
{
    struct Row {
        int form, exponent, fraction, index;
    };
    // Form 0 is floating point: 9 and 23 bits give index 1, and 12 and 52 give index 2. Form 1 is
    // fixed point: 16 and 16 give index 3, and 32 and 32 give index 4. Any other pairing gives 0.
    const Row rows[] = {{0, 9, 23, 1}, {0, 12, 52, 2}, {1, 16, 16, 3}, {1, 32, 32, 4}, {1, 9, 23, 0}, {0, 16, 16, 0}};
    for (const Row& row : rows) {
        const Bytes bytes = Cat({cgm_test::Int(row.form, 16), cgm_test::Ints({row.exponent, row.fraction}, 16)});
        EXPECT_EQ(cgm::GetRealPrecisionIndex(bytes.data(), bytes.size(), &cgm), row.index);
    }
    cgm.integerPrecision = 8;
    // The form stays 16 bits, while exponent and fraction are read at the current integer
    // precision, here 8.
    const Bytes narrow = Cat({cgm_test::Int(1, 16), cgm_test::Ints({32, 32}, 8)});
    EXPECT_EQ(cgm::GetRealPrecisionIndex(narrow.data(), narrow.size(), &cgm), 4);
}

TEST_F(StateDecode, VdcValuesAtEveryType)
{
    float out[2];
    int ints[2];
    const Bytes i16 = cgm_test::Ints({-3, 700}, 16);
    // With the default integer VDC type, GetVdc returns 0 and fills the int array.
    EXPECT_EQ(cgm::GetVdc(i16.data(), i16.size(), 2, ints, out, &cgm), 0);
    EXPECT_EQ(ints[0], -3);
    EXPECT_EQ(ints[1], 700);

    cgm.vdcType = 1;
    cgm.vdcRealPrecision = 2;
    const Bytes r64 = Cat({cgm_test::Real64(0.25), cgm_test::Real64(-1e10)});
    // VDC type 1 reads reals at the VDC real precision, here 64-bit, and stores them as floats;
    // the result 1 marks real output.
    EXPECT_EQ(cgm::GetVdc(r64.data(), r64.size(), 2, ints, out, &cgm), 1);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], -1e10f);

    // With isReal set, a real at REAL PRECISION is read.
    cgm.realPrecision = 1;
    const Bytes r32 = cgm_test::Real32(2.5f);
    // GetVdcr returns 2 in that case; with the flag clear it follows the VDC type, reading the
    // 64-bit value and returning 1.
    EXPECT_EQ(cgm::GetVdcr(r32.data(), r32.size(), ints, out, 1, &cgm), 2);
    EXPECT_EQ(out[0], 2.5f);
    EXPECT_EQ(cgm::GetVdcr(r64.data(), r64.size(), ints, out, 0, &cgm), 1);
    EXPECT_EQ(out[0], 0.25f);

    const Bytes gdp = cgm_test::Int(-5, 16);
    int identifier;
    // The identifier is a 16-bit integer, and the 2 returned is the number of bytes consumed.
    EXPECT_EQ(cgm::GetGdpType(gdp.data(), gdp.size(), &cgm, &identifier), 2u);
    EXPECT_EQ(identifier, -5);
}

// An element of more points than the point area holds is decoded in pieces from a first point,
// and the whole count is reported.
TEST_F(StateDecode, VerticesInPiecesOfThePointArea)
{
    auto data = std::make_unique<cgm::DATA>();
    // One more point than the area holds forces a second piece.
    const int n = static_cast<int>(cgm::DATA::kPointCount) + 1;
    for (int i = 0; i < n; ++i) {
        // y is stored as the 16-bit two's complement of -(i % 1000), so point 12345 decodes as
        // (12345, -345).
        const int x = i % 30000, y = -(i % 1000) & 0xffff;
        const std::uint8_t point[4] = {std::uint8_t(x >> 8), std::uint8_t(x), std::uint8_t(y >> 8), std::uint8_t(y)};
        std::copy(point, point + 4, data->element + 4 * i);
    }
    // The call returns the element's full n even though only kPointCount points fit. The second
    // call starts at point n-1 and puts that point at the front.
    EXPECT_EQ(cgm::GetVdcVertices(data.get(), 4 * n, &cgm), n);
    EXPECT_EQ(data->points()[2 * 12345], 12345.0f);
    EXPECT_EQ(data->points()[2 * 12345 + 1], -345.0f);
    EXPECT_EQ(data->points()[2 * (n - 2)], static_cast<float>((n - 2) % 30000));
    EXPECT_EQ(cgm::GetVdcVertices(data.get(), 4 * n, &cgm, n - 1), n);
    EXPECT_EQ(data->points()[0], static_cast<float>((n - 1) % 30000));
    EXPECT_EQ(data->points()[1], static_cast<float>(-((n - 1) % 1000)));

    cgm.vdcType = 1;
    cgm.vdcRealPrecision = 1;
    const Bytes reals = Cat({cgm_test::Real32(0.5f), cgm_test::Real32(0.75f), cgm_test::Real32(1.0f)});
    std::copy(reals.begin(), reals.end(), data->element);
    EXPECT_EQ(cgm::GetVdcVertices(data.get(), 12, &cgm), 1);  // a point and a half: one point
    EXPECT_EQ(data->points()[0], 0.5f);
    EXPECT_EQ(data->points()[1], 0.75f);
}

TEST_F(StateDecode, DirectComponentsScaleAndWrap)
{
    struct Row {
        int extent[6];
        int r, g, b;
        cgm::COLOR rgb;
    };
    // Each component is scaled from its extent, minima first then maxima, to 0-255 with rounding:
    // 32768 of 65535 gives 128, and 257 gives 1.
    const Row rows[] = {
        {{0, 0, 0, 255, 255, 255}, 0, 128, 255, {0, 128, 255}},
        {{0, 0, 0, 65535, 65535, 65535}, 65535, 32768, 257, {255, 128, 1}},
        {{0, 0, 0, 255, 255, 255}, 256, 300, 511, {0, 44, 255}},  // outside the extent: modulo 256
        {{10, 0, 0, 10, 255, 255}, 99, 0, 0, {0, 0, 0}},          // an empty extent gives 0
    };
    for (const Row& row : rows) {
        std::copy(row.extent, row.extent + 6, cgm.colorValueExtent);
        cgm::COLOR out;
        EXPECT_EQ(cgm::ToRGB255(row.r, row.g, row.b, &out, &cgm, nullptr, nullptr), 0);
        EXPECT_EQ(out.red, row.rgb.red);
        EXPECT_EQ(out.green, row.rgb.green);
        EXPECT_EQ(out.blue, row.rgb.blue);
    }
}

TEST_F(StateDecode, IndexesBeyondTheTableAndTheHighestDefined)
{
    struct Row {
        int index;
        int used;
        cgm::COLOR rgb;
        int invalid, undefined;
    };
    // In the default table, index 5 is yellow, 2 is red and 0 is white. Indexes are cut to their
    // low 12 bits, which counts as an invalid index. An index above the highest defined one is
    // black and counts as undefined, so 4116 becomes 20 and counts both.
    const Row rows[] = {
        {5, 5, {255, 255, 0}, 0, 0},
        {4096, 0, {255, 255, 255}, 1, 0},         // low 12 bits: colour 0
        {10, 10, {0, 0, 0}, 0, 1},                // above the highest defined index (9): black
        {static_cast<int>(0x80000002u), 2, {255, 0, 0}, 1, 0},  // 32-bit indexes are unsigned
        {4096 + 20, 20, {0, 0, 0}, 1, 1},
    };
    for (const Row& row : rows) {
        // Counters are reset for each row, so each row's counts are 0 or 1.
        cgm::ErrorDataInit();
        cgm::COLOR out;
        EXPECT_EQ(cgm::LookupColor(row.index, &out, cgm.colorTable, cgm.highestColorIndex), row.used);
        EXPECT_EQ(out.red, row.rgb.red);
        EXPECT_EQ(out.green, row.rgb.green);
        EXPECT_EQ(out.blue, row.rgb.blue);
        EXPECT_EQ(cgm::ErrorCount(cgm::Counter::InvalidColorIndex), row.invalid);
        EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedColorIndex), row.undefined);
    }
}

TEST_F(StateDecode, ColoursInBothSelectionModes)
{
    cgm::COLOR rgb{1, 2, 3};
    int index = -1;
    cgm.colorIndexPrecision = 32;
    const Bytes large = cgm_test::Bits32(0xffffffff);
    // Even at 32 bits the index is cut to 12 bits, so 0xffffffff gives 4095.
    EXPECT_EQ(cgm::GetColor(large.data(), large.size(), &rgb, &index, &cgm, nullptr, nullptr), 0);
    EXPECT_EQ(index, 4095);  // kept, not looked up
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::InvalidColorIndex), 1);
    // ColorBytes gives the parameter size: 4 for one 32-bit index and 6 for three 16-bit direct
    // components.
    EXPECT_EQ(cgm::ColorBytes(&cgm), 4u);

    cgm.colorSelectionMode = 1;
    cgm.colorPrecision = 16;
    const Bytes direct = cgm_test::Ints({255, 0, 65535}, 16);
    EXPECT_EQ(cgm::GetColor(direct.data(), direct.size(), &rgb, &index, &cgm, nullptr, nullptr), 0);
    EXPECT_EQ(rgb.red, 255);
    EXPECT_EQ(rgb.green, 0);
    EXPECT_EQ(rgb.blue, 255);  // 65535 wraps in the default extent 0-255
    EXPECT_EQ(cgm::ColorBytes(&cgm), 6u);

    // A colour attribute's RGB: direct copies, indexed looks the index up.
    const cgm::COLOR stored{9, 8, 7};
    cgm::COLOR out;
    // With direct selection the stored RGB is copied; after switching to indexed, index 3 is
    // looked up and gives green.
    cgm::GetRGBColor(&out, &stored, 3, &cgm);
    EXPECT_EQ(out.red, 9);
    cgm.colorSelectionMode = 0;
    cgm::GetRGBColor(&out, &stored, 3, &cgm);
    EXPECT_EQ(out.green, 255);
    EXPECT_EQ(out.red, 0);
}

TEST_F(StateDecode, AnglesOnBackwardAxes)
{
    struct Row {
        float extent[4];
        float in, out;
    };
    // A backward x axis mirrors the angle as 180 minus it, taken modulo 360, so 200 gives 340. A
    // backward y axis negates it, so 30 gives 330 and 0 stays 0. With both axes backward the angle
    // turns by 180, so 30 gives 210.
    const Row rows[] = {
        {{0, 0, 100, 100}, 30, 30},   {{100, 0, 0, 100}, 30, 150}, {{100, 0, 0, 100}, 200, 340},
        {{0, 100, 100, 0}, 30, 330},  {{0, 100, 100, 0}, 0, 0},    {{100, 100, 0, 0}, 30, 210},
    };
    for (const Row& row : rows) {
        std::copy(row.extent, row.extent + 4, cgm.vdcExtent);
        float a = row.in;
        cgm::OrientAngle(&cgm, &a);
        EXPECT_EQ(a, row.out);
    }
}

}  // namespace

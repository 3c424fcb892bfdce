// The Group 4 line decoder: hand-coded lines for each mode and fault, and whole strips that
// libtiff coded least significant bit first, checked against their source bitmaps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "reader_fixture.h"
#include "readers/g4.h"

namespace raster {
namespace {

using Runs = std::vector<uint32_t>;

// Code words written as '0'/'1' text (blanks ignored), packed most significant bit first.
std::vector<uint8_t> bits(const std::string& text)
{
    std::vector<uint8_t> out;
    size_t n = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (n % 8 == 0) out.push_back(0);
        if (c == '1') out.back() |= uint8_t(0x80 >> (n % 8));
        ++n;
    }
    return out;
}

// The decoder with its arrays sized as the readers size them.
struct Decoder {
    Decoder(uint32_t w, const Runs& previous) : width(w), reference(w + 2, 0), output(w + 2, 0)
    {
        std::copy(previous.begin(), previous.end(), reference.begin());
    }
    int line(const std::vector<uint8_t>& data)
    {
        uint32_t count = 0;
        const int result = decode_g4(data, &position, reference, width, &count, output);
        runs.assign(output.begin(), output.begin() + count);
        return result;
    }
    Runs padded(Runs r) const
    {
        r.resize(width + 2, 0);
        return r;
    }

    uint32_t width;
    Runs reference, output, runs;
    size_t position = 0;
};

struct LineCase {
    const char* what;
    uint32_t width;
    Runs reference;
    const char* code;
    Runs expected;
};

// Expected runs worked out by hand from T.6 and the T.4 code tables.
const LineCase kLines[] = {
    {"V0 over a white line gives a white line", 8, {8}, "1", {8}},
    {"all black: horizontal W0 B8", 8, {8}, "001 00110101 000101", {0, 8}},
    {"begins black: horizontal W0 B3, then V0", 8, {8}, "001 00110101 10 1", {0, 3, 5}},
    {"a reference beginning black gives b1 = 0", 8, {0, 3, 5}, "1 1 1", {0, 3, 5}},
    {"pass mode", 8, {2, 2, 4}, "0001 1", {8}},
    {"VR1, VR2, V0", 8, {2, 2, 4}, "011 000011 1", {3, 3, 2}},
    {"VL2, VL1, V0", 8, {4, 2, 2}, "000010 010 1", {2, 3, 3}},
    {"VL3", 8, {7, 1}, "0000010 1", {4, 4}},
    {"VR3", 8, {1, 7}, "0000011 1", {4, 4}},
    {"VR past the end stops at the width", 8, {8}, "0000011", {8}},
    {"EOL before the line is skipped", 8, {8}, "000000000001 1", {8}},
    {"white make-up codes 2560 2560 832 and 48, then black 10", 6010, {6010},
     "001 000000011111 000000011111 011010010 00001011 0000100", {6000, 10}},
    {"black make-up 192 and 8", 200, {200}, "001 00110101 000011001001 000101", {0, 200}},
    // W B W W B, exit with one white and a black tag, then V0 finishes the black run.
    {"uncompressed mode", 8, {8}, "0000001111 01 001 00000001 1 1", {1, 1, 2, 1, 1, 2}},
    // A black pixel first, five whites, exit with a white tag, then V0.
    {"uncompressed mode beginning black", 8, {8}, "0000001111 1 000001 0000001 0 1", {0, 1, 7}},
};

TEST(DecodeG4, LinesOfEachMode)
{
    setFill(kMsbFirst);
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.what);
        Decoder d(c.width, c.reference);
        const std::vector<uint8_t> data = bits(c.code);
        ASSERT_EQ(d.line(data), kG4Line);
        EXPECT_EQ(d.runs, c.expected);
        EXPECT_EQ(d.reference, d.padded(c.expected));  // the next line's reference, zero after its runs
        // A line that reaches its width reads no further code word.
        size_t used = 0;
        for (const char* p = c.code; *p; ++p) used += *p != ' ';
        EXPECT_EQ(d.position, used);
    }
}

TEST(DecodeG4, LinesFollowEachOther)
{
    setFill(kMsbFirst);
    // Line 1 begins black (horizontal), line 2 repeats it by V0 against it, and an EOL
    // between them is skipped.
    Decoder d(8, {8});
    const std::vector<uint8_t> data = bits("001 00110101 10 1  000000000001 1 1 1");
    ASSERT_EQ(d.line(data), kG4Line);
    EXPECT_EQ(d.runs, (Runs{0, 3, 5}));
    ASSERT_EQ(d.line(data), kG4Line);
    EXPECT_EQ(d.runs, (Runs{0, 3, 5}));
    EXPECT_EQ(d.line(data), kG4EndOfData);  // only padding bits are left
}

struct FaultCase {
    const char* what;
    const char* code;
    int result;
    Runs expected;  // what was decoded, the rest of the line white
};

TEST(DecodeG4, FaultsStopTheLineAndKeepTheReference)
{
    setFill(kMsbFirst);
    const Runs previous{2, 2, 4};
    const FaultCase cases[] = {
        {"0000001 not followed by 111", "011 1 0000001000", kG4Invalid, {3, 1, 4}},
        {"an invalid code while a black run is empty", "1 0000001011", kG4Invalid, {8}},
        {"0000000 not followed by 00001", "1 1 00000001", kG4Invalid, {2, 2, 4}},
        {"twelve zeros", "000000000000", kG4Invalid, {8}},
        {"eleven zeros in uncompressed mode", "011 0000001111 1 00000000000", kG4Invalid, {3, 1, 4}},
        {"data end inside a horizontal code word", "011 1 001 0000", kG4EndOfData, {3, 1, 4}},
        {"data end before the line is complete", "1 1", kG4EndOfData, {2, 2, 4}},
        {"no data", "", kG4EndOfData, {8}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        Decoder d(8, previous);
        EXPECT_EQ(d.line(bits(c.code)), c.result);
        EXPECT_EQ(d.runs, c.expected);
        EXPECT_EQ(d.reference, d.padded(previous));
    }
}

TEST(DecodeG4, HostileDataStaysInsideTheLine)
{
    setFill(kMsbFirst);
    // VL3 over and over adds no pixel but would step the run index on forever.
    std::string endless;
    for (int i = 0; i < 300; ++i) endless += "0000010";
    Decoder d(8, {8});
    EXPECT_EQ(d.line(bits(endless)), kG4EndOfData);
    readertest::line_bits(d.runs.data(), uint32_t(d.runs.size()), 8);

    // Random bytes: every line, whatever the outcome, is a well-formed line of the width.
    std::mt19937 random(5);
    std::vector<uint8_t> noise(4000);
    for (uint8_t& b : noise) b = uint8_t(random());
    for (uint32_t width : {1u, 7u, 50u, 1000u}) {
        Decoder n(width, {width});
        for (int line = 0; line < 4000 && n.line(noise) != kG4EndOfData; ++line)
            readertest::line_bits(n.runs.data(), uint32_t(n.runs.size()), width);
        EXPECT_LE(n.position, noise.size() * 8);
    }
}

TEST(DecodeG4, BitOrder)
{
    const std::vector<uint8_t> data{0x80};
    size_t position = 0;
    setFill(kLsbFirst);
    EXPECT_EQ(getBit(data, &position), 0);
    position = 7;
    EXPECT_EQ(getBit(data, &position), 1);
    EXPECT_EQ(position, 8u);
    EXPECT_EQ(getBit(data, &position), -1);
    EXPECT_EQ(position, 8u);
    setFill(kMsbFirst);
    position = 0;
    EXPECT_EQ(getBit(data, &position), 1);
}

// Strips coded by libtiff (tiffcp -c g4 -f lsb2msb) decode to the bitmaps they came from.
TEST(DecodeG4, LeastSignificantBitFirstStrips)
{
    setFill(kLsbFirst);
    for (const char* name : {"g4-varied", "g4-wide"}) {
        SCOPED_TRACE(name);
        const raster::test::Pnm bitmap = readertest::read_pnm(std::string(name) + ".pbm");
        const std::vector<uint8_t> strip = filebytes::read<std::vector<uint8_t>>(std::string("data/") + name + "-lsb.g4");
        const uint32_t width = bitmap.width;
        Decoder d(width, {width});
        for (uint32_t y = 0; y < bitmap.height; ++y) {
            ASSERT_EQ(d.line(strip), kG4Line) << "line " << y;
            EXPECT_EQ(readertest::line_bits(d.runs.data(), uint32_t(d.runs.size()), width), bitmap.rows[y]) << "line " << y;
        }
    }
    setFill(kMsbFirst);
}

}  // namespace
}  // namespace raster

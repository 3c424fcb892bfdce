// The writer's element framing, encoders and file handling, against bytes worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "writer_fixture.h"

namespace {

using namespace cgm;
using cgmtest::Bytes;
using cgmtest::hex;

// What WriteElement puts on a stream for parameters of the given length.
Bytes written(int length, int* result)
{
    // open_memstream collects everything written into a heap buffer and publishes its address and
    // size through data and size on flush or close; the caller frees that buffer.
    char* data = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&data, &size);
    std::vector<unsigned char> params(static_cast<size_t>(length));
    // Parameter byte i is i % 251 + 1, so no parameter byte is ever zero and a zero pad byte can
    // be told from data; byte 65534, for example, is 65534 % 251 + 1.
    for (size_t i = 0; i < params.size(); ++i) params[i] = uint8_t(i % 251 + 1);
    char message[kMessageSize] = {};
    *result = WriteElement(4, 9, length, params.data(), f, message);
    // The stream must be closed before data and size are read, because only then do they hold the
    // final contents.
    std::fclose(f);
    Bytes b(data, data + size);
    std::free(data);
    return b;
}

TEST(WriterCore, ElementHeaderShortLongAndPartitioned)
{
    int result = 0;
    // 30 bytes fit the short form: 4 << 12 | 9 << 5 | 30.
    Bytes b = written(30, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(b.size(), 32u);
    // Header word 0x413E, then the first parameter byte 1; 30 is even, so there is no pad and the
    // total is 2 + 30.
    EXPECT_EQ(hex(b, 0, 3), "41 3E 01");

    // 31 bytes: the long form with one length word, and a pad byte for the odd length.
    b = written(31, &result);
    ASSERT_EQ(b.size(), 2u + 2 + 31 + 1);
    // The low five bits 31 in 0x413F select the long form, and the word 0x001F that follows
    // carries the real length.
    EXPECT_EQ(hex(b, 0, 5), "41 3F 00 1F 01");
    EXPECT_EQ(b.back(), 0);

    // 65,535 bytes: partitions of 32767, 32767 and 1, the first two flagged, unpadded, then
    // one pad byte for the element.
    b = written(65535, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(b.size(), 2u + 2 + 32767 + 2 + 32767 + 2 + 1 + 1);
    // FF FF is the continuation bit 0x8000 set over a partition length of 32767.
    EXPECT_EQ(hex(b, 0, 4), "41 3F FF FF");
    EXPECT_EQ(hex(b, 4 + 32767, 2), "FF FF");
    // The last partition word 0x0001 has no continuation bit, which ends the element.
    EXPECT_EQ(hex(b, 4 + 32767 + 2 + 32767, 2), "00 01");
    EXPECT_EQ(b[b.size() - 2], uint8_t(65534 % 251 + 1));  // the last parameter byte
    EXPECT_EQ(b.back(), 0);

    // Exactly two full partitions: the second word has no continuation flag, no pad.
    b = written(65534, &result);
    ASSERT_EQ(b.size(), 2u + 2 + 32767 + 2 + 32767);
    // 0x7FFF is 32767 without the continuation bit; 65534 is even, so nothing follows it.
    EXPECT_EQ(hex(b, 4 + 32767, 2), "7F FF");
}

struct IntCase {
    int value, precision;
    const char* bytes;    // hex, or empty when refused
    const char* refusal;  // the message
};

TEST(WriterCore, IntegersByPrecision)
{
    // At each precision the accepted range runs from the signed minimum to the unsigned maximum: 8
    // bits take -128 through 255, and 70000 at 24 bits is 0x011170.
    const IntCase cases[] = {
        {-128, 8, "80", ""},
        {255, 8, "FF", ""},
        {256, 8, "", "Value: 256 is too large for 8 bit precision"},
        {-129, 8, "", "Value: -129 is too large for 8 bit precision"},
        {65535, 16, "FF FF", ""},
        {-2, 16, "FF FE", ""},
        {70000, 16, "", "Value: 70000 is too large for 16 bit precision"},
        {70000, 24, "01 11 70", ""},
        {-8388608, 24, "80 00 00", ""},
        {16777216, 24, "", "Value: 16777216 is too large for 24 bit precision"},
        {-1, 32, "FF FF FF FF", ""},
        {5, 12, "", "Illegal integer precision: 12\n"},
    };
    for (const IntCase& k : cases) {
        unsigned char out[8] = {};
        char message[kMessageSize] = {};
        int ok = 1;
        // The returned count bounds the compared bytes, so a refused value must return 0 for its
        // expected hex to be empty.
        const int n = EncodeIntBuffer(out, sizeof out, &k.value, 1, k.precision, &ok, message);
        SCOPED_TRACE(std::to_string(k.value) + " at " + std::to_string(k.precision));
        EXPECT_EQ(hex(Bytes(out, out + n)), k.bytes);
        // ok is cleared exactly when a refusal message is expected.
        EXPECT_EQ(ok, *k.refusal ? 0 : 1);
        EXPECT_STREQ(message, k.refusal);
    }
}

TEST(WriterCore, RealsInTheFourForms)
{
    struct Case {
        double value;
        int index;
        const char* bytes;
        const char* refusal;
    };
    // Index 1 is a 32-bit float, 2 a 64-bit float, 3 a 16.16 fixed point and 4 a 32.32 fixed
    // point. For -1.5 the whole part is floored to -2 and the fraction is 0.5 × 65536 = 32768.
    // 40000, -32769 and 3e9 overflow the signed whole part.
    const Case cases[] = {
        {1.0, 1, "3F 80 00 00", ""},
        {-2.0, 2, "C0 00 00 00 00 00 00 00", ""},
        {-1.5, 3, "FF FE 80 00", ""},  // whole part -2, fraction 32768
        {0.25, 3, "00 00 40 00", ""},
        {-1.5, 4, "FF FF FF FE 80 00 00 00", ""},
        {-1e-20, 3, "FF FF FF FF", ""},  // a fraction that rounds up to 1 stays below it
        {40000.0, 3, "", "Integral part of 40000.000000 too large for 32 bit fixed point"},
        {-32769.0, 3, "", "Integral part of -32769.000000 too large for 32 bit fixed point"},
        {3e9, 4, "", "Integral part of 3000000000.000000 too large for 64 bit fixed point"},
        {1.0, 5, "", "Invalid Real Precision Index: 5\n"},
    };
    for (const Case& k : cases) {
        unsigned char out[8] = {};
        char message[kMessageSize] = {};
        int ok = 1;
        const int n = EncodeRealBuffer(out, sizeof out, &k.value, 1, k.index, &ok, message);
        SCOPED_TRACE(std::to_string(k.value) + " at index " + std::to_string(k.index));
        EXPECT_EQ(hex(Bytes(out, out + n)), k.bytes);
        EXPECT_STREQ(message, k.refusal);
    }
}

TEST(WriterCore, StringsShortAndLong)
{
    std::vector<unsigned char> out(70000);
    char message[kMessageSize] = {};
    int ok = 1;
    const std::string s254(254, 'a'), s255(255, 'b'), s32768(32768, 'c');
    // 254 characters take a single length byte: 1 + 254 = 255.
    EXPECT_EQ(EncodeString(s254.c_str(), out.data(), out.size(), 254, &ok, message), 255);
    EXPECT_EQ(out[0], 254);
    // From 255 characters on, a 0xFF marker is followed by a 16-bit length (00 FF) and then the
    // text, 1 + 2 + 255 = 258 bytes, which is why byte 3 is 'b' (0x62).
    EXPECT_EQ(EncodeString(s255.c_str(), out.data(), out.size(), 255, &ok, message), 258);
    EXPECT_EQ(hex(Bytes(out.begin(), out.begin() + 4)), "FF 00 FF 62");
    // Beyond 32767 characters: a flagged partition of 32767, then the rest.
    EXPECT_EQ(EncodeString(s32768.c_str(), out.data(), out.size(), 32768, &ok, message), 32768 + 1 + 4);
    // Marker 0xFF, then FF FF: the continuation bit over 32767. The total 1 + 2 + 32767 + 2 + 1
    // equals 32768 + 1 + 4.
    EXPECT_EQ(hex(Bytes(out.begin(), out.begin() + 3)), "FF FF FF");
    EXPECT_EQ(hex(Bytes(out.begin() + 3 + 32767, out.begin() + 3 + 32767 + 3)), "00 01 63");
    // An empty string is one zero length byte.
    EXPECT_EQ(EncodeString("", out.data(), out.size(), 0, &ok, message), 1);
    EXPECT_EQ(ok, 1);
}

TEST(WriterCore, LowPrecisionPacking)
{
    struct Case {
        std::vector<int> values;
        int precision;
        const char* bytes;
    };
    // Values are packed from the most significant bit down. At 2 bits, 3,0,2,1 gives 11 00 10 01 =
    // C9, and the lone trailing 3 gives 11 000000 = C0.
    const Case cases[] = {
        {{1, 0, 1, 1, 0, 0, 0, 0, 1}, 1, "B0 80"},
        {{3, 0, 2, 1, 3}, 2, "C9 C0"},
        {{0xA, 0x5, 0xF}, 4, "A5 F0"},
    };
    for (const Case& k : cases) {
        // The 0xEE fill shows that the unused low bits of the last byte are written as zero rather
        // than left as they were.
        unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        char message[kMessageSize] = {};
        int ok = 1;
        const int n = EncodeLowPrecision(out, sizeof out, k.values.data(), int(k.values.size()), k.precision, &ok,
                                         message);
        EXPECT_EQ(hex(Bytes(out, out + n)), k.bytes);
    }
    unsigned char out[4];
    char message[kMessageSize] = {};
    int ok = 1;
    const int v = 1;
    // Precision 3 is refused with nothing written.
    EXPECT_EQ(EncodeLowPrecision(out, sizeof out, &v, 1, 3, &ok, message), 0);
    EXPECT_STREQ(message, "Invalid Precision: 3\n");
}

TEST(WriterCore, CellRows)
{
    unsigned char out[16];
    char message[kMessageSize] = {};
    auto encode = [&](std::vector<int> cells, int nx, int mode, int direct, int precision, size_t* position) {
        // The output and the message are reset on every call, so a stale message from an earlier
        // case cannot satisfy a later check.
        std::memset(out, 0xEE, sizeof out);
        message[0] = 0;
        int ok = 1;
        // The arguments after the list are nx, the position, the mode (0 run-length, 1 packed),
        // the direct flag, the cell precision and 16.
        const int n = EncodeCellData(out, sizeof out, nx, cells, position, mode, direct, precision, 16, &ok, message);
        return ok ? hex(Bytes(out, out + n)) : std::string("refused");
    };
    size_t position = 0;
    // Run-length below 8 bits is one bit stream: count 3 (16 bits), colour 1 (2 bits), count 2,
    // colour 2, then zero bits to the byte.
    EXPECT_EQ(encode({3, 1, 2, 2}, 5, 0, 0, 2, &position), "00 03 40 00 A0");
    // The position moves past the four list entries this row used.
    EXPECT_EQ(position, 4u);
    // Direct run-length at 8 bits, then packed direct cells.
    position = 0;
    // Count 2 as a 16-bit word, then the colour's three 8-bit components 10, 20, 30.
    EXPECT_EQ(encode({2, 10, 20, 30}, 2, 0, 1, 8, &position), "00 02 0A 14 1E");
    position = 0;
    // Two direct cells of three components each consume six entries.
    EXPECT_EQ(encode({1, 2, 3, 4, 5, 6}, 2, 1, 1, 8, &position), "01 02 03 04 05 06");
    EXPECT_EQ(position, 6u);
    // The position runs on through the caller's list, row after row.
    EXPECT_EQ(encode({1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 1, 1, 8, &position), "07 08 09");

    // Refusals: a zero count; counts 2 + 2 that overshoot nx 3; a list that runs out in run-length
    // mode and again in packed mode.
    position = 0;
    EXPECT_EQ(encode({0, 1}, 2, 0, 0, 8, &position), "refused");
    EXPECT_STREQ(message, "Run Length Value Less Than or Equal to Zero: 0\n");
    EXPECT_EQ(encode({2, 1, 2, 1}, 3, 0, 0, 8, &position), "refused");
    EXPECT_STREQ(message, "Sum Of Run Lengths Is Not Nx");
    EXPECT_EQ(encode({2, 1}, 3, 0, 0, 8, &position), "refused");
    EXPECT_STREQ(message, "Cell list ends before the row of 3 cells is complete\n");
    EXPECT_EQ(encode({1, 2}, 3, 1, 0, 8, &position), "refused");
    EXPECT_STREQ(message, "Cell list ends before the row of 3 cells is complete\n");
}

TEST(WriterCore, EncodersStopAtTheirCapacity)
{
    unsigned char out[8];
    std::memset(out, 0xEE, sizeof out);
    char message[kMessageSize] = {};
    int ok = 1;
    const int values[2] = {1, 2};
    // Two 16-bit values need 4 bytes with 3 left. Nothing is written, as out[0] still being 0xEE
    // shows, and the call returns 0.
    EXPECT_EQ(EncodeIntBuffer(out, 3, values, 2, 16, &ok, message), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_STREQ(message, "Work buffer too small: 4 bytes needed, 3 left\n");
    EXPECT_EQ(out[0], 0xEE);

    ok = 1;
    const std::string text(300, 'x');
    // 300 characters need 1 + 2 + 300 bytes against a capacity of 8.
    EXPECT_EQ(EncodeString(text.c_str(), out, 8, 300, &ok, message), 0);
    EXPECT_EQ(ok, 0);
    ok = 1;
    const std::vector<int> cells = {1, 1, 1, 1};
    size_t position = 0;
    // Four packed 8-bit cells need 4 bytes against a capacity of 1.
    EXPECT_EQ(EncodeCellData(out, 1, 4, cells, &position, 1, 0, 8, 16, &ok, message), 0);
    EXPECT_EQ(ok, 0);
}

TEST(WriterCore, StructuredDataRecordMembers)
{
    Descriptors d;
    unsigned char out[32];
    char message[kMessageSize] = {};
    auto encode = [&](const SdrMember& m) {
        int ok = 1;
        const int n = EncodeSDR(out, sizeof out, m, d, &ok, message);
        return ok ? hex(Bytes(out, out + n)) : std::string("refused");
    };
    SdrMember m;
    m.type = 6, m.count = 2, m.ints = {7, -1};
    // Both the type and the count go out as 16-bit words, then each of the two integers as 16
    // bits.
    EXPECT_EQ(encode(m), "00 06 00 02 00 07 FF FF");
    m.type = 12, m.count = 1, m.reals = {0.5};
    // With default descriptors, 0.5 goes out as 16.16 fixed point: whole part 0, fraction 0x8000.
    EXPECT_EQ(encode(m), "00 0C 00 01 00 00 80 00");
    m.type = 3, m.count = 1, m.ints = {1, 2, 3};
    // A count of 1 of type 3 writes all three listed values as single bytes.
    EXPECT_EQ(encode(m), "00 03 00 01 01 02 03");
    m.type = 16, m.count = 1, m.ints = {-3};
    EXPECT_EQ(encode(m), "00 10 00 01 FF FD");
    m.type = 7;
    EXPECT_EQ(encode(m), "refused");
    EXPECT_STREQ(message, "Uncoded SDR Type: 7\n");
    m.type = 10, m.count = 3, m.ints = {1};
    EXPECT_EQ(encode(m), "refused");
    // A member listing fewer values than its count is refused.
    EXPECT_STREQ(message, "SDR member of type 10 holds 1 of its 3 values\n");

    d.real_precision = 2;
    d.vdc_type = 1;
    d.vdc_real_precision = 4;
    const std::pair<int, int> bits[] = {{2, 8}, {3, 24}, {5, 16}, {6, 16}, {8, 8}, {9, 16}, {10, 32}, {11, 16},
                                        {12, 64}, {16, 64}, {18, 8}, {19, 32}, {22, 16}, {7, 0}};
    // After the descriptors change, each type reports its bit width; type 7 gives 0, in line with
    // its refusal above.
    for (auto [type, size] : bits) EXPECT_EQ(GetSDRTypePrecision(type, d), size) << "type " << type;
}

TEST(WriterCore, OpenAndClose)
{
    EXPECT_STREQ(getMfwrVersion(), "libVersion: MFWR 1.0.5");
    cgmtest::WriterFile file;
    EXPECT_EQ(file.banner, "CGM Metafile Writer (binary encoding)\nlibVersion: MFWR 1.0.5\n");
    // A freshly opened writer reserves a 512000-byte buffer, and closing it without writing
    // anything leaves the file empty.
    EXPECT_EQ(file.c.buffer.capacity(), 512000u);
    EXPECT_EQ(file.close(), Bytes{});

    Context c;
    char message[kMessageSize] = {};
    // Failed opens may print to standard output; capturing keeps that out of the test log.
    testing::internal::CaptureStdout();
    // Init returns 0 with a message both for a null name and for a path that cannot be opened.
    EXPECT_EQ(yCgmInit(nullptr, c, message), 0);
    EXPECT_STREQ(message, "Output file name is NULL");
    EXPECT_EQ(yCgmInit("/nonexistent-dir/x.cgm", c, message), 0);
    EXPECT_STREQ(message, "Could not open output file: /nonexistent-dir/x.cgm");
    testing::internal::GetCapturedStdout();
}

TEST(WriterCore, FailedWritesAreReported)
{
    char message[kMessageSize] = {};
    auto open_full = [&](Context& c) {
        testing::internal::CaptureStdout();
        // /dev/full opens, but every write to it fails.
        EXPECT_EQ(yCgmInit("/dev/full", c, message), 1);
        testing::internal::GetCapturedStdout();
    };
    // An element larger than stdio's buffer fails at once.
    Context big;
    open_full(big);
    const std::string text(10000, 'x');
    EXPECT_EQ(yDescription(text.c_str(), big, message), 0);
    // 10003 is the encoded description: marker byte, 16-bit length, then 10000 characters.
    EXPECT_STREQ(message, "Error occurred writing: 10003 bytes)");
    // The failed context is still closed so that its stream is released.
    yCgmEnd(big, message);

    // A small element waits in the buffer: the close that cannot write it fails.
    Context small;
    open_full(small);
    message[0] = 0;
    // The end element's 2 bytes only reach stdio's buffer, so this call reports success.
    EXPECT_EQ(yEndMetafile(small, message), 1);
    // The close flushes the buffered 2 bytes, fails, returns 0 and still clears the stream
    // pointer.
    EXPECT_EQ(yCgmEnd(small, message), 0);
    EXPECT_STREQ(message, "Error occurred writing: 2 bytes)");
    EXPECT_EQ(small.stream, nullptr);
}

}  // namespace

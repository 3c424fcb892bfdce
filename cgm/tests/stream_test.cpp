// Recognition of a metafile and its byte order, and reading of elements: short and long form,
// partitions, pad bytes, the size limit and short reads, in both byte orders.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cgm/stream/bytes.h"
#include "cgm/stream/data.h"
#include "cgm/stream/element.h"
#include "cgm/stream/messages.h"
#include "cgm_builder.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::CgmBuilder;
using cgm_test::Partitions;
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed fopen gives an empty pointer, which unique_ptr never passes to fclose; otherwise the
// file closes when the File leaves scope.
File Open(const std::string& path) { return File(std::fopen(path.c_str(), "rb"), std::fclose); }

// Byte i is i*7+1 kept to 8 bits (0 gives 1, 1 gives 8, 37 gives 4). As 7 is odd, any 256
// consecutive bytes differ, so a lost, doubled or misplaced byte changes the comparison.
Bytes Sequence(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return b;
}

// Leading zero words are skipped before the byte order is judged, and a swapped file sets swap to
// 1. Files of zeros only, empty ones, three bytes, another element first or text all fail with the
// same message.
TEST(ValidateFile, ByteOrderFromTheFirstNonZeroWord)
{
    cgm_test::TempDir dir;
    const Bytes metafile = CgmBuilder().beginMetafile().endMetafile().bytes();
    struct Row {
        const char* name;
        Bytes bytes;
        int result, swap;
    };
    const Row rows[] = {
        {"plain", metafile, 0, 0},
        {"zeros", cgm_test::Cat({Bytes(6, 0), metafile}), 0, 0},
        {"swapped", cgm_test::SwapPairs(cgm_test::Cat({Bytes(4, 0), metafile})), 0, 1},
        {"only-zeros", Bytes(8, 0), 1, 0},
        {"empty", {}, 1, 0},
        {"odd", {0, 0, 0x00}, 1, 0},
        {"not-cgm", {0x00, 0x00, 0x10, 0x22}, 1, 0},  // METAFILE VERSION first
        {"text", {'B', 'E', 'G', 'M', 'F'}, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const File file = Open(dir.write(row.name, row.bytes));
        // Starting at -1 shows that ValidateFile stores swap, since every row, failing ones
        // included, expects 0 or 1.
        int swap = -1;
        char message[cgm::kMessageSize] = "";
        EXPECT_EQ(cgm::ValidateFile(file.get(), &swap, message), row.result);
        EXPECT_EQ(swap, row.swap);
        EXPECT_STREQ(message, row.result ? "%YQB-E-CGM, Not a valid binary cgm file." : "");
        if (row.result == 0) {
            // On success the file is back at its start, leading zeros included, so reading begins
            // there.
            EXPECT_EQ(std::ftell(file.get()), 0);
        }
    }
}

// An element's parameters reach the element area as the standard orders them, whatever the
// form, partitions and byte order, and the file is left at the next element.
TEST(ReadElement, FormsAndPartitionsInBothOrders)
{
    struct Row {
        std::size_t length;
        bool longForm;
        Partitions partitions;
    };
    // Lengths 0 to 30 stay short, and 30 in the long form shows that form is read even where the
    // short one fits. Partitions include empty ones first and in the middle, odd-length ones, and
    // 40000 split at the 32767 partition limit; odd totals (7, 31, 33, 45) carry a pad byte.
    const Row rows[] = {
        {30, false, {}},           {7, false, {}},           {0, false, {}},
        {31, true, {}},            {30, true, {}},           {31, true, {1, 30}},
        {64, true, {0, 64}},       {33, true, {11, 0, 22}},  {45, true, {3, 3, 3, 36}},
        {40000, true, {32767, 7233}},
    };
    cgm_test::TempDir dir;
    // One DATA serves every row; each check compares only the bytes this row's ReadElement
    // reports.
    auto data = std::make_unique<cgm::DATA>();
    for (const Row& row : rows) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.length << (swapped ? " swapped" : "") << " partitions "
                                            << row.partitions.size());
            const Bytes params = Sequence(row.length);
            CgmBuilder b;
            b.beginMetafile();
            if (row.longForm) b.addLong(1, 2, params, row.partitions);
            else b.add(1, 2, params);
            b.endMetafile();
            const File file = Open(dir.write("e", b.bytes(swapped)));
            char message[cgm::kMessageSize] = "";
            int elementClass, id, length;
            // BEGIN METAFILE is a 2-byte header and the parameters {1, 't'}, 4 bytes with no pad,
            // so the element under test starts at offset 4.
            std::fseek(file.get(), 4, SEEK_SET);  // past BEGIN METAFILE "t"
            ASSERT_EQ(cgm::ReadHeader(file.get(), swapped, &elementClass, &id, &length, message), 0);
            // The header alone gives 31 for the long form, which says partitions follow, and the
            // true length only in the short form.
            EXPECT_EQ(length, row.longForm ? 31 : static_cast<int>(row.length));
            // ReadElement replaces the length with the parameter count summed over all partitions.
            ASSERT_EQ(cgm::ReadElement(swapped, file.get(), &length, data.get(), message), 0) << message;
            EXPECT_EQ(length, static_cast<int>(row.length));
            EXPECT_EQ(Bytes(data->element, data->element + row.length), params);
            // The next header reads at once, so ReadElement consumed the partition words and any
            // pad byte; END METAFILE is class 0, id 2, so 0*100 + 2.
            ASSERT_EQ(cgm::ReadHeader(file.get(), swapped, &elementClass, &id, &length, message), 0);
            EXPECT_EQ(elementClass * 100 + id, 2);  // END METAFILE
        }
    }
}

// The same element read again from its offset, and its header alone.
TEST(ReadElement, ReReadAndOctetsFromAnOffset)
{
    cgm_test::TempDir dir;
    const Bytes params = Sequence(41);
    const Bytes bytes = CgmBuilder().beginMetafile().addLong(4, 9, params, {20, 21}).endMetafile().bytes(true);
    const File file = Open(dir.write("e", bytes));
    auto data = std::make_unique<cgm::DATA>();
    char message[cgm::kMessageSize] = "";
    int length = 0;
    // Offset 4 holds the 41-byte element of this swapped file; ReadOctets reads its header alone
    // and reports the length field, 31 for the long form.
    EXPECT_EQ(cgm::ReadOctets(file.get(), 4, 1, &length, message), 0);
    EXPECT_EQ(length, 31);
    // Reading again from the same offset collects both partitions, 20 and 21 bytes, into 41.
    EXPECT_EQ(cgm::ReReadElement(4, 1, data.get(), file.get(), &length, message), 0);
    EXPECT_EQ(length, 41);
    EXPECT_EQ(Bytes(data->element, data->element + 41), params);
    EXPECT_EQ(cgm::ReadOctets(file.get(), -2, 1, &length, message), 1);
    EXPECT_STREQ(message, "%YQB-E-FREAD, Fread error occurred at offset: -2.");
}

TEST(ReadElement, SizeLimitAndShortReads)
{
    cgm_test::TempDir dir;
    auto data = std::make_unique<cgm::DATA>();
    struct Row {
        const char* name;
        Bytes bytes;
        int result;
        std::string message;
    };
    const auto big = [](std::size_t n) {
        // Full 32767-byte partitions are used as far as they fit, then one with the rest: 1023998
        // is 31 full ones and 8221.
        Partitions parts(n / 32767, 32767);
        parts.push_back(n % 32767);
        return CgmBuilder().beginMetafile().addLong(1, 2, Bytes(n, 1), parts).endMetafile().bytes();
    };
    // BEGIN METAFILE takes 4 bytes and this element 22 (header and 20 parameters), 26 in all;
    // cutting 5 ends the file at offset 21, inside the parameters.
    Bytes cut = CgmBuilder().beginMetafile().add(1, 2, Bytes(20, 1)).bytes();
    cut.resize(cut.size() - 5);
    const Row rows[] = {
        {"largest", big(1023998), 0, ""},
        {"too-large", big(1024000), 1, "%YQB-E-SIZE, Element size exceeds: 1024000"},
        {"odd-too-large", big(1023999), 1, "%YQB-E-SIZE, Element size exceeds: 1024000"},  // with its pad byte
        {"cut", cut, 1, "%YQB-E-FREAD, Fread error occurred at offset: 21."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const File file = Open(dir.write(row.name, row.bytes));
        char message[cgm::kMessageSize] = "";
        int elementClass, id, length;
        std::fseek(file.get(), 4, SEEK_SET);
        ASSERT_EQ(cgm::ReadHeader(file.get(), 0, &elementClass, &id, &length, message), 0);
        EXPECT_EQ(cgm::ReadElement(0, file.get(), &length, data.get(), message), row.result);
        EXPECT_EQ(message, row.message);
    }
}

// Bytes are paired by their file offset, as dd conv=swab pairs them, so a read may start or end
// at an odd offset; an odd last byte of the file has no partner.
TEST(ReadStandard, PairsByFileOffset)
{
    cgm_test::TempDir dir;
    const Bytes standard = {1, 2, 3, 4, 5, 6, 7};
    const File file = Open(dir.write("odd", cgm_test::SwapPairs(standard)));
    // Each start and length within the 7-byte file is read: the file holds the bytes exchanged by
    // pairs, ReadStandard returns them in the standard order, and the position moves by exactly n
    // even at an odd start or end.
    for (std::size_t start = 0; start < standard.size(); ++start) {
        for (std::size_t n = 0; start + n <= standard.size(); ++n) {
            std::fseek(file.get(), static_cast<long>(start), SEEK_SET);
            Bytes got(n);
            EXPECT_EQ(cgm::ReadStandard(got.data(), n, file.get(), 1), n);
            EXPECT_EQ(got, Bytes(standard.begin() + static_cast<long>(start), standard.begin() + static_cast<long>(start + n)));
            EXPECT_EQ(std::ftell(file.get()), static_cast<long>(start + n));
        }
    }
    // From offset 5 only the 6th and 7th bytes remain, the 7th with no partner, so asking for 4
    // returns the 2 read.
    std::fseek(file.get(), 5, SEEK_SET);
    Bytes got(4);
    EXPECT_EQ(cgm::ReadStandard(got.data(), 4, file.get(), 1), 2u);
    EXPECT_EQ(got[0], 6);
    EXPECT_EQ(got[1], 7);
}

}  // namespace

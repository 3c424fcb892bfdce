// Attribute sharing: equal records share one copy, any keyed field that differs makes another,
// keys and buckets as documented, and tables that grow with their contents.
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/hash.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/messages.h"

namespace {

using cgm::HashTable;

class Sharing : public testing::Test {
protected:
    // Each test starts from empty tables.
    void SetUp() override { cgm::HashInit(&hash); }

    template <class T>
    const void* Share(HashTable& table, const T& record)
    {
        // HashIt must return the stored copy, never the caller's record, so the copy outlives the
        // argument.
        const void* copy = cgm::HashIt(&table, &record, message);
        EXPECT_NE(copy, nullptr);
        EXPECT_NE(copy, static_cast<const void*>(&record));
        return copy;
    }

    // A record shares with its equal and not with each variant.
    template <class T>
    void ExpectSharing(HashTable& table, const T& base, const std::vector<T>& variants, const T& equal)
    {
        const std::size_t before = table.size();
        const void* copy = Share(table, base);
        EXPECT_EQ(std::memcmp(copy, &base, sizeof(T)), 0);
        EXPECT_EQ(Share(table, equal), copy);
        for (const T& v : variants) EXPECT_NE(Share(table, v), copy) << &v - variants.data();
        // The base adds one record, the equal record adds none, and each variant adds one.
        EXPECT_EQ(table.size(), before + 1 + variants.size());
    }

    cgm::HashTables hash;
    char message[cgm::kMessageSize] = {};
};

TEST_F(Sharing, LineRecords)
{
    const cgm::LINE_ATTRIBUTES base{2, 1, 1, {255, 0, 0}, {255, 255, 255}};
    std::vector<cgm::LINE_ATTRIBUTES> variants(6, base);
    variants[0].width = 3;
    variants[1].type = 2;
    variants[2].transparency = 0;
    variants[3].color.blue = 1;
    variants[4].auxColor.green = 0;
    // The next float after 2 still prints as 2.000000, so it falls on the same key. The key only
    // picks the bucket, and the full comparison then keeps the two records apart.
    variants[5].width = std::nextafter(2.0f, 3.0f);  // the same key, another record
    cgm::LINE_ATTRIBUTES equal;
    // The garbage bytes in the padding must not stop sharing, so records are compared field by
    // field rather than byte by byte.
    std::memset(&equal, 0xa5, sizeof equal);  // other padding bytes
    equal.width = 2, equal.type = 1, equal.transparency = 1, equal.color = base.color, equal.auxColor = base.auxColor;
    ExpectSharing(hash.line, base, variants, equal);

    std::string key;
    cgm::LineAttributesMakeHashString(&base, key);
    // The key joins the integer fields and colour components with '|' and ends with the width to
    // six decimals.
    EXPECT_EQ(key, "1|255|0|0|1|255|255|255|2.000000");
}

TEST_F(Sharing, ShapeTextMarkerAndClipRecords)
{
    // Only the pointer value takes part in comparison; the address is never followed. A null
    // pattern must still make a different record.
    static cgm::PATTERN* const pattern = reinterpret_cast<cgm::PATTERN*>(0x1000);
    const cgm::SHAPE_ATTRIBUTES shape{1, 1, {1, 2, 3}, {4, 5, 6}, 1, 2, 0.5f, {7, 8, 9}, 3, pattern, {10, 11}, 12, 13, 1};
    std::vector<cgm::SHAPE_ATTRIBUTES> shapes(5, shape);
    shapes[0].interiorStyle = 2;
    shapes[1].pattern = nullptr;
    shapes[2].fillReferencePoint[1] = 0;
    shapes[3].transparentColorFlag = 0;
    shapes[4].edgeColor.red = 0;
    ExpectSharing(hash.shape, shape, shapes, shape);

    const cgm::TEXT_ATTRIBUTES text{12, 0, 1, 2, 0.5f, 0.5f, 0, 1, {1, 0}, {0, 1}, {0, 0, 0}, 15021, 0};
    std::vector<cgm::TEXT_ATTRIBUTES> texts(4, text);
    texts[0].height = 13;
    texts[1].up[0] = -1;
    texts[2].font = 1;
    texts[3].path = 2;
    cgm::TEXT_ATTRIBUTES trueType = text;
    trueType.trueType = 1;  // follows from the font: the same record
    ExpectSharing(hash.text, text, texts, trueType);

    const cgm::MARKER_ATTRIBUTES marker{10, {0, 0, 255}, 3};
    std::vector<cgm::MARKER_ATTRIBUTES> markers(2, marker);
    markers[0].type = 4;
    markers[1].size = 11;
    ExpectSharing(hash.marker, marker, markers, marker);

    using Clip = std::array<float, 4>;
    // 0.0 and -0.0 are equal floats: one record, one key.
    ExpectSharing(hash.clip, Clip{0, 0, 10, 10}, {Clip{0, 0, 10, 11}, Clip{1, 0, 10, 10}}, Clip{-0.0f, 0, 10, 10});
    std::string key;
    const float clip[4] = {-0.0f, 0.5f, 10, 10};
    cgm::ClipMakeHashString(clip, key);
    // Negative zero must be written as 0.000000, so both zeros hash alike. Each value is followed
    // by '|', the last one included.
    EXPECT_EQ(key, "0.000000|0.500000|10.000000|10.000000|");
}

TEST_F(Sharing, NotANumberIsOneRecord)
{
    // A width that is not a number, of either sign: one record, not one per primitive.
    cgm::LINE_ATTRIBUTES a{std::numeric_limits<float>::quiet_NaN(), 1, 0, {}, {}};
    cgm::LINE_ATTRIBUTES b = a;
    b.width = -b.width;
    // NaNs of either sign must compare as equal, or every primitive with such a width would add a
    // record of its own.
    EXPECT_EQ(Share(hash.line, a), Share(hash.line, b));
    EXPECT_EQ(hash.line.size(), 1u);
}

TEST_F(Sharing, ManyDistinctRecordsAllFoundAgain)
{
    constexpr int kRecords = 100000;
    std::vector<const void*> copies;
    for (int i = 0; i < kRecords; ++i) {
        // i/8 is exact in a float for every i below 100000, so width·8 recovers i exactly in the
        // visit below. The type cycles through 7 values.
        const cgm::LINE_ATTRIBUTES line{static_cast<float>(i) / 8, static_cast<std::uint8_t>(i % 7), 0, {}, {}};
        copies.push_back(cgm::HashIt(&hash.line, &line, message));
        ASSERT_NE(copies.back(), nullptr);
    }
    EXPECT_EQ(hash.line.size(), static_cast<std::size_t>(kRecords));
    // Holding 100000 records needs at least 50000 buckets, which shows the table has grown past
    // its starting size.
    EXPECT_GE(hash.line.bucketCount(), static_cast<std::size_t>(kRecords / 2));  // grown, not 1000
    for (int i = 0; i < kRecords; ++i) {
        const cgm::LINE_ATTRIBUTES line{static_cast<float>(i) / 8, static_cast<std::uint8_t>(i % 7), 0, {}, {}};
        ASSERT_EQ(cgm::HashIt(&hash.line, &line, message), copies[i]) << i;
        ASSERT_EQ(static_cast<const cgm::LINE_ATTRIBUTES*>(copies[i])->width, line.width);
    }
    EXPECT_EQ(hash.line.size(), static_cast<std::size_t>(kRecords));
    std::vector<int> seen(kRecords);
    // visit calls the function once per stored record, passing the context pointer along.
    hash.line.visit([](void* record, void* context) {
        auto& seen = *static_cast<std::vector<int>*>(context);
        ++seen[static_cast<std::size_t>(static_cast<const cgm::LINE_ATTRIBUTES*>(record)->width * 8)];
    }, &seen);
    EXPECT_EQ(seen, std::vector<int>(kRecords, 1));  // every copy once

    // Freeing empties every table; they stay usable; a new scan's HashInit empties them too.
    const cgm::MARKER_ATTRIBUTES marker{1, {}, 1};
    Share(hash.marker, marker);
    // A return of 1 is what freeing reports on success.
    EXPECT_EQ(cgm::HashFreeAll(&hash), 1);
    EXPECT_EQ(hash.line.size(), 0u);
    EXPECT_EQ(hash.marker.size(), 0u);
    Share(hash.marker, marker);
    cgm::HashInit(&hash);
    EXPECT_EQ(hash.marker.size(), 0u);
}

TEST(GetHashValue, TheDocumentedSum)
{
    EXPECT_EQ(cgm::GetHashValue("a", 1000), 97);
    // Each character adds 31 times the running sum: 97·31 + 98 = 3105, and 3105 mod 1000 = 105.
    EXPECT_EQ(cgm::GetHashValue("ab", 1000), (97 * 31 + 98) % 1000);
    EXPECT_EQ(cgm::GetHashValue("\xff", 1000), 1);  // characters are signed: -1, and |-1| = 1
    EXPECT_EQ(cgm::GetHashValue("", 100), 0);
    // This key sums to -2^31, whose magnitude only fits unsigned: 2147483648 mod 1000.
    EXPECT_EQ(cgm::GetHashValue("aAgaAXq", 1000), 648);
    // The same magnitude, 2147483648, taken mod 100 gives 48.
    EXPECT_EQ(cgm::GetHashValue("aAgaAXq", 100), 48);
}

TEST(ColorUsage, KeyAndCompare)
{
    // The first field is the usage count. Only the three colour components are compared and keyed,
    // so a and b, which differ only in count, are one colour.
    const cgm::COLOR_USAGE a{5, 1, 2, 3}, b{9, 1, 2, 3}, c{5, 1, 2, 4};
    EXPECT_EQ(cgm::TrackColorCompare(&a, &b), 0);  // the count is not part of the colour
    EXPECT_NE(cgm::TrackColorCompare(&a, &c), 0);
    std::string key;
    cgm::TrackColorMakeHashString(&a, key);
    EXPECT_EQ(key, "1|2|3");
}

}  // namespace

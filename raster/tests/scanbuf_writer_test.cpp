// The scan buffer writer: every scan kept in order, the store's growth, auxiliary data.
#include <gtest/gtest.h>

#include <vector>

#include "filter_harness.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using raster::test::Bytes;

Bytes scan_number(uint32_t i)
{
    return {uint8_t(i), uint8_t(i >> 8), 0xA5};
}

TEST(ScanBuffer, StoreGrowsToHoldEveryScan)
{
    const struct {
        uint32_t image_scans;  // what the image announces (0: unknown)
        uint32_t put;          // scans actually put
        uint32_t capacity;     // capacity after the 257th scan
        uint32_t final_capacity;
    } cases[] = {
        {300, 300, 300, 300},    // grows to the image's scan count
        {0, 600, 512, 1024},     // unknown count: doubles as often as needed
        {10, 300, 512, 512},     // a count below the scans put: doubles too
        {256, 257, 512, 512},    // the count is already the capacity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image_scans);
        RgbOptions options = test::default_options();
        RgbImage image = test::grey_image(3, c.image_scans);
        auto writer = scanbuf_init_output();
        EXPECT_EQ(scanbuf_get_buffer(*writer), nullptr);
        ASSERT_EQ(writer->open(options, image), 0);
        const ScanStore* store = scanbuf_get_buffer(*writer);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->count, 0u);
        EXPECT_EQ(store->capacity(), 256u);
        for (uint32_t i = 0; i < c.put; ++i) {
            Bytes scan = scan_number(i);
            ASSERT_EQ(writer->put_scan(options, image, scan.data()), 0);
            scan.assign(scan.size(), 0);  // the store keeps a copy, not the caller's buffer
            if (i == 255) {
                EXPECT_EQ(store->capacity(), 256u);
            } else if (i == 256) {
                EXPECT_EQ(store->capacity(), c.capacity);
            }
        }
        EXPECT_EQ(store->count, c.put);
        EXPECT_EQ(store->capacity(), c.final_capacity);
        for (uint32_t i = 0; i < c.put; ++i) {
            ASSERT_EQ(store->entries[i].scan, scan_number(i)) << i;
            EXPECT_TRUE(store->entries[i].aux.empty());
        }
        for (uint32_t i = c.put; i < store->capacity(); ++i) EXPECT_TRUE(store->entries[i].scan.empty()) << i;
        EXPECT_EQ(writer->end(options, image), 0);
        EXPECT_EQ(scanbuf_get_buffer(*writer), nullptr);
    }
}

TEST(ScanBuffer, KeepsTheAuxiliaryDataOfEachScan)
{
    RgbOptions options = test::default_options();
    RgbImage image = test::rgb_image(2, 3);
    Bytes aux = {1, 2, 3, 4};
    const Bytes scans[3] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}};
    auto writer = scanbuf_init_output();
    ASSERT_EQ(writer->open(options, image), 0);
    for (int i = 0; i < 3; ++i) {
        // The first scan comes without auxiliary data; the others with what the image holds
        // then, which changes after every scan.
        image.aux_data = i == 0 ? nullptr : aux.data();
        image.aux_size = i == 0 ? 0 : uint32_t(aux.size());
        ASSERT_EQ(writer->put_scan(options, image, scans[i].data()), 0);
        aux[0] = uint8_t(10 * (i + 1));
    }
    const ScanStore* store = scanbuf_get_buffer(*writer);
    ASSERT_EQ(store->count, 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store->entries[size_t(i)].scan, scans[i]);
    EXPECT_TRUE(store->entries[0].aux.empty());
    EXPECT_EQ(store->entries[1].aux, Bytes({10, 2, 3, 4}));
    EXPECT_EQ(store->entries[2].aux, Bytes({20, 2, 3, 4}));
    EXPECT_EQ(writer->end(options, image), 0);
}

TEST(ScanBuffer, OtherWritersHaveNoStore)
{
    RgbOptions options = test::default_options();
    RgbImage image = test::grey_image(3, 1);
    auto writer = null_init_output();
    ASSERT_EQ(writer->open(options, image), 0);
    EXPECT_EQ(scanbuf_get_buffer(*writer), nullptr);
    EXPECT_EQ(writer->end(options, image), 0);
}

}  // namespace

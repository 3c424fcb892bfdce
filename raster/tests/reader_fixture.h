#pragma once
// Helpers of the Group 4, CALS and JPEG tests: fixture bytes and bitmaps, decoded lines as
// bitmap rows after the checks every decoded line must pass, and a reader opened on a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "pnm_fixture.h"

namespace readertest {

using raster::test::Bytes;

// A netpbm fixture of data/ (the shared reader looks in data/rotation/).
inline raster::test::Pnm read_pnm(const std::string& name)
{
    return raster::test::read_pnm("../" + name);
}

// The runs (white first) as a packed bitmap row; a test failure unless they fill the width
// exactly, number at most width + 1 and leave no run but the first empty.
inline Bytes line_bits(const uint32_t* runs, uint32_t count, uint32_t width)
{
    EXPECT_LE(count, width + 1);
    for (uint32_t i = 1; i < count; ++i) EXPECT_GT(runs[i], 0u) << "run " << i;
    return raster::test::runs_to_bits(reinterpret_cast<const uint8_t*>(runs), count, width);
}

// A reader of the format, opened by open() on a file with default options.
template <raster::RgbInputInit Init>
class ReaderTest : public testing::Test {
protected:
    void SetUp() override { raster::rgb_default_options(&options_); }

    void open(const std::string& path)
    {
        options_.input_file = path;
        reader_ = Init();
        ASSERT_EQ(reader_->open(options_, image_), 0);
    }

    raster::RgbOptions options_;
    raster::RgbImage image_;
    std::unique_ptr<raster::RgbInputDriver> reader_;
};

}  // namespace readertest

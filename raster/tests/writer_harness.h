#pragma once
// Runs an output driver over test rows, as a pass would, and reads back the file it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "filter_harness.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace raster::test {

struct Written {
    Bytes bytes;           // the file as written
    std::string messages;  // standard error meanwhile
};

inline Written write_rows(RgbOutputInit init, RgbOptions& options, RgbImage image, const std::vector<Bytes>& rows,
                          const std::string& path)
{
    testing::internal::CaptureStderr();
    auto writer = init();
    EXPECT_EQ(writer->open(options, image), 0);
    for (const Bytes& row : rows) EXPECT_EQ(writer->put_scan(options, image, row.data()), 0);
    EXPECT_EQ(writer->end(options, image), 0);
    Written w;
    w.messages = testing::internal::GetCapturedStderr();
    w.bytes = rtltest::read_file(path);
    return w;
}

// A scratch directory and default options that name the writer's file in it.
class FileWriterTest : public testing::Test {
protected:
    FileWriterTest(RgbOutputInit init, const char* file_name) : init_(init)
    {
        options_ = default_options();
        options_.output_file = dir_.path() + file_name;
    }

    // The file's bytes; standard error goes to err_.
    Bytes write(const RgbImage& image, const std::vector<Bytes>& rows = {})
    {
        Written w = write_rows(init_, options_, image, rows, *options_.output_file);
        err_ = w.messages;
        return w.bytes;
    }

    ScratchDir dir_;
    RgbOptions options_;
    std::string err_;

private:
    RgbOutputInit init_;
};

}  // namespace raster::test

// The COT writer: header bytes as laid out for Intergraph readers, rows, refusals, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "writer_harness.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using raster::test::Bytes;

class CotWriterTest : public test::FileWriterTest {
protected:
    CotWriterTest() : FileWriterTest(ig_init_output, "image.cot") {}
};

// The three header blocks with every field other than the colour table written out by hand.
Bytes header(std::initializer_list<uint8_t> pixels, std::initializer_list<uint8_t> lines)
{
    Bytes h(1536, 0);
    const uint8_t start[] = {0x08, 0x09, 0xFE, 0x02, 0x02, 0x00};  // type code, 766 words, data type 2
    std::copy(std::begin(start), std::end(start), h.begin());
    std::copy(pixels.begin(), pixels.end(), h.begin() + 184);
    std::copy(lines.begin(), lines.end(), h.begin() + 188);
    h[511] = 1;
    h[532] = 1;  // colour table type 1; 0 entries at 536
    return h;
}

std::vector<Bytes> rows_of(uint32_t width, uint32_t scans)
{
    std::vector<Bytes> rows(scans, Bytes(width));
    for (uint32_t r = 0; r < scans; ++r)
        for (uint32_t i = 0; i < width; ++i) rows[r][i] = uint8_t(7 * r + i);
    return rows;
}

TEST_F(CotWriterTest, PaletteImage)
{
    uint8_t palette[768];
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = uint8_t(i);
        palette[3 * i + 1] = uint8_t(255 - i);
        palette[3 * i + 2] = uint8_t(i * 7);
    }
    const std::vector<Bytes> rows = rows_of(100, 50);
    const Bytes file = write(test::palette_image(100, 50, palette), rows);

    Bytes want = header({100, 0, 0, 0}, {50, 0, 0, 0});
    std::copy(std::begin(palette), std::end(palette), want.begin() + 768);
    for (const Bytes& row : rows) want.insert(want.end(), row.begin(), row.end());
    ASSERT_EQ(file.size(), 1536u + 5000u);
    EXPECT_EQ(file, want);
    // Entry 85 straddles the second and third blocks.
    EXPECT_EQ(file[1023], 85);
    EXPECT_EQ(file[1024], 170);
    EXPECT_EQ(err_, "%RASTER-I-OUTPUT File is " + *options_.output_file + "\n");
}

TEST_F(CotWriterTest, GreyImageGetsAGreyColourTable)
{
    const std::vector<Bytes> rows = rows_of(300, 2);
    const Bytes file = write(test::grey_image(300, 2), rows);
    Bytes want = header({0x2C, 0x01, 0, 0}, {2, 0, 0, 0});
    for (int i = 0; i < 256; ++i) want[size_t(768 + 3 * i)] = want[size_t(769 + 3 * i)] = want[size_t(770 + 3 * i)] = uint8_t(i);
    for (const Bytes& row : rows) want.insert(want.end(), row.begin(), row.end());
    EXPECT_EQ(file, want);
}

TEST_F(CotWriterTest, RefusesWhatIsNotOneByteAPixel)
{
    for (const RgbImage& image : {test::rgb_image(4, 1), test::packed_image(16, 1), test::runs_image(16, 1)}) {
        RgbImage copy = image;
        EXPECT_EQ(ig_init_output()->open(options_, copy), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(*options_.output_file));
}

TEST_F(CotWriterTest, Failures)
{
    options_.output_file = dir_.path() + "missing/image.cot";
    RgbImage image = test::grey_image(100000, 1);
    EXPECT_EXIT(ig_init_output()->open(options_, image), testing::ExitedWithCode(5),
                "^%RASTER-E-COTOPEN, could not open file File is .*/missing/image.cot.\n$");

    // A full device: the long row fails as it is written, and a file whose buffered bytes
    // never arrived is a failed end, not a written file.
    options_.output_file = "/dev/full";
    const Bytes row(100000, 1);
    auto writer = ig_init_output();
    ASSERT_EQ(writer->open(options_, image), 0);
    EXPECT_EQ(writer->put_scan(options_, image, row.data()), 1);
    EXPECT_EQ(writer->end(options_, image), 1);

    auto header_only = ig_init_output();
    ASSERT_EQ(header_only->open(options_, image), 0);
    EXPECT_EQ(header_only->end(options_, image), 1);
}

// Both file writers name their file after the request when no output file name is given.
TEST(FileWriters, DefaultNameFromTheRequest)
{
    const struct {
        RgbOutputInit init;
        const char* extension;
        std::string start;
    } cases[] = {{pcl_init_output, ".pcl", "\x1b%-12345X"}, {ig_init_output, ".cot", "\x08\x09"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        ScratchDir dir;
        RgbOptions options = test::default_options();
        options.request_path = dir.path() + "request";
        const std::string path = options.request_path + c.extension;
        const test::Written w = test::write_rows(c.init, options, test::grey_image(1, 1), {}, path);
        EXPECT_EQ(w.messages, "%RASTER-I-OUTPUT File is " + path + "\n");
        EXPECT_EQ(std::string(w.bytes.begin(), w.bytes.end()).substr(0, c.start.size()), c.start);
    }
}

}  // namespace

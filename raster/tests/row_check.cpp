/*
 * Test helpers that read an image's rows through the row reader, both plain and turned, and
 * compare them with an expected image. `turned` builds the expected turned image from a plain one,
 * and `from_inks` builds an expected RGB image from four-sample pixels. `expect_rows` opens the
 * file with `rgb_open`, checks the reported size and colour specification, reads every row plus
 * one extra, and then closes the reader. Case names come from file paths.
 */
#include "row_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "rows/row_reader.h"
#include "scratch_dir.h"

namespace rowcheck {
namespace {

// Kind '4' maps to bitmap rows and '5' to grey rows; any other kind maps to RGB rows.
int colour_specification_of(char kind)
{
    return kind == '4' ? raster::kBilevelRows : kind == '5' ? raster::kGreyRows : raster::kRgbRows;
}

size_t pixel_bytes(char kind)
{
    // Bitmaps also get 1 here, but their row lengths are worked out separately from the packed
    // width.
    return kind == '6' ? 3 : 1;
}

bool bit(const std::vector<uint8_t>& row, int x)
{
    // Pixel x is counted from the most significant bit of byte x / 8, so x = 10 reads bit 5 of
    // byte 1.
    return (row[size_t(x) / 8] >> (7 - x % 8)) & 1;
}

// The row's bytes that hold pixels: bits past the width of a bitmap row are not pixels.
std::vector<uint8_t> pixels_of(const uint8_t* row, const Image& image)
{
    std::vector<uint8_t> bytes(row, row + image.row_bytes);
    // For width 10, 10 % 8 = 2 and the mask is 0xC0, which keeps only the last byte's two pixel
    // bits.
    if (image.kind == '4' && image.width % 8) bytes.back() &= uint8_t(0xFF << (8 - image.width % 8));
    return bytes;
}

}  // namespace

// Output pixel (x, y) takes column y of input row height - 1 - x; with a 3-row input, output
// column 0 comes from row 2.
Image turned(const Image& image)
{
    Image out;
    out.kind = image.kind;
    out.width = image.height;
    out.height = image.width;
    const size_t n = pixel_bytes(image.kind);
    // Bitmap rows pack 8 pixels per byte, rounded up.
    out.row_bytes = image.kind == '4' ? size_t(out.width + 7) / 8 : size_t(out.width) * n;
    // (x, y) goes to (height - 1 - y, x).
    for (int y = 0; y < out.height; ++y) {
        std::vector<uint8_t> row(out.row_bytes);
        for (int x = 0; x < out.width; ++x) {
            const std::vector<uint8_t>& source = image.rows[size_t(image.height - 1 - x)];
            if (image.kind == '4') {
                if (bit(source, y)) row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
            } else {
                std::memcpy(&row[size_t(x) * n], &source[size_t(y) * n], n);
            }
        }
        out.rows.push_back(row);
    }
    return out;
}

Image from_inks(const std::vector<uint8_t>& inks, int width, int height)
{
    Image out;
    out.kind = '6';
    out.width = width;
    out.height = height;
    out.row_bytes = size_t(width) * 3;
    EXPECT_EQ(inks.size(), size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &inks[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // The fourth sample is added to each of the first three, capped at 255, then inverted:
            // (10, 0, 0, 250) gives (0, 5, 5).
            for (int c = 0; c < 3; ++c) row.push_back(uint8_t(255 - std::min(p[c] + p[3], 255)));
        }
        out.rows.push_back(row);
    }
    return out;
}

void expect_rows(const std::string& path, int rotate, const Image& expected)
{
    SCOPED_TRACE(path + (rotate ? " turned" : ""));
    ScratchDir work;  // for the turn's temporary files
    ScopedEnv work_env("YDNWRK", work.path().c_str());
    uint32_t columns = 0, rows = 0;
    int colour_specification = -1;
    const char* message = nullptr;
    raster::RgbReader* reader =
        raster::rgb_open(path.c_str(), rotate, &columns, &rows, &colour_specification, &message);
    ASSERT_NE(reader, nullptr) << message;
    EXPECT_EQ(columns, uint32_t(expected.width));
    EXPECT_EQ(rows, uint32_t(expected.height));
    EXPECT_EQ(colour_specification, colour_specification_of(expected.kind));
    // Every row, then one more; a row that differs stops the reading.
    const auto read_all = [&] {
        for (int y = 0; y < expected.height; ++y) {
            const uint8_t* row = raster::rgb_get_scan(reader, &message);
            ASSERT_NE(row, nullptr) << "row " << y << ": " << message;
            // An ASSERT failure here returns only from the lambda, so the reader is still closed
            // below.
            ASSERT_EQ(pixels_of(row, expected), pixels_of(expected.rows[size_t(y)].data(), expected)) << "row " << y;
        }
        EXPECT_EQ(raster::rgb_get_scan(reader, &message), nullptr);
        // For 20 rows, the extra read must report "Request for scan 21 in image of 20 scans".
        EXPECT_EQ(std::string(message), "Request for scan " + std::to_string(rows + 1) + " in image of " +
                                            std::to_string(rows) + " scans");
    };
    // Rows are read only when the reported size matches the expected one.
    if (columns == uint32_t(expected.width) && rows == uint32_t(expected.height)) read_all();
    EXPECT_EQ(raster::rgb_close(reader), 0);
}

void expect_rows_both_ways(const std::string& path, const std::string& expected_pnm)
{
    const Image expected = rtltest::read_pnm(expected_pnm);
    expect_rows(path, 0, expected);
    // The turned read is compared with the expected image turned by `turned`.
    expect_rows(path, 1, turned(expected));
}

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.file;
}

std::string case_name(const testing::TestParamInfo<FileCase>& info)
{
    return file_case_name(info.param.file);
}

std::string file_case_name(const std::string& path)
{
    // A leading "data/" is dropped and other non-alphanumerics become underscores: "data/grey.pgm"
    // gives "grey_pgm".
    std::string name = path.rfind("data/", 0) == 0 ? path.substr(5) : path;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace rowcheck

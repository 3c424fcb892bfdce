// The JPEG reader: files of cjpeg, pnmtojpeg and ImageMagick read scan by scan and compared
// with jpegtopnm and ImageMagick, early ends and corrupt files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/image.h"
#include "core/options.h"
#include "file_bytes.h"
#include "reader_fixture.h"
#include "readers/readers.h"
#include "scratch_dir.h"

namespace raster {
namespace {

using test::Bytes;

// Where the first marker of the code (after the start of image) begins; the size when none.
size_t marker(const Bytes& jpeg, uint8_t code)
{
    // Scanning from byte 2 passes over the start-of-image pair FF D8, and the bound i + 1 < size
    // keeps the second byte of each pair inside the data; for FF D8 FF DB the search for DB
    // returns 2.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == code) return i;
    // Returning the size for a missing code lets callers test success with a less-than against the
    // size, as the ASSERT_LT checks below do.
    return jpeg.size();
}

class JpegReader : public readertest::ReaderTest<jpeg_init_input> {
protected:
    // Reads the given count of lines, each into a new buffer sized from image_.bytes_per_scan, so
    // open must come first; every get_scan must return 0.
    std::vector<Bytes> read(uint32_t scans)
    {
        std::vector<Bytes> rows;
        for (uint32_t y = 0; y < scans; ++y) {
            rows.emplace_back(image_.bytes_per_scan);
            EXPECT_EQ(reader_->get_scan(options_, image_, rows.back().data()), 0);
        }
        return rows;
    }
};

// Each case checks the description the reader fills at open against the jpegtopnm PNM, then every
// line byte for byte, and that reading and ending print nothing to stderr.
TEST_F(JpegReader, GreyAndColourFilesMatchJpegtopnm)
{
    const struct {
        const char* jpeg;
        const char* pnm;
        int model, layout, samples;
    } cases[] = {
        {"data/jpeg-grey.jpg", "jpeg-grey.pgm", kGrey, kOneSample, 1},  // cjpeg -grayscale
        {"data/jpeg-ycc.jpg", "jpeg-ycc.ppm", kRgb, kInterleaved, 3},   // pnmtojpeg, YCbCr
        {"data/jpeg-rgb.jpg", "jpeg-rgb.ppm", kRgb, kInterleaved, 3},   // cjpeg -rgb
        {"data/jpeg-progressive.jpg", "jpeg-progressive.ppm", kRgb, kInterleaved, 3},  // cjpeg -progressive
        {"data/jpeg-arithmetic.jpg", "jpeg-arithmetic.ppm", kRgb, kInterleaved, 3},    // ... -arithmetic
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jpeg);
        const test::Pnm expected = readertest::read_pnm(c.pnm);
        open(c.jpeg);
        EXPECT_EQ(image_.scans, expected.height);
        EXPECT_EQ(image_.pixels_per_scan, expected.width);
        EXPECT_EQ(image_.samples_per_pixel, c.samples);
        EXPECT_EQ(image_.bits_per_sample, 8);
        EXPECT_EQ(image_.bytes_per_scan, expected.width * expected.depth);
        EXPECT_EQ(image_.colour_model, c.model);
        EXPECT_EQ(image_.scan_layout, c.layout);
        EXPECT_EQ(image_.x_resolution, 0.0f);
        testing::internal::CaptureStderr();
        EXPECT_EQ(read(image_.scans), expected.rows);
        EXPECT_EQ(reader_->end(options_, image_), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(JpegReader, AdobeCmykIsInverted)
{
    // ImageMagick writes Adobe CMYK and reads it back as ink amounts.
    const Bytes ink = filebytes::read<Bytes>("data/jpeg-cmyk.ink");
    open("data/jpeg-cmyk.jpg");
    EXPECT_EQ(image_.colour_model, kCmyk);
    EXPECT_EQ(image_.scan_layout, kInterleaved);
    EXPECT_EQ(image_.samples_per_pixel, 4);
    // 23 pixels of four samples each.
    EXPECT_EQ(image_.bytes_per_scan, 4 * 23u);
    EXPECT_EQ(image_.cmyk_polarity, 0);
    Bytes stored;
    for (const Bytes& row : read(image_.scans)) stored.insert(stored.end(), row.begin(), row.end());
    ASSERT_EQ(stored.size(), ink.size());
    // Each stored sample is 255 minus the ink amount, so ink 55 is stored as 200; this matches the
    // cmyk_polarity of 0 checked above.
    for (size_t i = 0; i < ink.size(); ++i) ASSERT_EQ(255 - stored[i], ink[i]) << "sample " << i;
    EXPECT_EQ(reader_->end(options_, image_), 0);
}

// A small JPEG written by libjpeg itself, for layouts that no command-line encoder writes.
std::string write_jpeg(const ScratchDir& dir, int components, J_COLOR_SPACE space, bool adobe)
{
    // Builds a 4 x 2 image whose every sample is 100, so only the colour layout and the Adobe
    // marker vary between calls.
    const std::string path = dir.path() + "made.jpg";
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = 4;
    c.image_height = 2;
    c.input_components = components;
    c.in_color_space = space;
    // jpeg_set_defaults picks a colour space from in_color_space, so jpeg_set_colorspace must
    // follow it to force the stored space to the one asked for.
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, space);
    // Set after jpeg_set_colorspace, which turns the Adobe marker on for CMYK; set earlier, the
    // false would be overwritten.
    c.write_Adobe_marker = adobe;
    jpeg_start_compress(&c, TRUE);
    Bytes row(4 * size_t(components), 100);
    for (int y = 0; y < 2; ++y) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return path;
}

TEST_F(JpegReader, CmykWithoutAdobeMarkerHoldsInk)
{
    ScratchDir dir;
    open(write_jpeg(dir, 4, JCS_CMYK, false));
    EXPECT_EQ(image_.colour_model, kCmyk);
    // With no Adobe marker the samples are taken as ink, the reverse of the Adobe file's polarity
    // 0.
    EXPECT_EQ(image_.cmyk_polarity, 1);
    EXPECT_EQ(reader_->end(options_, image_), 0);
}

TEST_F(JpegReader, UnsupportedColourSpaceIsFatal)
{
    ScratchDir dir;
    // Two components in an unknown colour space is a layout the reader has no colour model for, so
    // open exits with code 5 and names the file.
    const std::string path = write_jpeg(dir, 2, JCS_UNKNOWN, false);
    EXPECT_EXIT(open(path), testing::ExitedWithCode(5),
                "^%RASTER-E-ZOV_JPEGCS Colourspace of JPEG file not supported : " + path + "\n$");
}

// An information run reads no line, and a preview may stop part way: neither ends the program.
TEST_F(JpegReader, EarlyEndsAreAbandonedQuietly)
{
    // One capture spans both runs, so the final check shows that neither ending after no lines nor
    // ending after 3 of the lines printed anything.
    testing::internal::CaptureStderr();
    options_.information = 1;
    open("data/jpeg-ycc.jpg");
    EXPECT_EQ(reader_->end(options_, image_), 0);

    options_.information = 0;
    open("data/jpeg-ycc.jpg");
    read(3);
    EXPECT_EQ(reader_->end(options_, image_), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(JpegReader, TruncatedFileStillGivesEveryLine)
{
    ScratchDir dir;
    // Cut half way through the coded data that follows the start-of-scan marker.
    const Bytes whole = filebytes::read<Bytes>("data/jpeg-ycc.jpg");
    const size_t sos = marker(whole, 0xda);
    ASSERT_LT(sos, whole.size());
    // Keeps the bytes up to the midpoint between the start-of-scan marker and the file's end; with
    // the marker at 600 in a 2000-byte file, 1300 bytes are kept.
    open(dir.write("cut.jpg", std::string(whole.begin(), whole.begin() + long((sos + whole.size()) / 2))));
    testing::internal::CaptureStderr();
    // All 17 lines still come back with get_scan returning 0, while libjpeg's warning about the
    // early end goes to stderr.
    EXPECT_EQ(read(image_.scans).size(), 17u);
    EXPECT_EQ(reader_->end(options_, image_), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Premature end of JPEG file"), std::string::npos);
}

TEST_F(JpegReader, CorruptFilesEndWithTheLibraryMessage)
{
    ScratchDir dir;
    Bytes grey = filebytes::read<Bytes>("data/jpeg-grey.jpg");
    const size_t sof = marker(grey, 0xc0);
    ASSERT_LT(sof + 4, grey.size());
    // After FF C0 come two length bytes, so sof + 4 is the sample-precision byte; 12 is a
    // precision this build refuses, and libjpeg's message ends the run with code 1.
    grey[sof + 4] = 12;  // sample precision
    const std::string precision = dir.write("precision.jpg", std::string(grey.begin(), grey.end()));
    EXPECT_EXIT(open(precision), testing::ExitedWithCode(1), "^Unsupported JPEG data precision 12\n$");

    const std::string text = dir.write("text.jpg", "not a JPEG file");
    EXPECT_EXIT(open(text), testing::ExitedWithCode(1), "^Not a JPEG file: starts with 0x6e 0x6f\n$");

    // A file that does not exist exits with code 4 and the system's error text after the path.
    EXPECT_EXIT(open(dir.path() + "none.jpg"), testing::ExitedWithCode(4),
                "^%RASTER-E-FOPENR File read open error. " + dir.path() + "none.jpg : No such file or directory\n$");
}

}  // namespace
}  // namespace raster

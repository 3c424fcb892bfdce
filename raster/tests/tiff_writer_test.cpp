// The viewer build's TIFF writer, read back through libtiff.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/options.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using Bytes = std::vector<uint8_t>;

// Fixture giving each test its own temporary directory; the request path points into it, and the
// tests expect the writer to put its output beside that path as request.tif.
class TiffWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/tiffwriterXXXXXX";
        dir_ = mkdtemp(pattern);
        rgb_default_options(&options_);
        options_.request_path = dir_ + "/request";
    }
    void TearDown() override
    {
        // Only request.tif is removed first, because rmdir removes nothing but an empty directory.
        std::remove((dir_ + "/request.tif").c_str());
        rmdir(dir_.c_str());
    }

    // Runs one full open, put_scan for each scan, end cycle and requires each call to return 0; an
    // ASSERT failure here returns from this helper, not from the calling test.
    void write(RgbImage image, const std::vector<Bytes>& scans)
    {
        testing::internal::CaptureStderr();
        auto writer = tiff_init_output();
        ASSERT_EQ(writer->open(options_, image), 0);
        for (const Bytes& s : scans) ASSERT_EQ(writer->put_scan(options_, image, s.data()), 0);
        ASSERT_EQ(writer->end(options_, image), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string line = "%RASTER-I-OUTPUT File is " + dir_ + "/request.tif\n";
        // Compares the tail of stderr with the expected output line; std::min keeps substr in
        // range when stderr is shorter than the line. With 10 bytes captured and a 40-byte line,
        // the whole 10 bytes are compared and the check fails instead of throwing.
        EXPECT_EQ(err.substr(err.size() - std::min(err.size(), line.size())), line);
    }

    // Tags and every row (every plane of it) as libtiff reads them back.
    struct Back {
        // Zero defaults mean that a tag libtiff does not return reads back as 0.
        uint16_t compression = 0, photometric = 0, planar = 0, samples = 0;
        uint32_t length = 0, rows_per_strip = 0;
        std::vector<Bytes> rows;
    };
    Back read_back()
    {
        Back b;
        TIFF* tif = TIFFOpen((dir_ + "/request.tif").c_str(), "r");
        EXPECT_NE(tif, nullptr);
        // Returning the empty Back lets the test go on with a non-fatal failure instead of
        // dereferencing a null handle.
        if (!tif) return b;
        TIFFGetField(tif, TIFFTAG_COMPRESSION, &b.compression);
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &b.photometric);
        TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &b.planar);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &b.samples);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &b.length);
        TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &b.rows_per_strip);
        // With separate planes, each sample is read as its own scanline and the reads are joined,
        // so a row matches a scan that holds its planes one after another. For 3 samples and width
        // 2, that is three 2-byte reads making 6 bytes.
        const uint16_t planes = b.planar == PLANARCONFIG_SEPARATE ? b.samples : 1;
        // For separate planes, TIFFScanlineSize is the size of one plane's row, which suits the
        // per-plane reads below.
        Bytes line(size_t(TIFFScanlineSize(tif)));
        for (uint32_t y = 0; y < b.length; ++y) {
            Bytes row;
            for (uint16_t p = 0; p < planes; ++p) {
                EXPECT_GE(TIFFReadScanline(tif, line.data(), y, p), 0);
                row.insert(row.end(), line.begin(), line.end());
            }
            b.rows.push_back(row);
        }
        TIFFClose(tif);
        return b;
    }

    std::string dir_;
    RgbOptions options_;
};

RgbImage image_of(int model, int layout, int16_t samples, int16_t bits, uint32_t pixels, uint32_t scans,
                  uint32_t bytes)
{
    RgbImage image;
    rgb_init_image(&image);
    image.colour_model = model;
    image.scan_layout = layout;
    image.samples_per_pixel = samples;
    image.bits_per_sample = bits;
    image.pixels_per_scan = pixels;
    image.scans = scans;
    image.bytes_per_scan = bytes;
    return image;
}

TEST_F(TiffWriterTest, ModelsLayoutsAndCompressions)
{
    // Ten one-bit pixels fill two bytes each: 0x80 and 0x40 are pixels 8 and 9, and the last six
    // bits are zero padding.
    const std::vector<Bytes> bilevel = {{0xF0, 0x80}, {0x0F, 0x40}};
    options_.output_compression = "g4";
    write(image_of(kBilevel, kOneSample, 1, 1, 10, 2, 2), bilevel);
    Back b = read_back();
    EXPECT_EQ(b.compression, COMPRESSION_CCITTFAX4);
    EXPECT_EQ(b.photometric, PHOTOMETRIC_MINISWHITE);
    EXPECT_EQ(b.rows_per_strip, 4096u);
    EXPECT_EQ(b.rows, bilevel);

    // CCITT codes only suit one bit: grey falls back to PackBits.
    const std::vector<Bytes> grey = {{0, 100, 255}};
    // Compression is still "g4" from above, so this write exercises the fallback for an 8-bit
    // image.
    write(image_of(kGrey, kOneSample, 1, 8, 3, 1, 3), grey);
    b = read_back();
    EXPECT_EQ(b.compression, COMPRESSION_PACKBITS);
    EXPECT_EQ(b.photometric, PHOTOMETRIC_MINISBLACK);
    EXPECT_EQ(b.rows, grey);

    // Plane-separated RGB: each plane is its own sample, one row per strip.
    options_.output_compression = "deflate";
    // Each scan is red, then green, then blue, two pixels per plane: 1 and 2 are red, 10 and 20
    // green, 100 and 200 blue.
    const std::vector<Bytes> planes = {{1, 2, 10, 20, 100, 200}, {3, 4, 30, 40, 150, 250}};
    write(image_of(kRgb, kPlanes, 3, 8, 2, 2, 6), planes);
    b = read_back();
    EXPECT_EQ(b.compression, COMPRESSION_DEFLATE);
    EXPECT_EQ(b.photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(b.planar, PLANARCONFIG_SEPARATE);
    EXPECT_EQ(b.rows_per_strip, 1u);
    EXPECT_EQ(b.rows, planes);

    // An image of unknown length takes the rows written.
    options_.output_compression = "none";
    // Zero scans marks the length as unknown; three scans are written, so the file must report a
    // length of 3.
    write(image_of(kRgb, kInterleaved, 3, 8, 1, 0, 3), {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    b = read_back();
    EXPECT_EQ(b.compression, COMPRESSION_NONE);
    EXPECT_EQ(b.length, 3u);
    EXPECT_EQ(b.rows, std::vector<Bytes>({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
}

TEST_F(TiffWriterTest, WriteFailuresAreReported)
{
    // A file size limit cuts the image short: the writer must not report success.
    options_.output_compression = "none";
    // Eight scans of 4096 bytes make 32768 bytes of pixels against a 16384-byte file size limit.
    RgbImage image = image_of(kGrey, kOneSample, 1, 8, 4096, 8, 4096);
    // Runs inside EXPECT_EXIT's child process, so the limit and the ignored SIGXFSZ never reach
    // the test process. With the signal ignored, a write past the limit fails with an error
    // instead of killing the process. Exit code 3 comes only when the summed return values are
    // positive.
    const auto limited = [&] {
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        const Bytes scan(4096, 7);
        auto writer = tiff_init_output();
        writer->open(options_, image);
        int failures = 0;
        for (int i = 0; i < 8; ++i) failures += writer->put_scan(options_, image, scan.data());
        failures += writer->end(options_, image);
        std::exit(failures > 0 ? 3 : 0);
    };
    EXPECT_EXIT(limited(), testing::ExitedWithCode(3), "");

    // The missing directory makes the open fail; open must end the process with status 1 and print
    // a message matching this pattern.
    options_.output_file = dir_ + "/missing/x.tif";
    EXPECT_EXIT(tiff_init_output()->open(options_, image), testing::ExitedWithCode(1),
                "TIFFOPEN Tiff library open error. File is .*/missing/x.tif.\n");
}

}  // namespace

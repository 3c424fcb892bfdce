/*
 * Tests raster identification and sizing: fixture files of each format through identify, a given
 * dpi overriding file resolution, first-byte recognisers and Intergraph type codes. It builds
 * Intergraph, Autotrol and BMP headers in either byte order and checks short files, GIF and
 * libjpeg failures, unopenable files and the TIFF description text.
 */
#include <fstream>
#include <iterator>

#include "autotrol_bytes.h"
#include "fileid/raster_formats.h"
#include "test_util.h"

namespace {

using fileid_test::bin;
using fileid_test::Bytes;
using fileid_test::data;
using fileid_test::identify;
using fileid_test::size_with;
using fileid_test::TempDir;

// Every fixture is 37 x 23 pixels; sizes in inches follow the resolutions make-fixtures.sh gave.
TEST(FileidRasterFiles, TypeExtentAndSize)
{
    struct Row {
        const char* file;
        const char* type;
        int status;
        double width, height;  // inches, 0 when not known
        const char* units;
    };
    // res-cm.tif resolves to 254 dpi, and res-inch.tif to 150 across and 75 down. The JPEG
    // densities give 150 and 254 dpi but keep the units "pixels", while a TIFF resolution switches
    // them to "inches". Files without a resolution get status 1 and zero inches.
    const Row rows[] = {
        {"res-cm.tif", "tiff", 0, 37 / 254.0, 23 / 254.0, "inches"},
        {"res-inch.tif", "tiff", 0, 37 / 150.0, 23 / 75.0, "inches"},
        {"nores.tif", "tiff", 1, 0, 0, "pixels"},
        {"nores-mm.tif", "tiff", 1, 0, 0, "pixels"},
        {"density-inch.jpg", "jpeg", 0, 37 / 150.0, 23 / 150.0, "pixels"},
        {"density-cm.jpg", "jpeg", 0, 37 / 254.0, 23 / 254.0, "pixels"},
        {"nodensity.jpg", "jpeg", 1, 0, 0, "pixels"},
        {"plain.gif", "gif", 1, 0, 0, "pixels"},
        {"comment.gif", "gif", 1, 0, 0, "pixels"},
        {"page.gif", "gif", 1, 0, 0, "pixels"},
        {"gif87.gif", "gif", 1, 0, 0, "pixels"},
        {"im.xwd", "xwd", 1, 0, 0, "pixels"},
        {"netpbm.xwd", "xwd", 1, 0, 0, "pixels"},
        {"im.sun", "sun", 1, 0, 0, "pixels"},
        {"netpbm.ras", "sun", 1, 0, 0, "pixels"},
        {"im.sgi", "sgi", 1, 0, 0, "pixels"},
        {"netpbm.sgi", "sgi", 1, 0, 0, "pixels"},
        {"bmp3.bmp", "bmp", 1, 0, 0, "pixels"},
        {"windows.bmp", "bmp", 1, 0, 0, "pixels"},
        {"v5.bmp", "bmp", 1, 0, 0, "pixels"},
        {"os2.bmp", "bmp", 1, 0, 0, "pixels"},
        {"im.pcx", "pcx", 1, 0, 0, "pixels"},
        {"netpbm.pcx", "pcx", 1, 0, 0, "pixels"},
        {"im.cal", "CALS raster", 1, 0, 0, "pixels"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto r = identify(data(row.file));
        ASSERT_EQ(r.answer, 1);
        EXPECT_STREQ(r.type, row.type);
        EXPECT_EQ(r.status, row.status);
        ASSERT_EQ(r.count, 1);
        // The first two record values are 0 in every row.
        EXPECT_EQ(r.values[0], 0);
        EXPECT_EQ(r.values[1], 0);
        EXPECT_EQ(r.values[2], 37);
        EXPECT_EQ(r.values[3], 23);
        EXPECT_DOUBLE_EQ(r.values[4], row.width);
        EXPECT_DOUBLE_EQ(r.values[5], row.height);
        EXPECT_EQ(r.units, row.units);
        // Only an extent-only result carries the "no dpi information" message.
        EXPECT_EQ(r.message, row.status == 1 ? "no dpi information" : "");
    }
}

TEST(FileidRasterFiles, GivenDpiOverridesTheFile)
{
    for (const char* file : {"res-cm.tif", "density-inch.jpg", "im.sgi"}) {
        SCOPED_TRACE(file);
        // dpi 100 replaces each file's resolution: 37 and 23 pixels become 0.37 and 0.23 inches,
        // with status 0 even for the SGI file that has none, and units go back to pixels.
        const auto r = identify(data(file), 100);
        EXPECT_EQ(r.status, 0);
        EXPECT_DOUBLE_EQ(r.values[4], 0.37);
        EXPECT_DOUBLE_EQ(r.values[5], 0.23);
        EXPECT_EQ(r.units, "pixels");
    }
}

TEST(FileidRecognisers, FirstBytes)
{
    TempDir dir;
    struct Row {
        int (*recognise)(const char*);
        std::string bytes;
        int expected;
    };
    // The rejected rows differ from an accepted one in byte order or a single byte. An Intergraph
    // file starting 09 08 holds its type code big-endian, so 00 41 reads as an accepted 65, but 18
    // 00 is not 24.
    const Row rows[] = {
        {fileid::is_tiff, bin("II\x2a\0"), 1},
        {fileid::is_tiff, bin("MM\0\x2a"), 1},
        {fileid::is_tiff, bin("II\0\x2a"), 0},
        {fileid::is_jpeg, "\xff\xd8\xff", 1},
        {fileid::is_jpeg, "\xff\xd8\xfe", 0},
        {fileid::is_gif, "GIF87a", 1},
        {fileid::is_gif, "GIF88a", 0},
        {fileid::is_xwd, bin("\0\0\0\x64\0\0\0\x07"), 1},
        {fileid::is_xwd, bin("\0\0\0\x64\x07\0\0\0"), 0},
        {fileid::is_sun, "\x59\xa6\x6a\x95", 1},
        {fileid::is_sgi, "\x01\xda", 1},
        {fileid::is_sgi, "\xda\x01", 0},
        {fileid::is_bmp, "BM", 1},
        {fileid::is_pcx, "\x0a\x05", 1},
        {fileid::is_pcx, "\x0a\x06", 0},
        {fileid::is_cals, "srcdocid: x", 1},
        {fileid::is_cals, "srcdocid x", 0},
        {fileid::is_auto, "ARF0", 1},
        {fileid::is_auto, "0FRA", 1},
        {fileid::is_auto, "ARF1", 0},
        {fileid::is_igr, bin("\x08\x09\0\0\x18\0"), 1},
        {fileid::is_igr, bin("\x09\x08\0\0\0\x41"), 1},
        {fileid::is_igr, bin("\x08\x09\0\0\x03\0"), 0},
        {fileid::is_igr, bin("\x08\x09\0\0\x18\x01"), 0},
        {fileid::is_igr, bin("\x09\x08\0\0\x18\0"), 0},
    };
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(i);
        const std::string path = dir.write("f" + std::to_string(i++), row.bytes);
        // The answers are compared only as zero or non-zero.
        EXPECT_EQ(row.recognise(path.c_str()) != 0, row.expected != 0);
    }
    // A three-byte file is too short for the four-byte TIFF check and answers 0, as a missing file
    // does.
    EXPECT_EQ(fileid::is_tiff((dir.write("short", "II*")).c_str()), 0);
    EXPECT_EQ(fileid::is_tiff("no/such/file"), 0);
}

TEST(FileidRecognisers, IntergraphCodes)
{
    // Of the codes 0 to 255, igr_code accepts exactly these eight.
    for (int code = 0; code < 256; ++code) {
        const bool accepted = code == 2 || code == 9 || code == 10 || code == 24 || code == 27 || code == 28 ||
                              code == 29 || code == 65;
        EXPECT_EQ(fileid::igr_code(code) != 0, accepted) << code;
    }
}

// Intergraph header: type code, words to follow, data type, and the extent at 184 and 188,
// in the order the first two bytes tell.
std::string intergraph(bool big, std::uint32_t width, std::uint32_t height)
{
    Bytes b(big);
    // 0x0908 written in the chosen byte order makes the file start 08 09 little-endian or 09 08
    // big-endian. measure_igr uses exactly that to pick the order of the extent fields.
    b.u16(0x0908).u16(766).u16(24).at(184).u32(width).u32(height).at(1024);
    return b.str();
}

TEST(FileidSizeReaders, IntergraphInEitherByteOrder)
{
    TempDir dir;
    for (const bool big : {false, true}) {
        // At dpi 200, 300 / 200 = 1.5 and 70000 / 200 = 350 inches. A height above 65535 shows
        // that the full 32-bit fields are read.
        const auto r = identify(dir.write(big ? "big.cit" : "little.cit", intergraph(big, 300, 70000)), 200);
        EXPECT_STREQ(r.type, "Intergraph raster");
        ASSERT_EQ(r.count, 1);
        EXPECT_EQ(r.values[2], 300);
        EXPECT_EQ(r.values[3], 70000);
        EXPECT_DOUBLE_EQ(r.values[4], 1.5);
        EXPECT_DOUBLE_EQ(r.values[5], 350);
    }
}

// An Autotrol file (the byte builder the raster library's reader is tested with) with a text,
// a skipped channel table and block, two images (the first measured), three skipped blocks in
// the image header and a 1 x n tile table (or only its first offset).
std::string autotrol(bool big, std::uint32_t textLength, std::uint16_t tilesDown, bool wholeTable = true)
{
    return bytetest::autotrol_file({.big = big, .text = "hello", .text_length = textLength, .t = 255, .n = 1, .w = 2,
                                    .images = 2, .tiles_down = tilesDown, .whole_tile_table = wholeTable,
                                    .width = 640, .height = 480})
        .bytes;
}

TEST(FileidSizeReaders, AutotrolInEitherByteOrder)
{
    TempDir dir;
    for (const bool big : {false, true}) {
        const auto r = identify(dir.write("a.rle", autotrol(big, 5, 2)));
        EXPECT_STREQ(r.type, "Autotrol monochrome raster");
        // The result has no resolution, so the status is 1.
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.count, 1);
        EXPECT_EQ(r.values[2], 640);
        EXPECT_EQ(r.values[3], 480);
    }
}

TEST(FileidSizeReaders, AutotrolCountsBeyondTheFileFail)
{
    TempDir dir;
    // A text length of 0x7fffffff, and a 60000-row tile table with only its first offset written,
    // both send the reader past the end of the file. It fails with the read error and produces no
    // record.
    const std::string texts = dir.write("text.rle", autotrol(true, 0x7fffffff, 2));
    const std::string tiles = dir.write("tiles.rle", autotrol(false, 5, 60000, false));
    for (const std::string& path : {texts, tiles}) {
        const auto r = size_with(fileid::size_auto, path);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.message, "Error reading file data");
    }
}

// "BM", file size, reserved, pixel offset, then an info header of the given size.
std::string bmp(std::uint32_t header, std::int32_t width, std::int32_t height)
{
    Bytes b;
    // The pixel offset is 14 plus the info header size. Width and height follow the header size as
    // 32-bit fields, which is where measure_bmp reads them for any header of 40 bytes or more.
    b.text("BM").u32(0).u32(0).u32(14 + header).u32(header).u32(std::uint32_t(width)).u32(std::uint32_t(height));
    return b.at(14 + header).str();
}

TEST(FileidSizeReaders, BmpHeaderSizes)
{
    TempDir dir;
    struct Row {
        std::uint32_t header;
        std::int32_t height;
        int status;
    };
    // Sizes 40, 64, 108 and 124 are accepted, and the height -23 is read as 23 through its
    // absolute value. 16 and 39 are neither 12 nor at least 40, so they fail.
    for (const Row row : {Row{40, 23, 1}, Row{64, 23, 1}, Row{108, 23, 1}, Row{124, -23, 1}, Row{16, 23, 2},
                          Row{39, 23, 2}}) {
        SCOPED_TRACE(row.header);
        const auto r = identify(dir.write("b.bmp", bmp(row.header, 37, row.height)));
        EXPECT_STREQ(r.type, "bmp");
        EXPECT_EQ(r.status, row.status);
        if (row.status == 2) {
            EXPECT_EQ(r.count, 0);
            EXPECT_EQ(r.message, "Unsupported BMP info header size");
            continue;
        }
        ASSERT_EQ(r.count, 1);
        EXPECT_EQ(r.values[2], 37);
        EXPECT_EQ(r.values[3], 23);
    }
}

TEST(FileidSizeReaders, ShortFilesFailWithReadError)
{
    TempDir dir;
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Each file passes its recogniser but ends before the bytes its size reader needs.
    // header-beyond-file.bmp declares a 124-byte info header in a 40-byte file, which measure_bmp
    // rejects because 14 + 124 exceeds the file size.
    const Row rows[] = {
        {"two.bmp", "BM"},
        {"header-beyond-file.bmp", bmp(124, 37, 23).substr(0, 40)},
        {"short.xwd", bin("\0\0\0\x64\0\0\0\x07")},
        {"short.ras", "\x59\xa6\x6a\x95"},
        {"short.sgi", bin("\x01\xda\0\0")},
        {"short.cit", intergraph(false, 3, 3).substr(0, 190)},
        {"short.pcx", "\x0a\x05\x01\x08"},
        {"short.cal", "srcdocid: x"},
        {"short.gif", bin("GIF89a\x25\0\x17\0\x80\0\0")},
        {"blocks-beyond-file.gif", bin("GIF89a\x25\0\x17\0\0\0\0!\xfe\x7f") + "abc"},
        {"short.rle", bin("ARF0\0\0")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = identify(dir.write(row.name, row.bytes));
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.message, "Error reading file data");
    }
}

TEST(FileidSizeReaders, GifWithoutImageDimensions)
{
    TempDir dir;
    // The screen descriptor alone is not enough. With no image descriptor the width is
    // undetermined, and an image descriptor with a zero height fails on the height.
    const std::string screen("GIF89a\x25\0\x17\0\0\0\0", 13);
    const auto none = identify(dir.write("none.gif", screen + ";"));
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.message, "Could not determine width in GIF file");
    const auto flat = identify(dir.write("flat.gif", screen + bin(",\0\0\0\0\x25\0\0\0\0")));
    EXPECT_EQ(flat.status, 2);
    EXPECT_EQ(flat.message, "Could not determine height in GIF file");
}

TEST(FileidSizeReaders, LibjpegErrorReturnsFailureAndKeepsTheMessage)
{
    TempDir dir;
    std::ifstream in(data("density-inch.jpg"), std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(in)), {});
    // At 24 bytes libjpeg fails while reading the header. bail_out jumps back, measure_jpeg prints
    // its line to stderr and returns an empty text, so size_failure leaves the message
    // "untouched".
    const std::string path = dir.write("cut.jpg", jpeg.substr(0, 24));
    testing::internal::CaptureStderr();
    const auto r = size_with(fileid::size_jpeg, path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.message, "untouched");
    EXPECT_NE(err.find("Error in libjpeg: bailing out\n"), std::string::npos) << err;
}

TEST(FileidSizeReaders, UnopenableFile)
{
    // Every reader here, whether it uses libtiff, libjpeg or a header frame, reports an open
    // failure with the same plain text.
    for (const fileid::SizeReader reader : {fileid::size_tiff, fileid::size_jpeg, fileid::size_gif, fileid::size_bmp,
                                            fileid::size_auto}) {
        const auto r = size_with(reader, "no/such/file");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.message, "Could not open input file");
    }
}

TEST(FileidTypeTiff, Description)
{
    struct Row {
        const char* file;
        const char* description;
    };
    // Descriptions come from compression_name and kind_name. The LZW image in res-cm.tif matches
    // none of the named kinds, so its kind reads "Other".
    for (const Row row : {Row{"gray.tif", "None - 8 bit"}, Row{"g4.tif", "CCITT G4 - 1 bit"},
                          Row{"nores.tif", "LZW - Palette"}, Row{"res-cm.tif", "LZW - Other"}}) {
        char description[fileid::kTextSize] = "", message[fileid::kTextSize] = "";
        EXPECT_EQ(fileid::type_tiff(data(row.file).c_str(), description, message), 0) << row.file;
        EXPECT_STREQ(description, row.description) << row.file;
    }
    char description[fileid::kTextSize] = "", message[fileid::kTextSize] = "";
    // A missing file returns -1 with the open failure in message and leaves description unset.
    EXPECT_EQ(fileid::type_tiff("no/such/file", description, message), -1);
    EXPECT_STREQ(message, "Could not open input file");
}

}  // namespace

#include "reader_claims.h"

#include <cstdint>

#include "autotrol_bytes.h"
#include "file_bytes.h"
#include "ig_bytes.h"

namespace bytetest {
namespace {

using filebytes::le16;
using filebytes::le32;
using filebytes::of;
using filebytes::patched;

std::string be16(uint32_t v)
{
    return of({int(v >> 8 & 0xFF), int(v & 0xFF)});
}

std::string be32(uint32_t v)
{
    return be16(v >> 16) + be16(v & 0xFFFF);
}

const std::string kCannotFill = "Its data cannot fill the image it describes.\n";
const std::string kRowsTooLarge = "Its rows are too large for their compression.\n";
const std::string kIntergraph = "%RASTER-E-IGFILE Not an Intergraph raster file. File {file}. ";
const std::string kInitError = "%RASTER-E-IOPEN Input format initialization error. File is {file}. " + kCannotFill;

// A GIF89a whose one image of 65535 x 65535 pixels has for data a clear code and an end code
// (3 bits each: 4 and 5).
std::string gif_claim(bool interlaced)
{
    return "GIF89a" + of({1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255}) +
           of({0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, interlaced ? 0x40 : 0, 2, 1, 0x2C, 0}) + ";";
}

// One frame of 65535 x 65535 pixels, its colour table, and a few bytes of its lines.
std::string landmark_claim()
{
    return std::string(2, '\0') + le16(1) + std::string(16, '\0') + std::string(6, '\0') + le16(65535) + le16(65535) +
           std::string(1536 + 16, '\0');
}

// A JPEG whose frame header says 65500 x 65500 pixels; for an image of several scans libjpeg
// would allocate the coefficients of every block of that.
std::string jpeg_claim(const std::string& jpeg)
{
    // Segments from the start-of-image marker on: a marker and a 16-bit length each, up to the
    // frame header (SOF0 to SOF15 but DHT, JPG and DAC), which has the precision, then the
    // height and width.
    size_t at = 2;
    for (uint8_t m = uint8_t(jpeg[at + 1]); m < 0xC0 || m > 0xCF || m == 0xC4 || m == 0xC8 || m == 0xCC;
         m = uint8_t(jpeg[at + 1]))
        at += 2 + (size_t(uint8_t(jpeg[at + 2])) << 8 | uint8_t(jpeg[at + 3]));
    return patched(jpeg, at + 5, be16(65500) + be16(65500));
}

}  // namespace

std::vector<ReaderClaim> reader_claims(const std::string& data)
{
    const auto fixture = [&](const std::string& name) { return filebytes::read(data + name); };
    const std::string few(16, '\0');
    const std::string gif = "%RASTER-E-GIFREAD Error reading GIF file. {file} : " + kCannotFill;
    return {
        {"gif", "claim.gif", gif_claim(false), "", gif},
        {"gif", "claim-interlaced.gif", gif_claim(true), "", gif},
        {"intergraph", "claim-type2.ig", ig_file_of({.type = 2}, 100000, 100000, {few}), "", kIntergraph + kCannotFill},
        {"intergraph", "claim-type24.ig", ig_file_of({.type = 24}, 100000, 100000, {few}), "", kIntergraph + kCannotFill},
        // A Group 4 line 16 MB long: a bit of data may stand for it.
        {"intergraph", "claim-type24-wide.ig", ig_file_of({.type = 24}, 4000000, 1, {few}), "",
         kIntergraph + kRowsTooLarge},
        // One empty tile of 65536 x 65536 pixels; a line of 43 empty tiles, each one line high.
        {"intergraph", "claim-tiled28.ig", ig_file_of({.type = 28, .tile = 65536}, 65536, 65536, {""}), "",
         kIntergraph + kCannotFill},
        {"intergraph", "claim-tiled28-wide.ig",
         ig_file_of({.type = 28, .tile = 65536}, 43 * 65536, 1, std::vector<std::string>(43)), "",
         kIntergraph + kRowsTooLarge},
        {"bmp", "claim-rows.bmp", patched(fixture("bmp/w24.bmp"), 22, le32(1000000)), "",
         "%RASTER-E-BMPREAD Error reading BMP file. {file} : couldn't read row number 999990\n"},
        // Top down, 2^31 rows: the height field's most negative value.
        {"bmp", "claim-top-down.bmp", patched(fixture("bmp/top-down.bmp"), 22, le32(0x80000000)), "",
         "%RASTER-E-BMPREAD Error reading BMP file. {file} : couldn't read row number 9\n"},
        {"tga", "claim-raw.tga", patched(fixture("tga/rgb.tga"), 12, le16(65535) + le16(65535)), "",
         "%RASTER-E-TGAREAD Error reading TGA file. {file} : " + kCannotFill},
        {"tga", "claim-packets.tga", patched(fixture("tga/rle-rgb.tga"), 12, le16(65535) + le16(65535)), "",
         "%RASTER-E-TGAREAD Error reading TGA file. {file} : " + kCannotFill},
        // 65535 rows of 4 planes of 65535 bytes.
        {"pcx", "claim.pcx", patched(patched(fixture("pcx/planes4.pcx"), 10, le16(65534)), 66, le16(65535)), "",
         "%RASTER-E-PCXREAD Error reading PCX file. {file} : " + kCannotFill},
        {"sun", "claim-standard.ras", patched(fixture("sun/rgb-std.ras"), 4, be32(60000) + be32(60000)), "", kInitError},
        {"sun", "claim-encoded.ras", patched(fixture("sun/rgb-rle.ras"), 4, be32(60000) + be32(60000)), "", kInitError},
        {"sgi", "claim.sgi", patched(fixture("sgi/verbatim.sgi"), 6, be16(65535) + be16(65535)), "", kInitError},
        {"xwd", "claim.xwd", patched(fixture("xwd/direct.xwd"), 4 * 5, be32(1000000)), "", kInitError},
        {"landmark", "claim.lmr", landmark_claim(), "",
         "%RASTER-E-IOPEN Input format initialization error. File {file}. " + kCannotFill},
        // A row a thousand million pixels wide: an empty row is white whatever its width.
        {"autotrol", "claim.rle", autotrol_file({.width = 1000000000, .height = 1}).bytes, "",
         "%RASTER-E-AUTOREADHDR {file} : " + kRowsTooLarge},
        {"cals", "claim.cal", patched(fixture("g4-varied.cal"), 1024, "rpelcnt: 999999,999999"), "",
         "%RASTER-E-CALSREADHDR {file} : " + kCannotFill},
        // Lines of 400 million pixels over a file shorter than one.
        {"", "claim.rgb", std::string(300, '\0'), "scan_length = 400000000\n", kInitError},
        {"jpeg", "claim-progressive.jpg", jpeg_claim(fixture("jpeg-progressive.jpg")), "", kInitError},
        // Arithmetic coding: its coefficients take more than the reader allows whatever the data.
        {"jpeg", "claim-arithmetic.jpg", jpeg_claim(fixture("jpeg-arithmetic.jpg")), "",
         "%RASTER-E-IOPEN Input format initialization error. File is {file}. Decoding it would take 12277 MB of "
         "memory, more than the 1024 MB allowed.\n"},
    };
}

std::string with_file(std::string line, const std::string& file)
{
    if (const size_t at = line.find("{file}"); at != std::string::npos) line.replace(at, 6, file);
    return line;
}

}  // namespace bytetest

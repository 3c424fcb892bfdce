// The viewer build's GIF reader beyond the pixels of the row and run tables: its messages, the
// information run, and damaged or hand-made files, which must end the run with message 44 or
// only warn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fifo_feeder.h"
#include "file_bytes.h"
#include "pnm.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

using filebytes::of;

const char* const kPlain = "data/gif/plain.gif";  // 23 x 11, pamtogif

// Where the first image descriptor of a file without extensions begins: after the screen
// descriptor and the global colour table.
size_t descriptor_of(const std::string& gif)
{
    return 13 + 3 * (size_t(2) << (gif[10] & 7));
}

// The screen of a 4 x 1 GIF89a with a global table of two entries, black and white.
const std::string kScreen = "GIF89a" + of({4, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255});

// A 4 x 1 image: its descriptor, the LZW minimum code size, the data blocks and the terminator.
std::string image(int min_code_size, const std::string& blocks)
{
    return of({0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, min_code_size}) + blocks + of({0});
}

std::string block(const std::string& data)
{
    return of({int(data.size())}) + data;
}

std::string one_block_gif(int min_code_size, const std::string& data)
{
    return kScreen + image(min_code_size, block(data)) + ";";
}

// Codes of 3 bits: clear (4), 0, 1, 1; the table then reaches 8 entries and the codes grow to 4
// bits: 0, end (5). Pixels black, white, white, black.
const std::string kCodes = of({0x44, 0x02, 0x05});

TEST(GifReader, HandWorkedCodes)
{
    rowcheck::Image expected;
    expected.kind = '6';
    expected.width = 4;
    expected.height = 1;
    expected.row_bytes = 12;
    expected.rows = {{0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}};
    ScratchDir dir;
    rowcheck::expect_rows(dir.write("one.gif", one_block_gif(2, kCodes)), 0, expected);
    // A code read across two data blocks.
    const std::string split = kScreen + image(2, block(kCodes.substr(0, 1)) + block(kCodes.substr(1))) + ";";
    rowcheck::expect_rows(dir.write("split.gif", split), 0, expected);
}

// An interlaced image is decoded at open of a conversion, not of an information run: data cut
// short are met only by the conversion.
TEST(GifReader, InterlacedImageIsDecodedByConversionsOnly)
{
    ScratchDir dir;
    const std::string whole = filebytes::read("data/gif/interlaced.gif");
    const std::string cut = dir.write("cut.gif", whole.substr(0, whole.size() - 12));
    const RunResult info = run_raster(dir, {cut, "-i"}, kViewerRunProgram);
    EXPECT_TRUE(ended_with(info, 0, "%RASTER-I-IMAGE Raster format : gif, Size : 10 x 7 pixels.\n"));
    EXPECT_EQ(info.messages.find("INTERLACE"), std::string::npos) << info.messages;
    const RunResult run = convert_to_tiff(dir, cut);
    EXPECT_NE(run.messages.find("%RASTER-I-INTERLACE Reading 7 by 10 interlaced GIF file " + cut + "\n"),
              std::string::npos)
        << run.messages;
    EXPECT_TRUE(ended_with(run, 5, "%RASTER-E-GIFREAD Error reading GIF file. Decode ran out of bits\n"));
}

// Plain text, application and unknown extensions are announced; a comment is not.
TEST(GifReader, ExtensionsAreAnnouncedExceptComments)
{
    ScratchDir dir;
    const RunResult run = convert_to_tiff(dir, "data/gif/extensions.gif", "frame_number = 2\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::string announced = "%RASTER-I-GIFEXT Got a 'Application Extension' extension\n"
                                  "%RASTER-I-GIFEXT Got a 'Plain Text Extension' extension\n"
                                  "%RASTER-I-GIFEXT Got a 'UNKNOWN (0x42)' extension\n";
    EXPECT_NE(run.messages.find(announced), std::string::npos) << run.messages;
    size_t count = 0;
    for (size_t at = run.messages.find("GIFEXT"); at != std::string::npos; at = run.messages.find("GIFEXT", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << run.messages;
}

// A data block left after the end code of an image passed over, and a stray byte between
// blocks, only warn.
TEST(GifReader, DamageThatOnlyWarns)
{
    ScratchDir dir;
    const std::string extra = kScreen + image(2, block(kCodes) + block("x")) + image(2, block(kCodes)) + ";";
    EXPECT_TRUE(ended_with(convert_to_tiff(dir, dir.write("extra.gif", extra), "frame_number = 2\n"), 0,
                           "%RASTER-W-GIFREAD Error reading GIF file. missing EOD in data stream (common occurence)\n"));

    const std::string plain = filebytes::read(kPlain);
    const size_t descriptor = descriptor_of(plain);
    ASSERT_EQ(plain[descriptor], ',');
    const std::string stray = dir.write("stray.gif", plain.substr(0, descriptor) + of({0x07}) + plain.substr(descriptor));
    EXPECT_TRUE(ended_with(convert_to_tiff(dir, stray), 0,
                           "%RASTER-W-GIFREAD Error reading GIF file. bogus character 0x07, ignoring\n"));
    rowcheck::expect_rows(stray, 0, rtltest::read_pnm("data/gif/plain.ppm"));
}

TEST(GifReader, BrokenFilesEndTheRun)
{
    const std::string plain = filebytes::read(kPlain);
    ScratchDir dir;
    const std::string not_gif = dir.path() + "not.gif";
    const std::string head = plain.substr(0, descriptor_of(plain));
    const struct {
        const char* name;
        std::string bytes;
        std::string lines;  // of the parameter file
        std::string details;
    } cases[] = {
        {"gif88a.gif", filebytes::patched(plain, 3, "88a"), "input_format = gif\n",
         "Bad version number - 88a is not '87a' or '89a'"},
        {"not.gif", "GIR89a, no picture here", "input_format = gif\n", not_gif + " is not a GIF file"},
        {"magic.gif", "GIF8", "input_format = gif\n", "Error reading magic number"},
        {"screen.gif", plain.substr(0, 10), "input_format = gif\n", "Error reading screen descriptor"},
        {"colours.gif", plain.substr(0, 20), "", "Bad colormap"},
        {"one.gif", plain, "frame_number = 2\n", "Image number is 2, only 1 image in file"},
        {"trailer.gif", head, "", "EOF / read error on image data"},
        {"label.gif", head + "!", "", "OF / read error on extention function code"},
        {"cut.gif", plain.substr(0, plain.size() - 40), "", "Decode ran out of bits"},
        // LZW minimum code size 9: its literals would index past the 256 colours.
        {"size9.gif", one_block_gif(9, of({0})), "", "Error reading image"},
        // Codes of 3 bits: clear (4), literal 0, then 7, beyond the next free code (6).
        {"beyond.gif", one_block_gif(2, of({0xC4, 0x01})), "", "Invalid LZW code 7"},
        // Clear, then 6: after a clear only a literal can come.
        {"first.gif", one_block_gif(2, of({0x34})), "", "Invalid LZW code 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name, c.bytes);
        EXPECT_TRUE(ended_with(convert_to_tiff(dir, path, c.lines), 5,
                               "%RASTER-E-GIFREAD Error reading GIF file. " + c.details + "\n"));
    }
}

// A FIFO tells no size: its image is read whole all the same, interlaced ones too, although
// 2000 x 2000 pixels are more than the data of a file of its size could be trusted to fill.
TEST(GifReader, FifoIsReadWhole)
{
    rowcheck::Image expected;
    expected.kind = '6';
    expected.width = expected.height = 2000;
    expected.row_bytes = 3 * 2000;
    const uint8_t colours[3][3] = {{255, 0, 0}, {0, 192, 0}, {0, 0, 255}};
    for (int y = 0; y < expected.height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < expected.width; ++x) row.insert(row.end(), colours[y % 3], colours[y % 3] + 3);
        expected.rows.push_back(row);
    }
    for (const char* file : {"data/gif/stripes.gif", "data/gif/stripes-interlaced.gif"}) {
        SCOPED_TRACE(file);
        ScratchDir dir;
        const std::string fifo = dir.path() + "image.gif";
        FifoFeeder feeder(fifo, filebytes::read(file));
        viewertest::expect_tiff_conversion(fifo, expected, "input_format = gif\n");
    }
}

// The engine's build has no readers of the PC and web formats.
TEST(GifReader, EngineRefusesThePcFormats)
{
    const struct {
        const char* file;
        const char* format;
    } cases[] = {{kPlain, "gif"}, {"data/bmp/w24.bmp", "bmp"}, {"data/tga/rgb.tga", "tga"}, {"data/pcx/p24.pcx", "pcx"}};
    for (const auto& c : cases) {
        ScratchDir dir;
        EXPECT_TRUE(ended_with(run_raster(dir, {c.file, "-i"}), 5,
                               std::string("%RASTER-E-INPUT Input format '") + c.format + "' not known or not supported\n"));
    }
}

}  // namespace

// Separation raster output of the viewer build, run as a user would through the viewer-build
// runner: a bilevel TIFF into raw, compressed and montage planes, with and without true black
// and label, grey and RGB TIFFs through every halftone method; the files decoded by the tests'
// own decoder and compared with tifftopnm's pixels of the fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pnm.h"
#include "yovr_site.h"

namespace {

using yovrtest::Bytes;
using yovrtest::Rows;

// The fixtures' sizes set the expected geometry: a row is padded to whole bytes, so 61 pixels take
// 8 bytes (64 pixels), 37 take 5 and 29 take 4.
const char* const kBilevel = "data/tiff/bw-black-g4.tif";  // 61 x 23
const char* const kGrey = "data/tiff/grey-lzw.tif";        // 37 x 19
const char* const kRgb = "data/tiff/rgb-separate.tif";     // 29 x 17

// The pixels tifftopnm made of a fixture, as read_pnm returns them: packed bytes a row for the
// bilevel fixture, one byte a pixel for grey and three for RGB, as the comparisons below index
// them.
Rows pnm_rows(const char* path)
{
    return rtltest::read_pnm(path).rows;
}

bool has(const std::string& messages, const std::string& text)
{
    return messages.find(text) != std::string::npos;
}

TEST(YovrRun, BilevelWithTrueBlackIsTheBlackPlane)
{
    const Rows expected = pnm_rows("data/tiff/bw-black-g4.pnm");
    // Word 11 of the plotter configuration picks the plane encoding: 1 raw, 2 compressed.
    for (const int word11 : {1, 2}) {
        SCOPED_TRACE(word11);
        const yovrtest::Site site(word11);
        const RunResult run = site.convert(kBilevel, "true_black = yes\n");
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(word11 == 2 ? yovrtest::compressed_rows(site.file(".rsb"), 8, 23) : yovrtest::raw_rows(site.file(".rsb"), 8),
                  expected);
        for (const char* unused : {".rsc", ".rsm", ".rsy", ".mtg"}) EXPECT_FALSE(std::filesystem::exists(site.path(unused)));
        const Bytes header = site.file(".xsp");
        // The header is 16 records of 256 bytes; in record 1, offset 0 holds 42, 4 the rows, 8 the
        // padded width, 76 and 80 the black and cyan flags, 240 the compressed flag.
        ASSERT_EQ(header.size(), 4096u);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 0), 42);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 4), 23);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 8), 64);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 76), 1);  // black, cyan, yellow, magenta
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 80), 0);
        EXPECT_EQ(yovrtest::xsp_word(header, 1, 240), word11 == 2 ? 1 : 0);
        EXPECT_TRUE(has(run.messages, "%RASTER-I-OUTPUT File is " + site.path(".xsp") + "\n"));
        // The message reports the image's 61 pixels, while the header's width at offset 8 is the
        // padded 64.
        EXPECT_TRUE(has(run.messages, "%RASTER-I-PLOTSIZE Output 23 scans and 61 pixels per scan.\n"));
    }
}

TEST(YovrRun, BilevelWithoutTrueBlackIsCompositeBlack)
{
    const Rows expected = pnm_rows("data/tiff/bw-black-g4.pnm");
    const yovrtest::Site site;
    const RunResult run = site.convert(kBilevel);
    ASSERT_EQ(run.status, 0) << run.messages;
    // Without true black the black pixels go to cyan, magenta and yellow alike, each equal to the
    // bilevel rows, and no black file is made.
    EXPECT_FALSE(std::filesystem::exists(site.path(".rsb")));
    for (const char* plane : {".rsc", ".rsm", ".rsy"}) EXPECT_EQ(yovrtest::raw_rows(site.file(plane), 8), expected) << plane;
    EXPECT_EQ(yovrtest::xsp_word(site.file(".xsp"), 1, 76), 0);
    EXPECT_EQ(yovrtest::xsp_word(site.file(".xsp"), 1, 80), 1);

    // Montage: no header file, the plane mask 0 of monochrome output.
    const RunResult montage = site.convert(kBilevel, "montage_output = yes\n");
    ASSERT_EQ(montage.status, 0) << montage.messages;
    const yovrtest::Montage m = yovrtest::decode_montage(site.file(".mtg"), {false, true, true, true}, 8, 23);
    // Both densities 200, 64 pixels, 23 rows, then zeros, the 1 and the plane mask, which is 0 for
    // monochrome although three planes' blocks are present.
    EXPECT_EQ(m.header, (std::array<int32_t, 9>{200, 200, 64, 23, 0, 0, 0, 1, 0}));
    EXPECT_EQ(m.planes[1], expected);
    EXPECT_EQ(m.planes[3], expected);
    EXPECT_TRUE(has(montage.messages, "%MTGPAK-I-MTGFLAG, Montage output is selected!\n"));
}

TEST(YovrRun, LabelAboveAndBelow)
{
    // The label starts with this user name in capitals; 64 pixels are 8 bytes, room for the two
    // 4-byte glyphs of "PL".
    const ScopedEnv user("LOGNAME", "Plotter");
    const yovrtest::Site site;
    const RunResult run = site.convert(kBilevel, "true_black = yes\nlabel = yes\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const Rows rows = yovrtest::raw_rows(site.file(".rsb"), 8);
    // The label adds 80 rows: a 40-row band above the image and one below, each with 32 glyph rows
    // between 4 blank rows on either side.
    ASSERT_EQ(rows.size(), 23u + 80);
    EXPECT_EQ(yovrtest::xsp_word(site.file(".xsp"), 1, 4), 23 + 80);
    // The label begins with the user's name, in capitals; 64 pixels hold "PL".
    const Bytes font = filebytes::read<Bytes>(yovrtest::kFontFile);
    for (size_t r = 0; r < 40; ++r) {
        Bytes expected(8, 0);
        if (r >= 4 && r < 36)
            for (size_t k = 0; k < 2; ++k)
                std::copy_n(font.begin() + 128 * ("PL"[k] - 0x21) + 4 * ptrdiff_t(r - 4), 4, expected.begin() + 4 * ptrdiff_t(k));
        EXPECT_EQ(rows[r], expected) << r;
        // The lower band starts at row 63, after the 40 label rows and the 23 image rows.
        EXPECT_EQ(rows[63 + r], expected) << 63 + r;
    }
    EXPECT_EQ(Rows(rows.begin() + 40, rows.begin() + 63), pnm_rows("data/tiff/bw-black-g4.pnm"));
    const Bytes label = yovrtest::xsp_record(site.file(".xsp"), 14);
    // Record 14 holds the label text: the LOGNAME value as set, then the request path without
    // extension, each followed by a space.
    const std::string start = "Plotter " + site.path("") + " ";
    EXPECT_EQ(std::string(label.begin(), label.begin() + ptrdiff_t(start.size())), start);
}

TEST(YovrRun, FilesThatCannotBeMadeEndTheRun)
{
    const yovrtest::Site site;
    {
        // A work directory that does not exist stops the first plane file opening; with no black
        // plane that is the cyan file, and the run ends with status 2.
        const ScopedEnv work("YDNWRK", (site.dir().path() + "missing/").c_str());
        const RunResult run = site.convert(kBilevel);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(has(run.messages, "%OPNRSF-E-OPEN:: No such file or directory\n"
                                      "%OPNRSF-I-OPEN: open kcmy file failed:" + site.dir().path() + "missing/request.rsc\n"))
            << run.messages;
    }
    // With the font gone, a label request ends with status 4 and the font path in the message.
    std::filesystem::remove(site.dir().path() + "yrast.font");
    const RunResult run = site.convert(kBilevel, "label = yes\n");
    EXPECT_EQ(run.status, 4);
    EXPECT_TRUE(has(run.messages, "%PUTRASTX-E-OPEN, Open raster font file failed!\n-PUTRASTX-I-FILNAM, font file :" +
                                      site.dir().path() + "yrast.font\n-PUTRASTX-I-SYSMSG, : No such file or directory\n"))
        << run.messages;
}

// Every halftone method at 200 and 400 dpi over the grey and the RGB fixture: white pixels and
// the pixels after the image's get no ink, neither has a black plane without true black (grey
// is written as composite black), and the planes have the image's rows.
struct Screening {
    int expand_type;
    int dither_mode;
};

class YovrScreening : public testing::TestWithParam<Screening> {};

TEST_P(YovrScreening, PlanesFollowTheInk)
{
    const Screening s = GetParam();
    // The resolution chooses among dither_filter's screens; the other filters have one.
    for (const int resolution : {200, 400}) {
        // Only dither_mode 0 also runs at 400 dpi; the other modes have one screen and run at 200
        // alone.
        if (s.dither_mode != 0 && resolution == 400) continue;
        SCOPED_TRACE(resolution);
        const yovrtest::Site site(1, resolution);
        const std::string keywords =
            "expand_type = " + std::to_string(s.expand_type) + "\ndither_mode = " + std::to_string(s.dither_mode) + "\n";

        const RunResult grey = site.convert(kGrey, keywords);
        ASSERT_EQ(grey.status, 0) << grey.messages;
        const rtltest::Pnm g = rtltest::read_pnm("data/tiff/grey-lzw.pnm");
        // Monochrome without true black: the black plane written as cyan, magenta and yellow.
        const Rows k = yovrtest::raw_rows(site.file(".rsc"), 5);  // 37 pixels: 5 bytes
        ASSERT_EQ(k.size(), 19u);
        EXPECT_EQ(yovrtest::raw_rows(site.file(".rsm"), 5), k);
        EXPECT_EQ(yovrtest::raw_rows(site.file(".rsy"), 5), k);
        EXPECT_FALSE(std::filesystem::exists(site.path(".rsb")));
        size_t inked = 0;
        for (size_t y = 0; y < 19; ++y)
            for (size_t x = 0; x < 40; ++x) {
                const bool ink = k[y][x / 8] & (0x80 >> (x % 8));
                inked += ink;
                if (x >= 37 || g.rows[y][x] == 255) {
                    EXPECT_FALSE(ink) << x << "," << y;
                }
            }
        // At least one set bit, so a run that inks nothing cannot pass.
        EXPECT_GT(inked, 0u);
        const RunResult rgb = site.convert(kRgb, keywords);
        ASSERT_EQ(rgb.status, 0) << rgb.messages;
        const rtltest::Pnm c = rtltest::read_pnm("data/tiff/rgb-separate.pnm");
        EXPECT_FALSE(std::filesystem::exists(site.path(".rsb")));
        inked = 0;
        for (const char* plane : {".rsc", ".rsm", ".rsy"}) {
            const Rows p = yovrtest::raw_rows(site.file(plane), 4);  // 29 pixels: 4 bytes
            ASSERT_EQ(p.size(), 17u);
            for (size_t y = 0; y < 17; ++y)
                for (size_t x = 0; x < 32; ++x) {
                    const bool ink = p[y][x / 8] & (0x80 >> (x % 8));
                    inked += ink;
                    // A pixel is white only when all three of its interleaved samples are 255;
                    // pixels with any lower sample may or may not get ink.
                    const bool white = x < 29 && c.rows[y][3 * x] == 255 && c.rows[y][3 * x + 1] == 255 &&
                                       c.rows[y][3 * x + 2] == 255;
                    if (x >= 29 || white) {
                        EXPECT_FALSE(ink) << plane << " " << x << "," << y;
                    }
                }
        }
        EXPECT_GT(inked, 0u);
    }
}

// Eleven cases: eight expand types with dither_mode 0, then modes 1 to 3 with expand type 16.
INSTANTIATE_TEST_SUITE_P(ExpandTypesAndModes, YovrScreening,
                         testing::Values(Screening{4, 0}, Screening{5, 0}, Screening{8, 0}, Screening{9, 0},
                                         Screening{16, 0}, Screening{20, 0}, Screening{50, 0}, Screening{128, 0},
                                         Screening{16, 1}, Screening{16, 2}, Screening{16, 3}),
                         [](const testing::TestParamInfo<Screening>& info) {
                             // Names each case from its parameters, for example expand16_mode1.
                             return "expand" + std::to_string(info.param.expand_type) + "_mode" +
                                    std::to_string(info.param.dither_mode);
                         });

}  // namespace

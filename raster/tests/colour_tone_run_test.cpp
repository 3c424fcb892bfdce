// The colour and tone keywords of a request parameter file, run through the raster program
// from TIFF to RTL; the decoded rows are compared with what netpbm and ImageMagick compute
// from the same images, or with values worked out by hand.
#include <gtest/gtest.h>


#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pnm.h"
#include "raster_run.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace {

using Rows = std::vector<std::vector<uint8_t>>;

std::string fixture(const std::string& name)
{
    return std::filesystem::absolute("data/tone/" + name).string();
}

Rows pnm_rows(const std::string& name)
{
    return rtltest::read_pnm(fixture(name)).rows;
}

// Bytes of one raster row of the job (its configuration names 0 bilevel, 1 grey, 3 RGB). Seed
// rows start as zeros, so a first row's zero tail is never sent and decodes short.
size_t row_bytes(const rtltest::RtlJob& job)
{
    const int kind = job.config.at(1);
    return kind == 0 ? (size_t(job.width) + 7) / 8 : size_t(kind) * size_t(job.width);
}

struct Outcome {
    int status = -1;
    std::string err;
    Rows rows;
};

// Converts the image with a parameter file of its own and the extra lines; gamma correction
// is off unless the lines ask for it (a later line wins).
Outcome convert(const std::string& image, const std::string& lines)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string rtl = dir.path() + "out.rtl";
    const std::string par = dir.write("request.par", "metafile = " + fixture(image) + "\noutput_filename = " + rtl +
                                                         "\nwrite_rtl_to_stdout = no\ngamma_value = 1.0\n" + lines);
    const RunResult result = run_raster(dir, {par});
    Outcome run;
    run.status = result.status;
    run.err = result.messages;
    if (run.status != 0) return run;
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(rtl));
    for (std::vector<uint8_t> row : job.rows) {
        row.resize(std::max(row.size(), row_bytes(job)), 0);
        run.rows.push_back(row);
    }
    return run;
}

TEST(ColourToneRun, KeywordsMatchNetpbmAndImageMagick)
{
    struct Case {
        const char* image;
        const char* lines;
        const char* expected;
    };
    const Case cases[] = {
        {"rgb.tif", "invert\n", "rgb-invert.ppm"},
        // The keyword reads no value, so "invert = no" inverts too.
        {"rgb.tif", "invert = no\n", "rgb-invert.ppm"},
        {"rgb.tif", "gamma_value = 2.0\n", "rgb-gamma2.ppm"},
        {"rgb.tif", "rgbmin = 10 20 0\nrgbmax = 200 230 255\n", "rgb-minmax.ppm"},
        {"rgb.tif", "max_color = 200\n", "rgb-maxcolor.ppm"},
        {"rgb.tif", "brightness = 75\n", "rgb-bright75.ppm"},
        {"rgb.tif", "brightness = 25\n", "rgb-bright25.ppm"},
        {"rgb.tif", "rgb_scale = 2 2 2\n", "rgb-scale2.ppm"},
        {"rgb.tif", "sharpen = 1.0\n", "rgb-sharpen.ppm"},
        {"grey.tif", "sharpen = 1.0\n", "grey-sharpen.pgm"},
        {"palette.tif", "", "palette.ppm"},
        {"mono.tif", "monomin = 30\nmonomax = 200\n", "mono-levels.pgm"},
        {"mono.tif", "foreground_color = 10 20 30\nbackground_color = 200 210 220\n", "mono-colours.ppm"},
        {"mono.tif", "mirror_flag = yes\n", "mono-mirror.pbm"},
        {"mono.tif", "scale_factor = 1 2\n", "mono-wide.pbm"},
    };
    for (const Case& c : cases) {
        const Outcome run = convert(c.image, c.lines);
        ASSERT_EQ(run.status, 0) << c.lines << run.err;
        EXPECT_EQ(run.rows, pnm_rows(c.expected)) << c.image << ": " << c.lines;
    }
}

// Only RGB data is inverted, whatever the angle turns a sheet into on the way.
TEST(ColourToneRun, InversionOfAnythingButRgbEndsTheRun)
{
    for (const char* lines : {"invert\n", "invert\nrotate_angle = 90\n", "invert\nrotate_angle = 180\n"}) {
        for (const char* image : {"grey.tif", "mono.tif"}) {
            const Outcome run = convert(image, lines);
            EXPECT_EQ(run.status, 5) << image << ": " << lines;
            EXPECT_NE(run.err.find("Inversion can only be done on 24-bit data\n"), std::string::npos) << run.err;
        }
    }
}

// Expected rows from a source image, pixel by pixel: f(x, y, samples of the pixel) -> output samples.
Rows map_pixels(const std::string& source, const std::function<std::vector<uint8_t>(int, int, const uint8_t*)>& f)
{
    const rtltest::Pnm pnm = rtltest::read_pnm(fixture(source));
    const int samples = pnm.kind == '6' ? 3 : 1;
    Rows rows;
    for (int y = 0; y < pnm.height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < pnm.width; ++x) {
            const std::vector<uint8_t> out = f(x, y, &pnm.rows[y][size_t(x) * samples]);
            row.insert(row.end(), out.begin(), out.end());
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ColourToneRun, MonochromeAndContrastByHand)
{
    // Grey through saturation 0: 0.3086 r + 0.6094 g + 0.082 b, truncated (in whole numbers).
    const Outcome mono = convert("rgb.tif", "monochrome = yes\n");
    ASSERT_EQ(mono.status, 0) << mono.err;
    EXPECT_EQ(mono.rows, map_pixels("rgb.ppm", [](int, int, const uint8_t* p) {
                  return std::vector<uint8_t>{uint8_t((3086 * p[0] + 6094 * p[1] + 820 * p[2]) / 10000)};
              }));

    // Contrast 75: each sample times tan 67.5 degrees, truncated and limited to 255.
    const Outcome contrast = convert("grey.tif", "contrast = 75\n");
    ASSERT_EQ(contrast.status, 0) << contrast.err;
    EXPECT_EQ(contrast.rows, map_pixels("grey.pgm", [](int, int, const uint8_t* p) {
                  return std::vector<uint8_t>{uint8_t(std::min(255.0, std::floor(p[0] * 2.414213562373095)))};
              }));
}

TEST(ColourToneRun, TranslucencyOfPaletteAndGreyImages)
{
    // 50 per cent on every index: a checkerboard of white that moves one pixel a row.
    const char* half = "translucent_indices = {50:0-127\n50:128-255}\n";
    const auto checker = [](int x, int y, const uint8_t* rgb, bool grey) {
        if ((x + y) % 2 == 1) return std::vector<uint8_t>{255, 255, 255};
        return grey ? std::vector<uint8_t>{rgb[0], rgb[0], rgb[0]} : std::vector<uint8_t>{rgb[0], rgb[1], rgb[2]};
    };
    const Outcome palette = convert("palette.tif", half);
    ASSERT_EQ(palette.status, 0) << palette.err;
    EXPECT_EQ(palette.rows, map_pixels("palette.ppm", [&](int x, int y, const uint8_t* p) { return checker(x, y, p, false); }));

    const Outcome grey = convert("grey.tif", half);
    ASSERT_EQ(grey.status, 0) << grey.err;
    EXPECT_EQ(grey.rows, map_pixels("grey.pgm", [&](int x, int y, const uint8_t* p) { return checker(x, y, p, true); }));

    // Fully transparent indices print white.
    const Outcome gone = convert("palette.tif", "transparent_indices = 0-255\n");
    ASSERT_EQ(gone.status, 0) << gone.err;
    EXPECT_EQ(gone.rows, Rows(9, std::vector<uint8_t>(36, 255)));
}

TEST(ColourToneRun, CmykInkAmountsBecomeRgb)
{
    // The pixels written into cmyk.tif: R = 255 - min(C + K, 255), and so on.
    const Outcome run = convert("cmyk.tif", "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.rows, (Rows{{255, 255, 255, 0, 255, 255, 125, 175, 225, 0, 55, 155},
                              {0, 0, 0, 205, 195, 185, 0, 0, 0, 255, 127, 191}}));
}

}  // namespace

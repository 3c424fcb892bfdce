// Each "quantizer" value run through the raster program from a TIFF photograph to RTL: the
// decoded colours are the palette's, gamma acts before quantizing, and the median cuts stay
// as close to the image, in as many colours, as netpbm's pnmquant.
#include <gtest/gtest.h>


#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pnm.h"
#include "raster_run.h"
#include "rtl_decode.h"
#include "scratch_dir.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row after row
    const Rgb& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

std::string fixture(const std::string& name)
{
    return std::filesystem::absolute("data/quantize/" + name).string();
}

Picture read_ppm(const std::string& name)
{
    const rtltest::Pnm pnm = rtltest::read_pnm(fixture(name));
    Picture p{pnm.width, pnm.height, {}};
    for (const auto& row : pnm.rows)
        for (int x = 0; x < pnm.width; ++x) p.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    return p;
}

struct Conversion {
    int status = -1;
    std::string err;
    Picture picture;
};

// Converts the photograph with the lines added to a parameter file of its own.
Conversion convert(const std::string& lines)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string rtl = dir.path() + "out.rtl";
    const std::string par = dir.write("request.par", "metafile = " + fixture("rose.tif") + "\noutput_filename = " + rtl +
                                                         "\nwrite_rtl_to_stdout = no\n" + lines);
    const RunResult result = run_raster(dir, {par});
    Conversion run;
    run.status = result.status;
    run.err = result.messages;
    if (run.status != 0) return run;
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(rtl));
    EXPECT_EQ(job.config, (std::vector<uint8_t>{0, 3, 0, 8, 8, 8}));  // direct RGB
    run.picture.width = job.width;
    run.picture.height = job.height;
    for (std::vector<uint8_t> row : job.rows) {
        row.resize(3 * size_t(job.width), 0);  // seed-row coding may leave out a zero tail
        for (int x = 0; x < job.width; ++x) run.picture.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    return run;
}

size_t colour_count(const Picture& p)
{
    return std::set<Rgb>(p.pixels.begin(), p.pixels.end()).size();
}

double mean_error(const Picture& a, const Picture& b)
{
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.pixels[i][c]) - int(b.pixels[i][c]));
    return sum / (3.0 * double(a.pixels.size()));
}

// Gamma 2: each sample v becomes sqrt(v / 255) x 255, rounded.
Picture gamma_2(Picture p)
{
    for (Rgb& rgb : p.pixels)
        for (uint8_t& v : rgb) v = uint8_t(std::floor(std::sqrt(v / 255.0) * 255.0 + 0.5));
    return p;
}

// The 3-3-2 palette entry of a colour: levels 36k + k / 2 of the top three bits of red and
// green, 85k of the top two of blue.
Rgb fast_colour(const Rgb& c)
{
    const int r = c[0] >> 5, g = c[1] >> 5;
    return {uint8_t(36 * r + r / 2), uint8_t(36 * g + g / 2), uint8_t(85 * (c[2] >> 6))};
}

Rgb grey_colour(const Rgb& c)
{
    const uint8_t v = uint8_t((c[0] + c[1] + c[2]) / 3);
    return {v, v, v};
}

// The mac palette: the 6 x 6 x 6 cube in steps of 51, and red, green, blue and grey ramps of
// the multiples of 17 that are not multiples of 51.
std::set<Rgb> mac_palette()
{
    std::set<Rgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) palette.insert({uint8_t(51 * r), uint8_t(51 * g), uint8_t(51 * b)});
    for (int v = 17; v < 255; v += 17) {
        if (v % 51 == 0) continue;
        const uint8_t u = uint8_t(v);
        palette.insert({{u, 0, 0}, {0, u, 0}, {0, 0, u}, {u, u, u}});
    }
    return palette;
}

TEST(QuantizerRun, FixedPalettesQuantizeTheGammaCorrectedColours)
{
    const Picture corrected = gamma_2(read_ppm("rose.ppm"));
    struct Case {
        const char* name;
        Rgb (*colour)(const Rgb&);
    };
    for (const Case& c : {Case{"fast", fast_colour}, Case{"greyscale", grey_colour}}) {
        const Conversion run = convert(std::string("gamma_value = 2.0\nquantizer = ") + c.name + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.picture.pixels.size(), corrected.pixels.size()) << c.name;
        for (size_t i = 0; i < corrected.pixels.size(); ++i)
            ASSERT_EQ(run.picture.pixels[i], c.colour(corrected.pixels[i])) << c.name << " pixel " << i;
    }
    const Conversion mac = convert("gamma_value = 2.0\nquantizer = mac\n");
    ASSERT_EQ(mac.status, 0) << mac.err;
    const std::set<Rgb> palette = mac_palette();
    ASSERT_EQ(palette.size(), 256u);
    for (const Rgb& c : mac.picture.pixels) ASSERT_TRUE(palette.count(c)) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    // Rounding to the cube's steps of 51 alone gives a mean error of about a quarter step.
    EXPECT_LT(mean_error(mac.picture, corrected), 15.0);
}

TEST(QuantizerRun, MedianCutsComeCloseToPnmquant)
{
    const Picture photo = read_ppm("rose.ppm"), netpbm = read_ppm("rose-pnmquant.ppm");
    const double netpbm_error = mean_error(netpbm, photo);
    for (const char* name : {"fast_median", "slow_median"}) {
        const Conversion run = convert(std::string("gamma_value = 1.0\nquantizer = ") + name + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("%RASTER-I-EXEC Pass 1 of 2 : Preliminary pass to create 8-bit palette.\n"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("%RASTER-I-EXEC Pass 2 of 2 : Convert tiff to rtl.\n"), std::string::npos);
        EXPECT_LE(colour_count(run.picture), 256u) << name;
        EXPECT_GE(colour_count(run.picture), colour_count(netpbm) * 9 / 10) << name;
        EXPECT_LT(mean_error(run.picture, photo), 1.5 * netpbm_error) << name;
    }
}

// The palette pass sees the gamma-corrected colours that the mapping pass quantizes, also when
// the mapping is spread over two passes by a quarter turn (counter-clockwise).
TEST(QuantizerRun, MedianCutPaletteComesFromTheToneCorrectedColours)
{
    const Picture corrected = gamma_2(read_ppm("rose.ppm"));
    Picture turned{corrected.height, corrected.width, {}};
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x) turned.pixels.push_back(corrected.at(corrected.width - 1 - y, x));
    const Conversion run = convert("gamma_value = 2.0\nrotate_angle = 90\nquantizer = fast_median\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Pass 1 of 3 : Preliminary pass to create 8-bit palette.\n"), std::string::npos) << run.err;
    ASSERT_EQ(run.picture.width, turned.width);
    EXPECT_LE(colour_count(run.picture), 256u);
    EXPECT_LT(mean_error(run.picture, turned), 4.0);
}

}  // namespace

// Orthogonal rotation drivers: the flip drivers (in memory and through temporary TIFF files)
// and the run-length rotation of bilevel scans, compared with pamflip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <tiffio.h>
#include <unistd.h>

#include "core/options.h"
#include "core/pipeline.h"
#include "filters/filters.h"
#include "filters/rotation_state.h"
#include "pnm_fixture.h"
#include "scratch_dir.h"

namespace raster::test {
namespace {

// Each test works in a fresh work directory, which must be empty again at its end.
class Rotation : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/rotation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("YDNWRK", (dir_ + "/").c_str(), 1);
        rgb_default_options(&options_);
        options_.request_path = dir_ + "/request";
    }
    void TearDown() override
    {
        EXPECT_TRUE(list_dir(dir_).empty()) << "temporary files left behind";
        for (const std::string& name : list_dir(dir_)) unlink((dir_ + "/" + name).c_str());
        rmdir(dir_.c_str());
        unsetenv("YDNWRK");
    }

    struct Result {
        RgbImage image;
        std::vector<Bytes> scans;  // the planes of each scan, without padding
    };

    // Writes the scans through a rotation output and reads them back through its input.
    // Between the two, `between` sees the work directory.
    template <typename Between>
    Result rotate(RgbImage image, const std::vector<Bytes>& scans, RgbOutputInit output, RgbInputInit input,
                  Between between, const std::vector<uint32_t>& counts = {})
    {
        auto out = output();
        EXPECT_EQ(out->open(options_, image), 0);
        for (size_t i = 0; i < scans.size(); ++i) {
            if (!counts.empty()) image.pixels_per_scan = counts[i];
            EXPECT_EQ(out->put_scan(options_, image, scans[i].data()), 0);
        }
        EXPECT_EQ(out->end(options_, image), 0);
        out.reset();
        between();
        Result r;
        auto in = input();
        RgbImage reading;
        EXPECT_EQ(in->open(options_, reading), 0);
        r.image = reading;  // as opened: run-length scans change the pixels per scan
        Bytes buffer(reading.bytes_per_scan);
        const bool runs = reading.scan_layout == kRunLength;
        for (uint32_t i = 0; i < reading.scans; ++i) {
            EXPECT_EQ(in->get_scan(options_, reading, buffer.data()), 0);
            const size_t used = runs ? 4 * size_t(reading.pixels_per_scan)
                                     : size_t(reading.samples_per_pixel) * reading.pixels_per_scan;
            r.scans.emplace_back(buffer.begin(), buffer.begin() + std::ptrdiff_t(used));
        }
        EXPECT_EQ(in->end(options_, reading), 0);
        return r;
    }
    Result flip(const RgbImage& image, const std::vector<Bytes>& scans, RgbOutputInit output = flip_init_output)
    {
        return rotate(image, scans, output, flip_init_input, [] {});
    }

    std::string dir_;
    RgbOptions options_;
};

struct Turn {
    const char* image;
    int32_t model;
    int angle;
    bool mirror;
    const char* expected;
};

const Turn kTurns[] = {
    {"grey.pgm", kGrey, 90, false, "grey-90.pgm"},      {"grey.pgm", kGrey, 270, false, "grey-270.pgm"},
    {"grey.pgm", kGrey, 180, false, "grey-180.pgm"},    {"grey.pgm", kGrey, 90, true, "grey-90m.pgm"},
    {"grey.pgm", kGrey, 270, true, "grey-270m.pgm"},    {"grey.pgm", kGrey, 180, true, "grey-180m.pgm"},
    {"palette.pgm", kPalette, 90, false, "palette-90.pgm"}, {"palette.pgm", kPalette, 270, true, "palette-270m.pgm"},
    {"palette.pgm", kPalette, 180, false, "palette-180.pgm"}, {"rgb.ppm", kRgb, 90, false, "rgb-90.ppm"},
    {"rgb.ppm", kRgb, 270, false, "rgb-270.ppm"},       {"rgb.ppm", kRgb, 180, false, "rgb-180.ppm"},
    {"rgb.ppm", kRgb, 90, true, "rgb-90m.ppm"},         {"rgba.pam", kRgb, 90, false, "rgba-90.pam"},
    {"rgba.pam", kRgb, 270, false, "rgba-270.pam"},     {"rgba.pam", kRgb, 180, true, "rgba-180m.pam"},
};

void expect_turn(const Turn& t, const RgbImage& image, const std::vector<Bytes>& scans)
{
    const Pnm expected = read_pnm(t.expected);
    EXPECT_EQ(image.pixels_per_scan, expected.width) << t.expected;
    EXPECT_EQ(image.scans, expected.height) << t.expected;
    EXPECT_EQ(image.samples_per_pixel, int(expected.depth)) << t.expected;
    EXPECT_EQ(image.colour_model, t.model) << t.expected;
    EXPECT_TRUE(scans == plane_scans(expected)) << t.expected;
}

// Every turn in memory and through a temporary file ("buffer_max" 0): the same pixels. The
// temporary file is held open between the passes but never shows in the work directory.
TEST_F(Rotation, MatchesPamflipInMemoryAndThroughFiles)
{
    for (int buffer_max : {16384, 0}) {
        for (const Turn& t : kTurns) {
            options_.ortho_angle = t.angle;
            options_.mirror = t.mirror;
            options_.buffer_max = buffer_max;
            const Pnm pnm = read_pnm(t.image);
            size_t listed = 0;
            bool held = false;
            const Result r = rotate(pnm_image(pnm, t.model), plane_scans(pnm), flip_init_output, flip_init_input, [&] {
                listed = list_dir(dir_).size();
                held = options_.rotation && options_.rotation->temporary.valid();
            });
            EXPECT_EQ(listed, 0u) << t.expected;
            EXPECT_EQ(held, buffer_max == 0) << t.expected;
            expect_turn(t, r.image, r.scans);
            EXPECT_EQ(options_.rotation, nullptr);
        }
    }
}

// An RGB image with an extra plane whose every sample tells its place.
Pnm numbered_image(uint32_t width, uint32_t height)
{
    Pnm pnm{width, height, 4, {}};
    for (uint32_t y = 0; y < height; ++y) {
        Bytes row;
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t p = 0; p < 4; ++p) row.push_back(uint8_t((x * 2654435761u ^ y * 40503u ^ p * 977u) >> 7));
        pnm.rows.push_back(row);
    }
    return pnm;
}

// Sizes that are no multiple of the blocks of 64 pixels the turns move, nor of their groups
// of 8: 141 x 150 goes through the file in two bands, the second partial; 70 x 203 is
// narrower than a tile and its last held scans are fewer than a block. Output pixel i of scan
// j is the input pixel the turn sends there, worked out from the turn's definition.
TEST_F(Rotation, TurnsOfSizesOffTheBlocks)
{
    struct Case {
        int angle;
        bool mirror;
        // The input pixel (x, y) shown at output pixel i of scan j, for W x H input.
        std::function<std::pair<uint32_t, uint32_t>(uint32_t, uint32_t, uint32_t, uint32_t)> from;
    };
    const Case cases[] = {
        {90, false, [](uint32_t i, uint32_t j, uint32_t w, uint32_t) { return std::pair{w - 1 - j, i}; }},
        {270, false, [](uint32_t i, uint32_t j, uint32_t, uint32_t h) { return std::pair{j, h - 1 - i}; }},
        {90, true, [](uint32_t i, uint32_t j, uint32_t w, uint32_t h) { return std::pair{w - 1 - j, h - 1 - i}; }},
        {270, true, [](uint32_t i, uint32_t j, uint32_t, uint32_t) { return std::pair{j, i}; }},
    };
    for (auto [w, h] : {std::pair{141u, 150u}, std::pair{70u, 203u}}) {
        const Pnm pnm = numbered_image(w, h);
        for (int buffer_max : {16384, 0}) {
            for (const Case& c : cases) {
                options_.ortho_angle = c.angle;
                options_.mirror = c.mirror;
                options_.buffer_max = buffer_max;
                const Result r = flip(pnm_image(pnm, kRgb), plane_scans(pnm));
                Pnm expected{h, w, 4, {}};
                for (uint32_t j = 0; j < w; ++j) {
                    Bytes row;
                    for (uint32_t i = 0; i < h; ++i) {
                        const auto [x, y] = c.from(i, j, w, h);
                        row.insert(row.end(), pnm.rows[y].begin() + 4 * x, pnm.rows[y].begin() + 4 * x + 4);
                    }
                    expected.rows.push_back(row);
                }
                ASSERT_EQ(r.image.pixels_per_scan, h);
                ASSERT_EQ(r.image.scans, w);
                EXPECT_TRUE(r.scans == plane_scans(expected)) << w << " x " << h << ", " << c.angle
                                                              << (c.mirror ? " mirrored" : "") << ", buffer_max "
                                                              << buffer_max;
            }
        }
    }
}

TEST_F(Rotation, FixedAnglesIgnoreTheMirror)
{
    options_.mirror = 1;
    options_.ortho_angle = 180;
    const Pnm pnm = read_pnm("grey.pgm");
    const Result r90 = flip(pnm_image(pnm, kGrey), plane_scans(pnm), flip90_init_output);
    expect_turn({"", kGrey, 90, false, "grey-90.pgm"}, r90.image, r90.scans);
    const Result r270 = flip(pnm_image(pnm, kGrey), plane_scans(pnm), flip270_init_output);
    expect_turn({"", kGrey, 270, false, "grey-270.pgm"}, r270.image, r270.scans);
}

// An image that does not know its scan count is sized for 512 scans; fewer scans still come
// out in place.
TEST_F(Rotation, UnknownScanCountInMemory)
{
    const Pnm pnm = read_pnm("grey.pgm");
    for (const Turn& t : {Turn{"", kGrey, 90, false, "grey-90.pgm"}, Turn{"", kGrey, 270, false, "grey-270.pgm"},
                          Turn{"", kGrey, 180, false, "grey-180.pgm"}, Turn{"", kGrey, 90, true, "grey-90m.pgm"}}) {
        options_.ortho_angle = t.angle;
        options_.mirror = t.mirror;
        RgbImage image = pnm_image(pnm, kGrey);
        image.scans = 0;
        const Result r = flip(image, plane_scans(pnm));
        expect_turn(t, r.image, r.scans);
    }
}

// Through a file, the tile columns of the 512 scans that never came stay unwritten: the
// reading pass still takes the file, which this run wrote, and finds the scans that came.
TEST_F(Rotation, UnknownScanCountThroughAFile)
{
    options_.ortho_angle = 90;
    options_.buffer_max = 0;
    const uint32_t width = 24000, scans = 3;  // unwritten tiles: 3 x 128 x 24000 bytes
    RgbImage image;
    image.colour_model = kGrey;
    image.samples_per_pixel = 1;
    image.scan_layout = kOneSample;
    image.pixels_per_scan = image.bytes_per_scan = width;
    std::vector<Bytes> rows;
    for (uint32_t y = 0; y < scans; ++y) {
        rows.emplace_back(width);
        for (uint32_t x = 0; x < width; ++x) rows[y][x] = uint8_t(x + 50 * y);
    }
    const Result r = flip(image, rows);
    ASSERT_EQ(r.image.scans, width);
    ASSERT_EQ(r.image.pixels_per_scan, scans);
    // At 90 degrees output scan j holds input column width - 1 - j from the first scan down.
    for (uint32_t j : {0u, 777u, width - 1}) {
        const uint32_t c = width - 1 - j;
        EXPECT_EQ(r.scans[j], (Bytes{uint8_t(c), uint8_t(c + 50), uint8_t(c + 100)})) << j;
    }
}

TEST_F(Rotation, MoreScansThanTheBuffersHoldFail)
{
    options_.ortho_angle = 90;
    RgbImage image = pnm_image(read_pnm("grey.pgm"), kGrey);
    image.scans = 2;
    auto out = flip_init_output();
    ASSERT_EQ(out->open(options_, image), 0);
    const Bytes scan(image.bytes_per_scan);
    EXPECT_EQ(out->put_scan(options_, image, scan.data()), 0);
    EXPECT_EQ(out->put_scan(options_, image, scan.data()), 0);
    EXPECT_NE(out->put_scan(options_, image, scan.data()), 0);
    EXPECT_EQ(out->end(options_, image), 0);
    options_.rotation.reset();
}

TEST_F(Rotation, OtherAnglesEndTheRun)
{
    options_.ortho_angle = 45;
    RgbImage image = pnm_image(read_pnm("grey.pgm"), kGrey);
    EXPECT_EXIT(flip_init_output()->open(options_, image), testing::ExitedWithCode(5),
                "%RASTER-E-ROTATE Rotate angle 45 not valid. Use 90, 180 or 270.");
}

// A work directory that takes no file: each family's message names the file it could not make.
TEST_F(Rotation, UnopenableTemporaryIsNamed)
{
    setenv("YDNWRK", "/nonexistent/", 1);
    options_.total_angle = options_.ortho_angle = 90;
    options_.buffer_max = 0;
    RgbImage grey = pnm_image(read_pnm("grey.pgm"), kGrey);
    EXPECT_EXIT(flip_init_output()->open(options_, grey), testing::ExitedWithCode(1),
                "%RASTER-E-TIFFOPEN Tiff library open error. File is /nonexistent/requeXXXXXX.\n");
    RgbImage runs = pnm_image(read_pnm("bilevel.pbm"), kBilevel);
    EXPECT_EXIT(rle_init_output()->open(options_, runs), testing::ExitedWithCode(2),
                "%RASTER-E-FOPENW File write open error. /nonexistent/requeXXXXXX : No such file or directory\n");
}

// The temporary TIFF as libtiff reads it: tiles of 128 columns and the width rounded up to 16
// rows for an image 100 pixels wide, the translucency plane as an extra sample.
TEST_F(Rotation, TemporaryFileLayout)
{
    options_.ortho_angle = 90;
    options_.buffer_max = 0;
    RgbImage image;
    image.pixels_per_scan = 100;
    image.scans = 20;
    image.samples_per_pixel = 4;
    image.bytes_per_scan = 400;
    std::vector<Bytes> scans(20, Bytes(400, 7));
    auto out = flip_init_output();
    ASSERT_EQ(out->open(options_, image), 0);
    for (const Bytes& s : scans) ASSERT_EQ(out->put_scan(options_, image, s.data()), 0);
    ASSERT_EQ(out->end(options_, image), 0);
    // The file is named after the request in the work directory, and has already left it.
    const RotationState& state = *options_.rotation;
    EXPECT_EQ(state.name.rfind(dir_ + "/reque", 0), 0u) << state.name;
    ASSERT_TRUE(state.temporary.valid());
    ASSERT_EQ(lseek(state.temporary.get(), 0, SEEK_SET), 0);
    TIFF* tif = TIFFFdOpen(dup(state.temporary.get()), state.name.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t width = 0, length = 0, tile_width = 0, tile_length = 0;
    uint16_t samples = 0, planar = 0, compression = 0, extra_count = 0;
    uint16_t* extra = nullptr;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tile_width);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tile_length);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra);
    EXPECT_EQ(width, 128u);
    EXPECT_EQ(length, 112u);
    EXPECT_EQ(tile_width, 128u);
    EXPECT_EQ(tile_length, 112u);
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(planar, PLANARCONFIG_SEPARATE);
    EXPECT_EQ(compression, COMPRESSION_LZW);
    EXPECT_EQ(extra_count, 1);
    // The image lies in the first 20 columns of the first 100 rows of every plane.
    Bytes tile(TIFFTileSize(tif));
    ASSERT_GT(TIFFReadTile(tif, tile.data(), 0, 0, 0, 3), 0);
    EXPECT_EQ(tile[0], 7);
    EXPECT_EQ(tile[99 * 128 + 19], 7);
    TIFFClose(tif);
    options_.rotation.reset();
}

// Bilevel run-length rotation. The run-length input gives input column j as output scan j;
// 90 degrees reverses the scans on the way in, 270 leaves the mirror to the decoder.
TEST_F(Rotation, RunLengthMatchesPamflip)
{
    struct Case {
        int angle;
        bool mirror;
        const char* expected;  // what the scans hold before the decoder's mirror
        bool mirror_after;
    };
    const Pnm pnm = read_pnm("bilevel.pbm");
    std::vector<uint32_t> counts;
    const std::vector<Bytes> scans = run_scans(pnm, &counts);
    for (const Case& c : {Case{90, false, "bilevel-90.pbm", false}, Case{90, true, "bilevel-90.pbm", true},
                          Case{270, false, "bilevel-270m.pbm", true}, Case{270, true, "bilevel-270m.pbm", false}}) {
        options_.total_angle = options_.ortho_angle = c.angle;
        options_.mirror = c.mirror;
        options_.buffer_max = 0;  // ten runs at a time
        const Result r = rotate(pnm_image(pnm, kBilevel), scans, rle_init_output, rle_init_input, [] {}, counts);
        const Pnm expected = read_pnm(c.expected);
        EXPECT_EQ(options_.mirror, c.mirror_after) << c.angle;
        ASSERT_EQ(r.image.scans, expected.height);
        ASSERT_EQ(r.image.pixels_per_scan, expected.width);
        EXPECT_EQ(r.image.bits_per_sample, 32);
        EXPECT_EQ(r.image.bytes_per_scan, 4 * (expected.width + 1));
        for (uint32_t y = 0; y < expected.height; ++y) {
            const Bytes& s = r.scans[y];
            EXPECT_EQ(runs_to_bits(s.data(), uint32_t(s.size() / 4), expected.width), expected.rows[y])
                << c.expected << " scan " << y;
        }
        // The two white columns on the left: at 270 they are the first scans, one white run each.
        if (c.angle == 270) {
            EXPECT_EQ(r.scans[0], runs_to_bytes({pnm.height}));
        }
    }
}

// Run-length bilevel scans of 32-bit runs.
RgbImage run_length_image(uint32_t width, uint32_t scans)
{
    RgbImage image;
    image.colour_model = kBilevel;
    image.scan_layout = kRunLength;
    image.bits_per_sample = 32;
    image.samples_per_pixel = 1;
    image.pixels_per_scan = width;
    image.scans = scans;
    image.bytes_per_scan = 4 * (width + 1);
    return image;
}

TEST_F(Rotation, RunLengthEdgeRuns)
{
    // Scan 0 starts black: the column it begins starts with a white run of 0.
    const std::vector<Bytes> scans = {runs_to_bytes({0, 1, 2}), runs_to_bytes({3})};
    options_.total_angle = options_.ortho_angle = 270;
    options_.x_scale = 0.5;
    options_.y_scale = 2;
    const Result r = rotate(run_length_image(3, 2), scans, rle_init_output, rle_init_input, [] {}, {3, 1});
    // Output scan j is input column j: (black, white), (white, white), (white, white).
    ASSERT_EQ(r.scans.size(), 3u);
    EXPECT_EQ(r.scans[0], runs_to_bytes({0, 1, 1}));
    EXPECT_EQ(r.scans[1], runs_to_bytes({2}));
    EXPECT_EQ(r.scans[2], runs_to_bytes({2}));
    EXPECT_EQ(options_.x_scale, 2.0);
    EXPECT_EQ(options_.y_scale, 1.0);
}

// A bitmap from a pixel function, packed as in P4.
template <typename Black>
Pnm bitmap(uint32_t width, uint32_t height, Black black)
{
    Pnm pnm;
    pnm.width = width;
    pnm.height = height;
    for (uint32_t y = 0; y < height; ++y) {
        Bytes row((width + 7) / 8);
        for (uint32_t x = 0; x < width; ++x)
            if (black(x, y)) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        pnm.rows.push_back(row);
    }
    return pnm;
}

// Blank, black, busy and quiet scans: with the whole run file at hand, with slots that hold
// the short scans whole and refill the busy ones, and ten runs at a time, every column comes
// out as the plain transpose has it. A sheet wider than 65535 pixels keeps its long runs.
TEST_F(Rotation, RunLengthMatchesTheTransposeHoweverBuffered)
{
    const auto busy = [](uint32_t x, uint32_t y) {
        if (y % 8 == 0) return false;
        if (y % 8 == 1) return true;
        if (y % 5 == 2) {
            uint32_t h = (x * 2654435761u) ^ (y * 2246822519u);  // runs of no period
            h = (h ^ (h >> 15)) * 2654435761u;
            return (h >> 28) % 2 == 1;
        }
        return (x >= y && x < y + 5) || x == 149;
    };
    const auto wide = [](uint32_t x, uint32_t y) { return y == 0 || (y == 1 && x >= 69990) || (y == 2 && x == 5); };
    struct Sheet {
        Pnm pnm;
        std::function<bool(uint32_t, uint32_t)> black;
    };
    const Sheet sheets[] = {{bitmap(150, 80, busy), busy}, {bitmap(70000, 3, wide), wide}};
    for (const Sheet& sheet : sheets) {
        const Pnm& pnm = sheet.pnm;
        std::vector<uint32_t> counts;
        const std::vector<Bytes> scans = run_scans(pnm, &counts);
        for (const int angle : {90, 270}) {
            for (const int buffer_max : {16384, 1, 0}) {
                options_.total_angle = options_.ortho_angle = angle;
                options_.buffer_max = buffer_max;
                const Result r = rotate(pnm_image(pnm, kBilevel), scans, rle_init_output, rle_init_input, [] {}, counts);
                options_.mirror = 0;
                ASSERT_EQ(r.scans.size(), pnm.width);
                for (uint32_t j = 0; j < pnm.width; ++j) {
                    // At 90 degrees the scans were reversed on the way in.
                    const uint32_t column = angle == 90 ? pnm.width - 1 - j : j;
                    Bytes want((pnm.height + 7) / 8);
                    for (uint32_t i = 0; i < pnm.height; ++i)
                        if (sheet.black(column, i)) want[i / 8] |= uint8_t(0x80 >> (i % 8));
                    const Bytes& s = r.scans[j];
                    ASSERT_EQ(runs_to_bits(s.data(), uint32_t(s.size() / 4), pnm.height), want)
                        << pnm.width << " wide, " << angle << " degrees, buffer_max " << buffer_max << ", scan " << j;
                }
            }
        }
    }
}

// Runs reaching past the scan's end, longer than the run file's two-byte runs hold, cover the
// rest of the scan like runs that stop at its end.
TEST_F(Rotation, RunLengthRunsPastTheScanEnd)
{
    const std::vector<Bytes> scans = {runs_to_bytes({70000}), runs_to_bytes({3, 70000})};
    options_.total_angle = options_.ortho_angle = 270;
    const Result r = rotate(run_length_image(10, 2), scans, rle_init_output, rle_init_input, [] {}, {1, 2});
    options_.mirror = 0;
    ASSERT_EQ(r.scans.size(), 10u);
    for (uint32_t j = 0; j < 10; ++j) EXPECT_EQ(r.scans[j], j < 3 ? runs_to_bytes({2}) : runs_to_bytes({1, 1})) << j;
}

// Test drivers of a pass list: the source image in, the last pass's scans out.
struct Source {
    RgbImage image;
    std::vector<Bytes> scans;
};
Source g_source;
Source g_sink;

class SourceInput final : public RgbInputDriver {
public:
    int open(RgbOptions&, RgbImage& image) override
    {
        image = g_source.image;
        return 0;
    }
    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        const Bytes& s = g_source.scans.at(next_++);
        std::memcpy(scan, s.data(), s.size());
        return 0;
    }

private:
    size_t next_ = 0;
};

class SinkOutput final : public RgbOutputDriver {
public:
    int open(RgbOptions&, RgbImage& image) override
    {
        g_sink = {image, {}};
        return 0;
    }
    int put_scan(RgbOptions&, RgbImage& image, const uint8_t* scan) override
    {
        g_sink.scans.emplace_back(scan, scan + size_t(image.samples_per_pixel) * image.pixels_per_scan);
        return 0;
    }
};

std::unique_ptr<RgbInputDriver> source_input()
{
    return std::make_unique<SourceInput>();
}

std::unique_ptr<RgbOutputDriver> sink_output()
{
    return std::make_unique<SinkOutput>();
}

// A black 40 x 20 grey image with a mid-grey 6 x 6 block in its top left corner, turned by
// 20 degrees counter-clockwise through the three shear passes. The size is the shear
// geometry's (34 scans of 46 pixels); the block's centre (2.5, 2.5), 17 pixels left of and 7
// above the image centre, goes to 17 cos 20 + 7 sin 20 = 18.4 left of and 17 sin 20 − 7 cos 20
// = −0.76 below the output centre (22.5, 16.5): pixel 4, scan 17.
TEST_F(Rotation, ResidualAngleThroughThreeShearPasses)
{
    for (int buffer_max : {16384, 0}) {
        options_.residual_angle = options_.total_angle = 20;
        options_.buffer_max = buffer_max;
        options_.shear.reset();
        g_source.image = pnm_image(Pnm{40, 20, 1, {}}, kGrey);
        g_source.scans.assign(20, Bytes(40, 0));
        for (size_t y = 0; y < 6; ++y) std::fill_n(g_source.scans[y].begin(), 6, 128);
        RgbPassList list;
        rgb_init_passes(&list);
        RgbPass* first = rgb_add_pass(&list, &options_);
        first->input_init = source_input;
        first->output_init = sink_output;
        RgbPass* last = first;
        add_shear_passes(&list, &last, &options_);
        options_.pass_total = 3;
        testing::internal::CaptureStderr();
        rgb_execute_passes(&list);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(g_sink.image.scans, 34u);
        ASSERT_EQ(g_sink.image.pixels_per_scan, 46u);
        ASSERT_EQ(g_sink.scans.size(), 34u);
        const auto at = [](size_t scan, size_t pixel) { return g_sink.scans[scan][pixel]; };
        EXPECT_EQ(at(17, 4), 128);
        EXPECT_EQ(at(17, 22), 0);  // the centre
        for (auto [scan, pixel] : {std::pair{0, 0}, {0, 45}, {33, 0}, {33, 45}}) EXPECT_EQ(at(scan, pixel), 255);
        // The other corners of the image stay black: bottom right mirrors the block.
        EXPECT_EQ(at(33 - 17, 45 - 4), 0);
    }
}

}  // namespace
}  // namespace raster::test

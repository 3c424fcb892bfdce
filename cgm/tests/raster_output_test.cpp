// The raster library's "cgm" output (viewer build), read back by the independent decoder: the
// element sequence, the cell-array geometry, and every row's cells against the image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cgm/ident/ident.h"
#include "cgm_decoder.h"
#include "core/formats.h"
#include "core/image.h"
#include "core/options.h"
#include "core/plotter_config.h"
#include "pnm.h"
#include "render_file.h"
#include "viewer_pass.h"
#include "writer_fixture.h"
#include "writers/writers.h"

namespace {

using namespace raster;
using cgmdec::Element;
using cgmdec::Metafile;
using cgmdec::Rgb;
using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::vector<Rgb>>;

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The children of death tests end through exit() in the middle of a conversion, which leaves
// memory to the process's end by design: their leak check finds nothing of use and costs most
// of their time. The parent's check stays on.
bool g_dying = false;

// Sets g_dying before running f. It is called only inside EXPECT_EXIT, whose child process runs
// the lambda, so the flag never changes in the parent.
template <typename F>
void dying(F f)
{
    g_dying = true;
    f();
}

}  // namespace

// LeakSanitizer calls this hook at exit; a nonzero answer skips the leak check for that process.
extern "C" int __lsan_is_turned_off()
{
    return g_dying;
}

namespace {

// Bilevel rows pack 8 pixels a byte, rounded up, so 12 pixels take 2 bytes. Other models take
// samples_per_pixel bytes a pixel: 3 for RGB, 1 otherwise. Fields not set here keep
// rgb_init_image's values.
RgbImage image_of(int model, int layout, uint32_t width, uint32_t scans)
{
    RgbImage image;
    rgb_init_image(&image);
    image.colour_model = model;
    image.scan_layout = layout;
    image.pixels_per_scan = width;
    image.scans = scans;
    image.samples_per_pixel = model == kRgb ? 3 : 1;
    image.bits_per_sample = model == kBilevel ? 1 : 8;
    image.bytes_per_scan = model == kBilevel ? (width + 7) / 8 : width * uint32_t(image.samples_per_pixel);
    return image;
}

class CgmOutput : public testing::Test {
protected:
    CgmOutput()
    {
        // Default options, with output sent to out.cgm in the scratch directory; path_ keeps the
        // name for reading back.
        rgb_default_options(&options_);
        options_.output_file = path_ = dir_.path() + "out.cgm";
    }

    // Runs the writer over the rows as a pass would, and decodes what it wrote.
    Metafile write(RgbImage image, const std::vector<Bytes>& rows, const std::vector<uint32_t>& run_counts = {})
    {
        write_only(image, rows, run_counts);
        return cgmdec::decode(cgmdec::read_file(path_));
    }

    // Drives the writer as a pass does: open, one put_scan per row, then end, each expected to
    // return 0. Standard output and error are captured so writer messages stay out of the log, and
    // the error text is kept in err_.
    void write_only(RgbImage image, const std::vector<Bytes>& rows, const std::vector<uint32_t>& run_counts = {})
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        auto writer = output_function("cgm")();
        EXPECT_EQ(writer->open(options_, image), 0);
        for (size_t i = 0; i < rows.size(); ++i) {
            // For run-length scans pixels_per_scan carries the row's number of runs, set on this
            // local copy before each row; for example {3} for counts 1, 3, 8.
            if (!run_counts.empty()) image.pixels_per_scan = run_counts[i];
            EXPECT_EQ(writer->put_scan(options_, image, rows[i].data()), 0);
        }
        EXPECT_EQ(writer->end(options_, image), 0);
        err_ = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
    }

    ScratchDir dir_;
    RgbOptions options_;
    std::string path_, err_;
};

// The pointers point into m.elements and stay valid only while m lives and is not changed.
std::vector<const Element*> find(const Metafile& m, int cls, int id)
{
    std::vector<const Element*> found;
    for (const Element& e : m.elements)
        if (e.cls == cls && e.id == id) found.push_back(&e);
    return found;
}

// Every cell array's one row, in file order.
Rows cell_rows(const Metafile& m)
{
    // Each cell array must hold exactly one row, so the result has one entry per scan written.
    Rows rows;
    for (const Element* e : find(m, 4, 9)) {
        EXPECT_EQ(e->rows.size(), 1u);
        rows.insert(rows.end(), e->rows.begin(), e->rows.end());
    }
    return rows;
}

// What identification measures of the first picture: its status, extent and inches.
std::vector<double> measured(const std::string& path, int expected_status)
{
    int count = 0;
    double* records = nullptr;
    // message starts zeroed so it prints as empty when size_cgm writes nothing there.
    char units[cgm::kIdentTextSize], message[cgm::kIdentTextSize] = {};
    EXPECT_EQ(cgm::size_cgm(path.c_str(), 0, 0, &count, &records, units, message), expected_status) << message;
    EXPECT_EQ(count, 1);
    // count > 0 guards the copy: with no picture the array is not read and an empty record comes
    // back.
    const std::vector<double> record(records, records + (count > 0 ? 6 : 0));
    std::free(records);
    return record;
}

std::string texts(const Metafile& m, size_t from, size_t count)
{
    std::string t;
    // The loop stops at the last element, so a range past the end gives fewer lines rather than
    // failing.
    for (size_t i = from; i < from + count && i < m.elements.size(); ++i) t += m.elements[i].text() + "\n";
    return t;
}

TEST_F(CgmOutput, GreyPictureOfOneCellArrayPerScan)
{
    // 100 x 50: uniform rows (one run each) but for a band of varied rows (packed).
    std::vector<Bytes> rows;
    Rows expected;
    // Row y is uniform grey y * 5, except rows 10 to 12, whose varying values are written packed.
    for (int y = 0; y < 50; ++y) {
        Bytes row(100, uint8_t(y * 5));
        if (y >= 10 && y < 13)
            for (int x = 0; x < 100; ++x) row[size_t(x)] = uint8_t(x * 7 + y);
        rows.push_back(row);
        std::vector<Rgb> cells;
        for (uint8_t v : row) cells.push_back({v, v, v});
        expected.push_back(cells);
    }
    const Metafile m = write(image_of(kGrey, kOneSample, 100, 50), rows);
    // The header sets INTEGER PRECISION 32, MAXIMUM COLOUR INDEX 255, a black-to-white colour
    // value extent, and then the picture. The picture has abstract scaling, black background,
    // indexed colour selection and VDC extent 100 by 50.
    EXPECT_EQ(texts(m, 0, 13),
              "0/1 \"RGB/TIFF to CGM\"\n1/1 1\n1/2 \"MetafileDescription\"\n1/4 32\n1/9 255\n"
              "1/10 rgb(0,0,0) rgb(255,255,255)\n1/11 1 -1 1\n0/3 \"Picture\"\n2/1 0 0\n2/7 rgb(0,0,0)\n2/2 0\n"
              "2/6 (0,0) (100,50)\n0/4\n");
    const auto table = find(m, 5, 34);
    // A 256-entry grey table, one COLOUR TABLE element per index, with index i being grey i.
    ASSERT_EQ(table.size(), 256u);
    EXPECT_EQ(table[200]->text(), "5/34 ci(200) rgb(200,200,200)");
    const auto cells = find(m, 4, 9);
    ASSERT_EQ(cells.size(), 50u);
    // Image rows run top down: row 0 spans y 49 to 50 and row 49 spans y 0 to 1. The last value is
    // the cell representation mode: 0 for a run-length row, 1 for a packed row such as row 10.
    EXPECT_EQ(cells[0]->text(), "4/9 (0,50) (100,49) (100,50) 100 1 8 0");
    // A uniform row is one run: 26 bytes of points, counts and mode, a 32-bit count and a byte.
    EXPECT_EQ(cells[0]->params.size(), 26u + 5);
    EXPECT_EQ(cells[10]->text(), "4/9 (0,40) (100,39) (100,40) 100 1 8 1");
    EXPECT_EQ(cells[49]->text(), "4/9 (0,1) (100,0) (100,1) 100 1 8 0");
    EXPECT_EQ(cell_rows(m), expected);
    // The file ends with END PICTURE and END METAFILE. No METAFILE DEFAULTS REPLACEMENT appears,
    // since 100 fits 16-bit VDC.
    EXPECT_EQ(texts(m, m.elements.size() - 2, 2), "0/5\n0/2\n");
    EXPECT_EQ(find(m, 1, 12).size(), 0u);
}

TEST_F(CgmOutput, WideImageGetsThirtyTwoBitVdc)
{
    // 40000 exceeds the 32767 of 16-bit VDC, so a replacement setting VDC INTEGER PRECISION 32 is
    // written before BEGIN PICTURE. Comparing the addresses works because both point into one
    // element vector.
    const Metafile m = write(image_of(kGrey, kOneSample, 40000, 1), {Bytes(40000, 9)});
    const auto defaults = find(m, 1, 12);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0]->text(), "1/12 {3/1 32}");
    EXPECT_LT(defaults[0], find(m, 0, 3).at(0));
    EXPECT_EQ(find(m, 2, 6).at(0)->text(), "2/6 (0,0) (40000,1)");
    EXPECT_EQ(find(m, 4, 9).at(0)->text(), "4/9 (0,1) (40000,0) (40000,1) 40000 1 8 0");
}

TEST_F(CgmOutput, MetricScaleFromThePlotterResolution)
{
    options_.metric_cgm = 1;
    options_.plotter = std::make_unique<PlotterConfig>();
    options_.plotter->words[kResolution] = 300;
    const Metafile m = write(image_of(kBilevel, kOneSample, 8, 1), {{0x0F}});
    const Element& scaling = *find(m, 2, 1).at(0);
    ASSERT_EQ(scaling.values.size(), 2u);
    EXPECT_EQ(scaling.values[0], "1");
    // The factor is millimetres per pixel: 25.4 / 300 at 300 dots an inch. Identification
    // therefore reads 8 pixels as 8 / 300 inch, with metric status 0.
    EXPECT_EQ(float(std::stod(scaling.values[1])), 25.4f / 300.0f);  // about 0.0847 mm a pixel
    const std::vector<double> size = measured(path_, 0);
    ASSERT_EQ(size.size(), 6u);
    EXPECT_EQ(std::vector<double>(size.begin(), size.begin() + 4), (std::vector<double>{0, 0, 8, 1}));
    EXPECT_NEAR(size[4], 8 / 300.0, 1e-7);
    EXPECT_NEAR(size[5], 1 / 300.0, 1e-7);

    RgbImage image = image_of(kBilevel, kOneSample, 8, 1);
    const char* refusal = "%RASTER-E-NO_PLOTTER plotter keyword must be supplied if: \"create_metric_cgm\" is yes\n";
    // A zero resolution and a missing plotter both refuse metric output: the process exits with
    // code 5 and the message on standard error.
    options_.plotter->words[kResolution] = 0;
    const auto open = [&] { output_function("cgm")()->open(options_, image); };
    EXPECT_EXIT(dying(open), testing::ExitedWithCode(5), refusal);
    options_.plotter.reset();
    EXPECT_EXIT(dying(open), testing::ExitedWithCode(5), refusal);
}

TEST_F(CgmOutput, UnknownScanCountGetsTheExtentRewritten)
{
    std::vector<Bytes> rows;
    // Pixel values wrap every 256 rows through uint8_t; the decode callback recomputes them the
    // same way.
    for (int i = 0; i < 40000; ++i) rows.push_back({uint8_t(i), uint8_t(i), uint8_t(i)});
    options_.output_file = path_ = dir_.path() + "long.cgm";
    // scans is 0, so the height is unknown while writing. Rows go downward from y 0, and the
    // extent is rewritten at the end to (0, -40000)-(3, 0), which needs 32-bit VDC and so a 1/12.
    write_only(image_of(kGrey, kOneSample, 3, 0), rows);
    // 40,000 elements: each is checked as it is decoded and only what the test needs is kept.
    std::vector<std::string> kept;
    int cells = 0;
    cgmdec::decode_each(cgmdec::read_file(path_), [&](const Element& e) {
        if (e.cls != 4 || e.id != 9) {
            if (e.cls == 1 || e.cls == 2) kept.push_back(e.text());
            return;
        }
        // Only the first and last cell arrays are kept as text, but all 40000 are checked against
        // their grey value.
        if (cells == 0 || cells == 39999) kept.push_back(e.text());
        const uint8_t v = uint8_t(cells++);
        EXPECT_EQ(e.rows.at(0), std::vector<Rgb>(3, Rgb{v, v, v}));
    });
    EXPECT_EQ(cells, 40000);
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "1/1 1", "1/2 \"MetafileDescription\"", "1/4 32", "1/9 255", "1/10 rgb(0,0,0) rgb(255,255,255)",
                        "1/11 1 -1 1", "1/12 {3/1 32}", "2/1 0 0", "2/7 rgb(0,0,0)", "2/2 0", "2/6 (0,-40000) (3,0)",
                        "4/9 (0,0) (3,-1) (3,0) 3 1 8 1", "4/9 (0,-39999) (3,-40000) (3,-39999) 3 1 8 1"}));
    // Without metric scaling, identification reports status 1 and zero inches.
    EXPECT_EQ(measured(path_, 1), (std::vector<double>{0, -40000, 3, 0, 0, 0}));
}

TEST_F(CgmOutput, BilevelRowsInEveryLayout)
{
    // 12 pixels: black, white, black x 2, white x 8 (most significant bit first: 1011 0000 0000).
    std::vector<Rgb> row = {kBlack, kWhite, kBlack, kBlack};
    // With 12 pixels the row spans two bytes; the last four bits of the second byte are padding.
    row.resize(12, kWhite);
    const RgbImage packed = image_of(kBilevel, kOneSample, 12, 1);
    Metafile m = write(packed, {{0xB0, 0x0F}});  // the pad bits of the second byte are not pixels
    // Colour index 0 is white and 1 black, so a set bit draws black.
    EXPECT_EQ(texts(m, 13, 2), "5/34 ci(0) rgb(255,255,255)\n5/34 ci(1) rgb(0,0,0)\n");
    EXPECT_EQ(cell_rows(m), Rows{row});
    // Local colour precision 1 with packed mode: one bit a cell.
    EXPECT_EQ(find(m, 4, 9).at(0)->text(), "4/9 (0,1) (12,0) (12,1) 12 1 1 1");

    RgbImage lsb = packed;
    lsb.bit_order = 0;
    // With bit_order 0 the least significant bit comes first: 0x0D read from bit 0 up is 1011
    // 0000, and 0xF0 gives 0000 followed by padding.
    m = write(lsb, {{0x0D, 0xF0}});
    EXPECT_EQ(cell_rows(m), Rows{row});

    // Run-length scans (white first) are expanded: 1 white, 3 black, 8 white.
    RgbImage runs = image_of(kBilevel, kRunLength, 12, 1);
    // The runs are 32-bit counts copied into the scan, alternating white and black and starting
    // with white; 3 is the number of runs in this row.
    runs.bits_per_sample = 32;
    Bytes scan(12, 0);
    const uint32_t counts[3] = {1, 3, 8};
    std::memcpy(scan.data(), counts, sizeof counts);
    m = write(runs, {scan}, {3});
    std::vector<Rgb> expected(12, kWhite);
    expected[1] = expected[2] = expected[3] = kBlack;
    EXPECT_EQ(cell_rows(m), Rows{expected});
}

TEST_F(CgmOutput, PaletteAndRgbImages)
{
    std::vector<uint8_t> palette(3 * 256, 0);
    // Palette entry i is (255 - i, 0, i), so pixels 0, 1, 2 and 255 give the cells checked below.
    for (int i = 0; i < 256; ++i) palette[size_t(3 * i)] = uint8_t(255 - i), palette[size_t(3 * i + 2)] = uint8_t(i);
    RgbImage indexed = image_of(kPalette, kOneSample, 4, 1);
    indexed.palette = palette.data();
    Metafile m = write(indexed, {{0, 1, 2, 255}});
    EXPECT_EQ(find(m, 2, 2).at(0)->text(), "2/2 0");
    // With indexed selection mode 0, the palette goes out as a single COLOUR TABLE element.
    EXPECT_EQ(find(m, 5, 34).size(), 1u);
    EXPECT_EQ(cell_rows(m), (Rows{{{255, 0, 0}, {254, 0, 1}, {253, 0, 2}, {0, 0, 255}}}));

    const Rows rgb = {{{1, 2, 3}, {1, 2, 3}, {7, 8, 9}}};
    // Plane layout stores a row's reds, then greens, then blues: 1 1 7 / 2 2 8 / 3 3 9 give pixels
    // (1,2,3), (1,2,3), (7,8,9). Direct colour mode 1 needs no table.
    m = write(image_of(kRgb, kPlanes, 3, 1), {{1, 1, 7, 2, 2, 8, 3, 3, 9}});
    EXPECT_EQ(find(m, 2, 2).at(0)->text(), "2/2 1");
    EXPECT_EQ(find(m, 5, 34).size(), 0u);
    EXPECT_EQ(cell_rows(m), rgb);
    m = write(image_of(kRgb, kInterleaved, 3, 1), {{1, 2, 3, 1, 2, 3, 7, 8, 9}});
    EXPECT_EQ(cell_rows(m), rgb);
}

TEST_F(CgmOutput, RefusalsAndFailures)
{
    RgbImage cmyk = image_of(kCmyk, kPlanes, 4, 1);
    cmyk.samples_per_pixel = 4;
    EXPECT_EXIT(dying([&] { output_function("cgm")()->open(options_, cmyk); }), testing::ExitedWithCode(5),
                "%RASTER-E-CGMOPEN CGM library initialization error. CMYK images cannot be written as CGM.\n");
    // The refusal comes before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(path_));

    RgbImage grey = image_of(kGrey, kOneSample, 5000, 2);
    options_.output_file = dir_.path() + "missing/out.cgm";
    EXPECT_EXIT(dying([&] { output_function("cgm")()->open(options_, grey); }), testing::ExitedWithCode(5),
                "CGMOPEN CGM library initialization error. Could not open output file: .*missing/out.cgm\n");

    // Once started, a writer failure ends the process with the writer's message and status -1.
    options_.output_file = "/dev/full";
    // /dev/full opens but fails writes for lack of space. The 5000 varied bytes keep the row from
    // collapsing into one short run.
    const auto full = [&] {
        auto writer = output_function("cgm")();
        writer->open(options_, grey);
        Bytes noise(5000);
        for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 37);
        writer->put_scan(options_, grey, noise.data());
        writer->end(options_, grey);
        // Reaching exit(0) would mean the writer did not stop the process, and the expected code
        // 255 would not match.
        std::exit(0);
    };
    // Status -1 as an exit code is seen as 255.
    EXPECT_EXIT(dying(full), testing::ExitedWithCode(255), "Error occurred writing: [0-9]+ bytes\\)\n");
}

// Each TIFF through a pass of the viewer build to the "cgm" output: every row of cells equals
// the pixels tifftopnm decodes from it.
TEST_F(CgmOutput, TiffsThroughAViewerPass)
{
    for (const char* name : {"bw-white", "bw-black", "grey", "rgb", "rgb-separate", "palette"}) {
        SCOPED_TRACE(name);
        const std::string data = CGM_TEST_DATA;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        cgmtest::tiff_to_cgm(data + "/" + name + ".tif", path_);
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();

        const rtltest::Pnm pnm = rtltest::read_pnm(data + "/" + name + ".pnm");
        Rows expected;
        // PBM (P4) rows pack 8 pixels a byte, most significant bit first, with 1 meaning black.
        // PGM (P5) has one grey byte a pixel, and anything else is read as three RGB bytes.
        for (const auto& bytes : pnm.rows) {
            std::vector<Rgb> row;
            for (int x = 0; x < pnm.width; ++x) {
                if (pnm.kind == '4') row.push_back((bytes[size_t(x / 8)] >> (7 - x % 8)) & 1 ? kBlack : kWhite);
                else if (pnm.kind == '5') row.push_back({bytes[size_t(x)], bytes[size_t(x)], bytes[size_t(x)]});
                else row.push_back({bytes[3 * size_t(x)], bytes[3 * size_t(x) + 1], bytes[3 * size_t(x) + 2]});
            }
            expected.push_back(row);
        }
        const Metafile m = cgmdec::decode(cgmdec::read_file(path_));
        EXPECT_EQ(find(m, 2, 6).at(0)->text(),
                  "2/6 (0,0) (" + std::to_string(pnm.width) + "," + std::to_string(pnm.height) + ")");
        const Rows rows = cell_rows(m);
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t y = 0; y < rows.size(); ++y) EXPECT_EQ(rows[y], expected[y]) << "row " << y;
        const double w = pnm.width, h = pnm.height;
        // The output is not metric here: status 1 and zero inches, with the extent equal to the
        // image size.
        EXPECT_EQ(measured(path_, 1), (std::vector<double>{0, 0, w, h, 0, 0}));

        // Scanned by the interpreter into a device of one pixel a cell, drawn by the reference
        // renderer: the pixels tifftopnm decodes.
        const cgm_test::Rendered drawn = cgm_test::RenderFile(path_, pnm.width, pnm.height);
        ASSERT_EQ(drawn.status, 0) << drawn.message;
        int wrong = 0;
        for (int y = 0; y < pnm.height; ++y)
            for (int x = 0; x < pnm.width; ++x) {
                const uint8_t* p = &drawn.rgb[3 * (size_t(y) * size_t(pnm.width) + size_t(x))];
                const Rgb want = expected[size_t(y)][size_t(x)];
                // Every wrong pixel is counted, but only the first is reported so one bad image
                // does not flood the log.
                if (Rgb{p[0], p[1], p[2]} != want && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
        // Both row forms occur: runs for plain rows, packed cells for busy ones.
        int modes[2] = {0, 0};
        // values.back() is the cell representation mode, so modes[1] counts packed rows and
        // modes[0] run-length ones.
        for (const Element* e : find(m, 4, 9)) ++modes[e->values.back() == "1"];
        EXPECT_GT(modes[0], 0);
        EXPECT_GT(modes[1], 0);
    }
}

}  // namespace

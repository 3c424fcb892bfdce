// Cell arrays against their source raster: a picture made by ImageMagick, written as a cell array
// in every corner order, must come out on the device as netpbm's pamflip turns it
// (data/make-cells.sh): at an integer scale cell for pixel block, and reduced by the centre rule.
#include "cell_builder.h"
#include "cgm/primitives/records.h"
#include "draw_fixture.h"
#include "metafiles.h"
#include "pnm.h"
#include "viewer_pass.h"
#include "viewer/cgm_draw/cell_array_handler.h"

namespace cgm_draw_test {
namespace {

const std::string kData = std::string(VIEWER_TEST_DATA) + "/";

// A pixel of a raw netpbm file as RGB.
QRgb PnmPixel(const rtltest::Pnm& pnm, int x, int y)
{
    const std::vector<std::uint8_t>& row = pnm.rows[std::size_t(y)];
    if (pnm.kind == '4') return (row[std::size_t(x / 8)] >> (7 - x % 8)) & 1 ? 0x000000 : 0xffffff;
    if (pnm.kind == '5') return qRgb(row[std::size_t(x)], row[std::size_t(x)], row[std::size_t(x)]) & 0xffffff;
    const std::uint8_t* p = &row[3 * std::size_t(x)];
    return qRgb(p[0], p[1], p[2]) & 0xffffff;
}

// A raw PPM of netpbm's or ImageMagick's writing.
QImage ReadPpm(const std::string& path)
{
    const rtltest::Pnm pnm = rtltest::read_pnm(path);
    EXPECT_EQ(pnm.kind, '6') << path;
    QImage image(pnm.width, pnm.height, QImage::Format_RGB32);
    for (int y = 0; y < pnm.height; ++y)
        for (int x = 0; x < pnm.width; ++x) image.setPixel(x, y, PnmPixel(pnm, x, y));
    return image;
}

// The cell array of the source in the corner order P, Q, R (VDC).
Bytes CellArray(const QImage& source, std::array<long long, 6> corners)
{
    cgm_test::CellArraySpec spec{{}, source.width(), source.height(), 8, 1};
    std::copy(corners.begin(), corners.end(), spec.corners);
    std::vector<std::vector<long long>> rows;
    for (int y = 0; y < source.height(); ++y) {
        std::vector<long long> row;
        for (int x = 0; x < source.width(); ++x) {
            const QRgb c = source.pixel(x, y);
            row.insert(row.end(), {qRed(c), qGreen(c), qBlue(c)});
        }
        rows.push_back(row);
    }
    return El(4, 9, cgm_test::CellParams(spec, rows, 3));
}

struct Turn {
    const char* file;           // the source as pamflip turns it
    bool alongY;                // rows run along device y: the device is 100 x 200
    std::array<long long, 6> corners;
};

// Rows along x on a VDC extent of 200 x 100, along y on 100 x 200.
const Turn kTurns[] = {
    {"cells.ppm", false, {0, 100, 200, 0, 200, 100}},
    {"cells-tb.ppm", false, {0, 0, 200, 100, 200, 0}},
    {"cells-lr.ppm", false, {200, 100, 0, 0, 0, 100}},
    {"cells-r180.ppm", false, {200, 0, 0, 100, 0, 0}},
    {"cells-xy.ppm", true, {0, 200, 100, 0, 0, 0}},
    {"cells-ccw.ppm", true, {0, 0, 100, 200, 0, 200}},
    {"cells-cw.ppm", true, {100, 200, 0, 0, 100, 0}},
    {"cells-transverse.ppm", true, {100, 0, 0, 200, 100, 200}},
};

// Device pixels that differ from the turned source sampled at each pixel's centre.
int Wrong(const QImage& drawn, const QImage& turned)
{
    int wrong = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const int u = int((x + 0.5) * turned.width() / drawn.width());
            const int v = int((y + 0.5) * turned.height() / drawn.height());
            wrong += At(drawn, x, y) != (turned.pixel(u, v) & 0xffffff);
        }
    return wrong;
}

TEST_F(DrawTest, CellArraysComeOutAsTheirSourceTurned)
{
    const QImage source = ReadPpm(kData + "cells.ppm");
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.file);
        const QImage turned = ReadPpm(kData + t.file);
        const std::string path = write("cells.cgm", Picture(CellArray(source, t.corners), {},
                                                            {0, 0, t.alongY ? 100 : 200, t.alongY ? 200 : 100}));
        // Scale 5, then reduced to 30 x 15 (15 x 30).
        for (const auto& [along, across] : {std::pair{200, 100}, std::pair{30, 15}}) {
            const int w = t.alongY ? across : along, h = t.alongY ? along : across;
            const Drawing d = draw(path, w, h, true);
            ASSERT_TRUE(d.ok) << d.message;
            EXPECT_TRUE(d.same);
            EXPECT_EQ(Wrong(d.image, turned), 0) << w << " x " << h;
        }
    }
}

// A rotated cell array comes as quadrilaterals through the simple-polygon slot: each cell's
// centre shows its colour.
TEST_F(DrawTest, RotatedCellArrayIsDrawnCellByCell)
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, 0xff0000);
    source.setPixel(1, 0, 0x00ff00);
    source.setPixel(0, 1, 0x0000ff);
    source.setPixel(1, 1, 0x808080);
    const Drawing d = draw(write("rotated.cgm", Picture(CellArray(source, {500, 200, 500, 800, 800, 500}))), 1000,
                           1000, true);
    ASSERT_TRUE(d.ok) << d.message;
    EXPECT_EQ(At(d.image, 500, 650), 0xff0000u);
    EXPECT_EQ(At(d.image, 650, 500), 0x00ff00u);
    EXPECT_EQ(At(d.image, 350, 500), 0x0000ffu);
    EXPECT_EQ(At(d.image, 500, 350), 0x808080u);
    EXPECT_EQ(At(d.image, 500, 100), 0xffffffu);
}

// ImageMagick's TIFFs (cgm/tests/data/make-raster-fixtures.sh) through a viewer-build pass to the
// raster library's "cgm" output, one cell array a scan, drawn at one and at two pixels a cell:
// every device pixel is the pixel tifftopnm decodes under it.
TEST_F(DrawTest, TiffsThroughTheRasterOutputComeOutAsTifftopnmDecodesThem)
{
    const std::string data = std::string(CGM_TEST_DATA) + "/", cgm = dir_ + "/scan.cgm";
    for (const char* name : {"bw-white", "grey", "rgb", "palette"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        cgmtest::tiff_to_cgm(data + name + ".tif", cgm);
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        const rtltest::Pnm pnm = rtltest::read_pnm(data + name + ".pnm");
        ASSERT_TRUE(pnm.width > 0 && pnm.rows.size() == std::size_t(pnm.height));
        for (int scale : {1, 2}) {
            const Drawing d = draw(cgm, pnm.width * scale, pnm.height * scale, scale == 1);
            ASSERT_TRUE(d.ok) << d.message;
            EXPECT_TRUE(d.same);
            int wrong = 0;
            for (int y = 0; y < d.image.height(); ++y)
                for (int x = 0; x < d.image.width(); ++x)
                    if (At(d.image, x, y) != PnmPixel(pnm, x / scale, y / scale) && wrong++ == 0)
                        ADD_FAILURE() << "scale " << scale << ": first wrong pixel at " << x << ", " << y;
            EXPECT_EQ(wrong, 0) << "scale " << scale;
        }
    }
}

// create() picks the class by orientation and boundary order; an axis of more cells than
// pixels keeps one cell a pixel.
TEST(CellArrayHandler, ClassByBoundaryOrderAndImageWithinTheVisibleArea)
{
    int up[3] = {0, 5, 10}, down[3] = {10, 5, 0};
    const struct {
        int orientation;
        int* b;
        int* r;
        const char* name;
    } cases[] = {
        {0, up, up, "LRTB"},   {0, up, down, "LRBT"},   {0, down, up, "RLTB"},   {0, down, down, "RLBT"},
        {1, up, up, "BTLR"},   {1, up, down, "BTRL"},   {1, down, up, "TBLR"},   {1, down, down, "TBRL"},
    };
    for (const auto& c : cases) {
        cgm::X_CELL_ATTRIBUTES a{2, 2, 0, 0, c.b, c.r, c.orientation, 10, 10, 0, {}};
        const auto h = viewer::CellArrayHandler::create(&a);
        ASSERT_TRUE(h);
        const std::string name = typeid(*h).name();
        EXPECT_NE(name.find(std::string("CellArrayHandler") + c.name), std::string::npos) << name;
    }
    cgm::X_CELL_ATTRIBUTES rotated{2, 2, 0, 0, up, up, 2, 10, 10, 0, {}};
    EXPECT_FALSE(viewer::CellArrayHandler::create(&rotated));

    std::vector<int> columns(3001), rows(3);
    for (int i = 0; i <= 3000; ++i) columns[i] = i / 10;
    cgm::X_CELL_ATTRIBUTES wide{3000, 2, 0, 0, columns.data(), rows.data(), 0, 300, 100, 0, {}};
    rows = {0, 50, 100};
    const auto h = viewer::CellArrayHandler::create(&wide);
    EXPECT_EQ(h->getImage()->size(), QSize(300, 2));
    EXPECT_EQ(h->getXScale(), 1.0);
    EXPECT_EQ(h->getYScale(), 50.0);
}

}  // namespace
}  // namespace cgm_draw_test

// The drawing callbacks, the dual painter, the pattern brushes and the font data called
// directly, with an identity mapping (VDC x, y is device pixel x, y).
#include <cstring>
#include <memory>

#include <QBrush>

#include "cgm/attributes/pattern.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/text/text.h"
#include "draw_fixture.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/font_data.h"

namespace cgm_draw_test {
namespace {

class Callbacks : public DrawTest {
protected:
    Callbacks()
    {
        state->xform = cgm::XFORM{0, 0, 0, {0, 0}, {0, 0}, 0, 1.0, 1.0};
        state->scaleFactor = 1;
    }
    // points as VDC into DATA's point area.
    void setPoints(std::initializer_list<float> xy) { std::copy(xy.begin(), xy.end(), data->points()); }

    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    std::unique_ptr<cgm::CGM> state = std::make_unique<cgm::CGM>();
    DrawTarget target{200, 200, &patterns_, nullptr};
    viewer::ClientData* client = target.client();
};

TEST_F(Callbacks, TableFillsTheDrawingSlotsAndTheTraceSlotOnlyWhenAsked)
{
    for (int cgmPlus : {0, 1}) {
        cgm::render_struct r;
        std::memset(static_cast<void*>(&r), 0xff, sizeof r);
        viewer::QRenderFunctionsInit(&r, cgmPlus);
        const auto* slot = reinterpret_cast<void* const*>(&r);
        for (int k = 0; k < cgm::kSlotCount; ++k) {
            const bool empty = k == cgm::kPipSlot || k == cgm::kStrokeFigureSetSlot || k == cgm::kFastTextSlot ||
                               k == cgm::kDrawingModeSlot || (k == cgm::kCgmPlusSlot && !cgmPlus);
            EXPECT_EQ(slot[k] == nullptr, empty) << "slot " << k << " flag " << cgmPlus;
        }
    }
}

// Corners (10.4, 20.6) and (110.5, 60.2) clip to x 10, y 21, 101 x 39.
TEST_F(Callbacks, ClipRectangleRoundsItsCorners)
{
    double rectangle[4] = {10.4, 20.6, 110.5, 60.2};
    viewer::cliphandler(rectangle, &state->xform, client);
    target.painter()->fillRect(0, 0, 200, 200, QBrush(Qt::black));
    bool same = false;
    const QImage image = target.finish(&same);
    EXPECT_TRUE(same);
    EXPECT_EQ(CountColor(image, 0, image.rect()), 101 * 39);
    EXPECT_EQ(CountColor(image, 0, QRect(10, 21, 101, 39)), 101 * 39);
}

TEST_F(Callbacks, SetClipRectCoversWidthByHeight)
{
    target.painter()->setClipRect(10, 20, 30, 40);
    target.painter()->fillRect(0, 0, 200, 200, QBrush(Qt::black));
    bool same = false;
    const QImage image = target.finish(&same);
    EXPECT_EQ(CountColor(image, 0, image.rect()), 30 * 40);
    EXPECT_EQ(CountColor(image, 0, QRect(10, 20, 30, 40)), 30 * 40);
}

TEST_F(Callbacks, StatusStopsWithThreeWhenTheObserverSaysSo)
{
    TestObserver goOn(1), stop(0);
    client->observer = &goOn;
    EXPECT_EQ(viewer::status(10, client), 0);
    client->observer = &stop;
    EXPECT_EQ(viewer::status(20, client), 3);
    EXPECT_EQ(goOn.reports + stop.reports, 2);
}

TEST_F(Callbacks, MarkerTypesOutsideOneToFiveDrawNothing)
{
    cgm::MARKER_ATTRIBUTES a{10, {0, 0, 0}, 0};
    setPoints({50, 50, 100, 100});
    for (int type : {0, 6, 255}) {
        a.type = std::uint8_t(type);
        viewer::polymarker(&a, data.get(), state.get(), 2, client);
    }
    bool same = false;
    const QImage image = target.finish(&same);
    EXPECT_EQ(CountColor(image, 0xffffff, image.rect()), 200 * 200);
}

TEST_F(Callbacks, PolygonsCloseOnlyWhenOpen)
{
    setPoints({10, 10, 50, 10, 50, 50, 10, 10});
    viewer::ConvertPoints(client, data.get(), 4, state.get());
    EXPECT_EQ(viewer::ClosePoints(client, 4), 4);
    viewer::ConvertPoints(client, data.get(), 3, state.get());
    EXPECT_EQ(viewer::ClosePoints(client, 3), 4);
    EXPECT_EQ(client->points->at(3), QPoint(10, 10));
    // The scratch points only grow.
    EXPECT_GE(client->points->size(), 4);
}

// A set's flags in DATA stay as the interpreter wrote them; a set of 0 points draws nothing.
TEST_F(Callbacks, PolygonSetLeavesTheFlagsAlone)
{
    cgm::SHAPE_ATTRIBUTES a{};
    a.interiorStyle = 1;
    setPoints({10, 10, 100, 10, 100, 100});
    data->flags[0] = data->flags[1] = data->flags[2] = 1;
    viewer::polygonset(&a, data.get(), state.get(), 3, client);
    EXPECT_EQ(data->flags[2], 1);
    data->flags[0] = -7;
    viewer::polygonset(&a, data.get(), state.get(), 0, client);
    bool same = false;
    const QImage image = target.finish(&same);
    EXPECT_EQ(At(image, 80, 30), 0u);
    EXPECT_EQ(At(image, 30, 80), 0xffffffu);
}

// Far-off and huge values reach Qt within bounds (the sanitizers watch the conversions).
TEST_F(Callbacks, HugeValuesAreBounded)
{
    EXPECT_EQ(viewer::DeviceInt(1e30), 16777216);
    EXPECT_EQ(viewer::DeviceInt(-1e30), -16777216);
    EXPECT_EQ(viewer::DeviceInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(viewer::DeviceInt(-0.6), -1);
    cgm::LINE_ATTRIBUTES line{1e9f, 1, 0, {0, 0, 0}, {0, 0, 0}};
    EXPECT_LE(viewer::createPen(state.get(), &line.color, line.width, 1, client).width(), 283);
    setPoints({-1e30f, 5, 1e30f, 5, 0, 0, 1e30f, 1e30f, 1e9f, 3e9f});
    viewer::polyline(&line, data.get(), state.get(), 2, client);
    cgm::SHAPE_ATTRIBUTES a{};
    a.edgeVisibility = 1;
    a.edgeWidth = 1e9f;
    viewer::circle(&a, data.get(), state.get(), 1, client);
    viewer::arccenter(&line, data.get(), state.get(), 1, client);
    state->scaleFactor = 0;
    EXPECT_TRUE(std::isfinite(viewer::EllipseTolerance(state.get())));
    EXPECT_GT(viewer::EllipseTolerance(state.get()), 0);
}

// The handler of a cell array stopped after its first row belongs to the client record and
// goes with it (LeakSanitizer); a row outside the array is not drawn.
TEST_F(Callbacks, CellArrayStoppedMidwayLeaksNothing)
{
    int columns[3] = {0, 5, 10}, rows[3] = {0, 5, 10};
    cgm::X_CELL_ATTRIBUTES a{2, 2, 10, 10, columns, rows, 0, 10, 10, 0, {}};
    EXPECT_EQ(viewer::cellarray(&a, data.get(), state.get(), 0, client), 0);
    EXPECT_NE(client->cellArray, nullptr);
    EXPECT_EQ(viewer::cellarray(&a, data.get(), state.get(), 7, client), 0);
    EXPECT_NE(client->cellArray, nullptr);
}

// Text strokes in the text colour where the text is, none far from it; a font that cannot be
// read is reported on standard output and the callback goes on.
TEST_F(Callbacks, TextIsStrokedInItsColour)
{
    char message[512];
    ASSERT_NE(viewer::YFontData::getInstance(message), nullptr) << message;
    cgm::render_struct render;
    viewer::QRenderFunctionsInit(&render, 0);
    cgm::TEXT_ATTRIBUTES a{};
    a.height = 20;
    a.expansion = 1;
    a.base[0] = 1;
    a.up[1] = 1;
    a.color = {255, 0, 0};
    a.font = 15000;
    setPoints({20, 100, 0, 0});
    std::strcpy(data->text, "HELLO");
    EXPECT_EQ(viewer::text(&a, data.get(), state.get(), &render, client), 0);
    a.font = 99999;
    testing::internal::CaptureStdout();
    EXPECT_EQ(viewer::text(&a, data.get(), state.get(), &render, client), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    bool same = false;
    const QImage image = target.finish(&same);
    EXPECT_TRUE(same);
    const int inside = CountColor(image, 0xff0000, QRect(18, 98, 120, 25));
    EXPECT_GT(inside, 40);
    EXPECT_EQ(CountColor(image, 0xff0000, image.rect()), inside);
}

// The same 4 x 4 pattern gives one brush, one cell changed a second; 3 x 2 and 2 x 3 of the same
// bytes differ; no pattern gives solid black.
TEST_F(Callbacks, PatternBrushesByContent)
{
    std::vector<cgm::COLOR> cells(16, cgm::COLOR{10, 20, 30}), other = cells;
    other[5].green = 21;
    std::vector<cgm::COLOR*> rowsA, rowsB;
    for (int y = 0; y < 4; ++y) rowsA.push_back(&cells[4 * y]), rowsB.push_back(&other[4 * y]);
    cgm::PATTERN a{nullptr, 4, 4, rowsA.data()}, copy = a, b{nullptr, 4, 4, rowsB.data()};
    viewer::PatternManager m;
    const QBrush* first = m.brushForPattern(&a);
    EXPECT_EQ(m.brushForPattern(&copy), first);
    EXPECT_NE(m.brushForPattern(&b), first);
    cgm::PATTERN wide{nullptr, 3, 2, rowsA.data()}, tall{nullptr, 2, 3, rowsA.data()};
    EXPECT_NE(m.brushForPattern(&wide), m.brushForPattern(&tall));
    EXPECT_EQ(first->texture().toImage().pixel(1, 1) & 0xffffff, 0x0a141eu);
    EXPECT_EQ(m.brushForPattern(nullptr)->style(), Qt::SolidPattern);
    EXPECT_EQ(m.brushForPattern(nullptr)->color(), QColor(Qt::black));
}

// Without a font directory getInstance fails with the catalogue's message, and tries again next
// time.
TEST_F(DrawTest, FontDataTriesAgainAfterAFailure)
{
    setenv("YDNPRG", (dir_ + "/missing/").c_str(), 1);
    char message[512] = "unset";
    EXPECT_EQ(viewer::YFontData::getInstance(message), nullptr);
    EXPECT_NE(std::string(message).find("missing"), std::string::npos) << message;
    EXPECT_EQ(viewer::CgmWrapper::create("nothing.cgm", 0, message), nullptr);
    setenv("YDNPRG", YDN_FONT_DIR "/", 1);
    viewer::YFontData* fonts = viewer::YFontData::getInstance(message);
    ASSERT_NE(fonts, nullptr) << message;
    EXPECT_NE(fonts->get(), nullptr);
    EXPECT_EQ(viewer::YFontData::getInstance(message), fonts);
    // A wrapper goes without a scan; a file that is not there fails the scan with a message.
    delete viewer::CgmWrapper::create("nothing.cgm", 0, message);
    const Drawing d = draw(dir_ + "/nothing.cgm", 10, 10);
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.message, "");
}

}  // namespace
}  // namespace cgm_draw_test

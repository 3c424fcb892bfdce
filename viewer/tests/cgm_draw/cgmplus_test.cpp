// The CGM+ trace callback called with hand-filled records, on an identity mapping: samples along
// x (orientation 1), amplitudes and trace positions along y.
#include <memory>

#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/traces/records.h"
#include "draw_fixture.h"
#include "viewer/cgm_draw/callbacks.h"

namespace cgm_draw_test {
namespace {

constexpr QRgb kBlue = 0x0000ff, kRed = 0xff0000, kGreen = 0x00ff00, kGrey = 0x808080;

class Traces : public DrawTest {
protected:
    Traces()
    {
        state->xform = cgm::XFORM{0, 0, 0, {0, 0}, {0, 0}, 0, 1.0, 1.0};
        state->colorTable[5] = {0, 255, 0};
        state->colorTable[6] = {128, 128, 128};
        display.orientation = 1;
        display.start[0] = 20;
        display.start[1] = 100;
        display.sampleSpacing = 10;
        display.traceSpacing = 30;
        display.fillColor = {255, 0, 0};
        display.lineColor = {0, 0, 255};
        display.samplesPerTrace = 10;
        trace.display = &display;
        trace.smallest = -10;
        trace.largest = 10;
        // Ten samples of +8, coloured by index 5 (written with bits above the low 12).
        for (int i = 0; i < 10; ++i) data->points()[i] = 8, data->flags[i] = 5 + 4096;
    }
    QImage draw(std::initializer_list<int> traceNumbers, int n = 10)
    {
        for (int t : traceNumbers) {
            trace.traceNumber = t;
            EXPECT_EQ(viewer::cgmplus(&trace, data.get(), state.get(), n, target.client()), 0);
        }
        bool same = false;
        QImage image = target.finish(&same);
        EXPECT_TRUE(same);
        return image;
    }

    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    std::unique_ptr<cgm::CGM> state = std::make_unique<cgm::CGM>();
    cgm::CGM_PLUS_TRACE_DISPLAY display{};
    cgm::CGM_PLUS_ATTRIBUTES trace{};
    DrawTarget target{300, 400, &patterns_, nullptr};
};

TEST_F(Traces, WiggleAloneDrawsOneLineAndNoFill)
{
    display.displayMode = 1;
    const QImage image = draw({0});
    EXPECT_EQ(CountColor(image, kBlue, QRect(20, 108, 91, 1)), 91);
    EXPECT_EQ(CountColor(image, kBlue, image.rect()), 91);
    EXPECT_EQ(CountColor(image, kRed, image.rect()), 0);
}

TEST_F(Traces, ThinningDrawsEveryStepthTrace)
{
    display.displayMode = 1;
    display.thinningStep = 3;
    const QImage image = draw({0, 1, 2, 3, 4, 5, 6, 7});
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(At(image, 50, 108 + 30 * t), t % 3 == 0 ? kBlue : 0xffffff) << "trace " << t;
}

// A thinning step of 0 draws every trace (no modulo by 0).
TEST_F(Traces, StepZeroDrawsEveryTrace)
{
    display.displayMode = 1;
    display.thinningStep = 0;
    const QImage image = draw({0, 1});
    EXPECT_EQ(At(image, 50, 108), kBlue);
    EXPECT_EQ(At(image, 50, 138), kBlue);
}

TEST_F(Traces, NoSamplesDrawNothing)
{
    display.displayMode = 1 | 2 | 8 | 32;
    const QImage image = draw({0}, 0);
    EXPECT_EQ(CountColor(image, 0xffffff, image.rect()), 300 * 400);
}

// Variable area (bit 2) fills from one pixel past the baseline y 100 to the wiggle at 108;
// colour by amplitude (bit 32) fills the same side in the samples' colour; the background strip
// (bit 8) covers 15 either side of the trace in the samples' colour.
TEST_F(Traces, FillsTakeTheirSideOfTheBaseline)
{
    display.displayMode = 2;
    QImage image = draw({0});
    EXPECT_EQ(At(image, 50, 104), kRed);
    EXPECT_EQ(At(image, 50, 100), 0xffffffu);
    EXPECT_EQ(At(image, 50, 96), 0xffffffu);
    EXPECT_EQ(At(image, 50, 112), 0xffffffu);
}

TEST_F(Traces, ColourByAmplitudeUsesTheLowTwelveBitsOfTheIndex)
{
    display.displayMode = 32;
    const QImage image = draw({0});
    EXPECT_EQ(At(image, 50, 104), kGreen);
    EXPECT_EQ(At(image, 50, 96), 0xffffffu);
}

TEST_F(Traces, BackgroundStripCoversTheTraceSpacing)
{
    display.displayMode = 8;
    for (int i = 0; i < 10; ++i) data->flags[i] = 6;
    const QImage image = draw({0});
    EXPECT_EQ(At(image, 50, 88), kGrey);
    EXPECT_EQ(At(image, 50, 112), kGrey);
    EXPECT_EQ(At(image, 50, 120), 0xffffffu);
    EXPECT_EQ(CountColor(image, kGrey, image.rect()), CountColor(image, kGrey, QRect(20, 85, 91, 31)));
}

}  // namespace
}  // namespace cgm_draw_test

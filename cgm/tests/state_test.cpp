// The metafile state: defaults, the delimiter, descriptor and control elements with their
// warnings, picture set-up, banded files and defaults replacement.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/display/hash.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/messages.h"
#include "cgm_builder.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::Int;
using cgm_test::Ints;

// Copies four floats into a vector so a whole rectangle can be compared at once.
std::vector<float> Four(const float* v) { return {v[0], v[1], v[2], v[3]}; }

// Each test starts from the default state, zeroed error counters and fresh hash tables. Tests that
// set any of these up again call the same functions.
class State : public testing::Test {
protected:
    void SetUp() override
    {
        cgm::Defaults(&cgm);
        cgm::ErrorDataInit();
        cgm::HashInit(&hash);
    }

    // Hands one element to its class's handler; returns what it printed.
    std::string Run(int elementClass, int id, const Bytes& params, int* status = nullptr)
    {
        // Handlers read their parameters from data->element, and the length passed is the number
        // of bytes copied there.
        std::copy(params.begin(), params.end(), data->element);
        const int length = static_cast<int>(params.size());
        // Standard output is captured so each call returns the warnings the handler printed.
        testing::internal::CaptureStdout();
        int result = 0;
        switch (elementClass) {
        // The delimiter handler returns no status. It is also given the viewport and extent, and a
        // picture body writes the new VDC extent into the extent.
        case 0: cgm::Delimiter(id, length, data.get(), &cgm, &viewport, nullptr, extent); break;
        case 1: result = cgm::MetafileDescriptor(id, length, data.get(), &cgm, &hash, message); break;
        case 2: result = cgm::PictureDescriptor(id, length, data.get(), &cgm, &hash, message); break;
        case 3: result = cgm::Control(id, length, data.get(), &cgm, &hash, message); break;
        default: ADD_FAILURE() << "class " << elementClass;
        }
        // Without a status pointer, every handler call must return 0.
        if (status) *status = result;
        else EXPECT_EQ(result, 0);
        return testing::internal::GetCapturedStdout();
    }

    // BEGIN PICTURE BODY is delimiter id 4. It fixes the scale factor and the width defaults.
    void Body() { Run(0, 4, {}); }

    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    cgm::CGM cgm{};
    cgm::HashTables hash;
    cgm::VIEWPORT viewport{{0, 0, 1000, 1000}, 1000, 1000, 1, -1, 1, 0};
    float extent[4] = {};
    char message[cgm::kMessageSize] = {};
};

TEST_F(State, Defaults)
{
    EXPECT_EQ(Four(cgm.vdcExtent), (std::vector<float>{0, 0, 32767, 32767}));
    EXPECT_EQ(cgm.integerPrecision, 16);
    EXPECT_EQ(cgm.realPrecision, 3);
    EXPECT_EQ(cgm.colorPrecision, 8);
    EXPECT_EQ(cgm.colorIndexPrecision, 8);
    EXPECT_EQ(cgm.maxColorIndex, 63);
    EXPECT_EQ(cgm.highestColorIndex, 9);
    EXPECT_EQ(cgm.vdcIntegerPrecision, 16);
    EXPECT_EQ(cgm.scaleFactor, 0.127f);
    EXPECT_EQ(cgm.lineWidthMode + cgm.markerSizeMode + cgm.edgeWidthMode, 3);
    EXPECT_EQ(cgm.transparency, 1);
    EXPECT_EQ(cgm.clipIndicator, 1);
    EXPECT_EQ(cgm.markerType, 3);
    EXPECT_EQ(cgm.lineWidth, -1.0f);
    EXPECT_EQ(cgm.charHeight, 0.0f);
    EXPECT_EQ(Four(cgm.charOrientation), (std::vector<float>{0, 1, 1, 0}));
    // RGB triples for the ten default indexes 0 to 9. Every entry after them stays black.
    const std::vector<int> table = {255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                                    255, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 0, 255, 255, 255};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cgm.colorTable[i].red, table[3 * i]) << i;
        EXPECT_EQ(cgm.colorTable[i].green, table[3 * i + 1]) << i;
        EXPECT_EQ(cgm.colorTable[i].blue, table[3 * i + 2]) << i;
    }
    EXPECT_EQ(cgm.colorTable[10].red + cgm.colorTable[4095].blue, 0);
    EXPECT_EQ(cgm.auxColor.red + cgm.auxColor.green + cgm.auxColor.blue, 0);
    EXPECT_EQ(cgm.backgroundColor.red, 255);

    // Switching VDC TYPE to real changes the default extent to the unit square.
    Run(1, 3, Int(1, 16));  // VDC TYPE real
    EXPECT_EQ(Four(cgm.vdcExtent), (std::vector<float>{0, 0, 1, 1}));
}

// Scaled widths are multiples of 0.127 mm, turned into VDC units by the scale factor that the
// picture body fixes (abstract: the shorter side is 254 mm).
TEST_F(State, PictureBodyScalesAndDefaults)
{
    Run(2, 6, Ints({0, 0, 1000, 500}, 16));
    float width;
    // The first argument 1 selects scaled mode.
    cgm::GetWidth(1, &cgm, 2.0f, &width);
    EXPECT_FLOAT_EQ(width, 2.0f);  // before the first body, a scaled width of 1 is 1 VDC unit
    Body();
    cgm::GetWidth(1, &cgm, 2.0f, &width);
    // The shorter side is 500 VDC for 254 mm, so one 0.127 mm unit is 500 * 0.127 / 254 = 0.25
    // VDC, and 2 units are 0.5.
    EXPECT_FLOAT_EQ(width, 0.5f);
    EXPECT_FLOAT_EQ(cgm.lineWidth, 0.25f);
    EXPECT_FLOAT_EQ(cgm.edgeWidth, 0.25f);
    EXPECT_FLOAT_EQ(cgm.charHeight, 10.0f);
    EXPECT_FLOAT_EQ(cgm.markerSize, 30.0f);
    EXPECT_EQ(Four(cgm.patternSize), (std::vector<float>{0, 50, 50, 0}));
    EXPECT_EQ(Four(extent), (std::vector<float>{0, 0, 1000, 500}));

    // Values set by then are kept at the next body.
    cgm.charHeight = 3;
    Run(2, 6, Ints({0, 0, 2000, 500}, 16));
    Body();
    EXPECT_FLOAT_EQ(cgm.charHeight, 3.0f);
    EXPECT_FLOAT_EQ(cgm.lineWidth, 0.25f);

    // Metric: the factor of SCALING MODE, an IEEE single beside fixed-point REAL PRECISION.
    Run(2, 1, Cat({Int(1, 16), cgm_test::Real32(0.5f)}));
    Body();
    cgm::GetWidth(1, &cgm, 2.0f, &width);
    EXPECT_FLOAT_EQ(width, 0.508f);
}

TEST_F(State, AbsoluteModeDefaults)
{
    // Line width, marker size and edge width specification modes are all set to absolute (0).
    Run(2, 3, Int(0, 16));
    Run(2, 4, Int(0, 16));
    Run(2, 5, Int(0, 16));
    Run(2, 6, Ints({0, 500, 1000, 0}, 16));
    Body();
    // In absolute mode the defaults are plain VDC values, with no scaling by the extent.
    EXPECT_FLOAT_EQ(cgm.lineWidth, 1.0f);
    EXPECT_FLOAT_EQ(cgm.edgeWidth, 1.0f);
    EXPECT_FLOAT_EQ(cgm.markerSize, 10.0f);
}

TEST_F(State, ScalingModeFactors)
{
    // The factor's size decides how it is read. Eight bytes are read as a double.
    Run(2, 1, Cat({Int(1, 16), cgm_test::Real64(0.25)}));  // 8 bytes: an IEEE double
    EXPECT_EQ(cgm.scalingMode, 1);
    EXPECT_EQ(cgm.scaleFactor, 0.25f);
    // Floating form with an 12-bit exponent and 52-bit fraction. A following 4-byte factor is
    // still read as a single.
    Run(1, 5, Ints({0, 12, 52}, 16));  // REAL PRECISION double does not change the rule
    Run(2, 1, Cat({Int(1, 16), cgm_test::Real32(2.0f)}));
    EXPECT_EQ(cgm.scaleFactor, 2.0f);
    Run(2, 1, Int(0, 16));
    EXPECT_EQ(cgm.scalingMode, 0);

    // An abstract picture without area keeps its factor.
    Run(2, 6, Ints({0, 0, 100, 0}, 16));
    // A zero-height extent is reported, and the body keeps the previous factor instead of dividing
    // by zero.
    EXPECT_EQ(Run(0, 4, {}), "%YQB-E-VDC, VdcExtent has zero height.\n"
                             "%YQB-W-SCALE, VdcExtent has no area, scale factor kept: 2.000000.\n");
    EXPECT_EQ(cgm.scaleFactor, 2.0f);
}

TEST_F(State, PrecisionsAndTheirWarnings)
{
    // A rejected precision prints a warning and leaves the old value.
    EXPECT_EQ(Run(1, 4, Int(12, 16)), "%YQB-W-PRECISION, Invalid Vdc Int Precision: 12.\n");
    EXPECT_EQ(cgm.integerPrecision, 16);
    EXPECT_EQ(Run(1, 4, Int(8, 16)), "");
    EXPECT_EQ(cgm.integerPrecision, 8);
    EXPECT_EQ(Run(3, 1, Int(8, 8)), "%YQB-W-VDC, Invalid Vdc Integer Precision: 8.\n");
    EXPECT_EQ(cgm.vdcIntegerPrecision, 16);
    // VDC INTEGER PRECISION is read at the integer precision of 8 set just before. It accepts 32
    // but not 8.
    EXPECT_EQ(Run(3, 1, Int(32, 8)), "");  // read at the integer precision now in force
    EXPECT_EQ(cgm.vdcIntegerPrecision, 32);
    // The form is read as a 16-bit value, and the exponent and fraction widths 9 and 23 at the
    // integer precision of 8.
    EXPECT_EQ(Run(3, 2, Cat({Int(0, 16), Ints({9, 23}, 8)})), "");
    EXPECT_EQ(cgm.vdcRealPrecision, 1);
}

TEST_F(State, WarningsLeaveTheValues)
{
    struct Row {
        int elementClass, id;
        Bytes params;
        std::string printed;
    };
    const Row rows[] = {
        {1, 3, Int(2, 16), "%YQB-E-VDC, Invalid VdcType: 2.\n"},
        {1, 5, Ints({1, 16, 32}, 16), "%YQB-W-REAL, Invalid Real Precision.\n"},
        {1, 6, Int(4, 16), "%YQB-W-INDEX, Invalid Index Precision: 4.\n"},
        {1, 7, Int(2, 16), "%YQB-W-COLOR, Invalid Color Precision: 2.\n"},
        {1, 8, Int(0, 16), "%YQB-W-COLOR, Invalid Color Index Precision: 0.\n"},
        {2, 1, Int(2, 16), "%YQB-W-MODE, Invalid Scaling Mode: 2.\n"},
        {2, 2, Int(-1, 16), "%YQB-W-MODE, Invalid Color Selection Mode: -1.\n"},
        {2, 3, Int(2, 16), "%YQB-W-MODE, Invalid Line Width Spec. Mode: 2.\n"},
        {2, 4, Int(3, 16), "%YQB-W-MODE, Invalid Marker Size Spec. Mode: 3.\n"},
        {2, 5, Int(-2, 16), "%YQB-W-MODE, Invalid Edge Width Spec. Mode: -2.\n"},
        {3, 2, Ints({1, 9, 23}, 16), "%YQB-W-REAL, Invalid Real Precision\n."},
        {3, 4, Int(2, 16), "%YQB-W-TRANS, Invalid Transparency Value: 2.\n"},
        {3, 6, Int(-1, 16), "%YQB-W-TRANS, Invalid Clip Indicator Value: -1.\n"},
    };
    for (const Row& row : rows) {
        cgm::Defaults(&cgm);
        // memcmp over the whole state shows that a rejected value changes no byte of it.
        cgm::CGM before = cgm;
        EXPECT_EQ(Run(row.elementClass, row.id, row.params), row.printed);
        EXPECT_EQ(std::memcmp(&before, &cgm, sizeof cgm), 0) << row.printed;
    }
}

TEST_F(State, ColourValueExtentAndBackground)
{
    Run(1, 10, Ints({255, 0, 10, 0, 255, 20}, 8));
    // The two corners are stored per component with the lower value first: 255, 0, 10 and 0, 255,
    // 20 become 0, 0, 10 and 255, 255, 20.
    EXPECT_EQ(std::vector<int>(cgm.colorValueExtent, cgm.colorValueExtent + 6), (std::vector<int>{0, 0, 10, 255, 255, 20}));
    Run(1, 7, Int(32, 16));
    // At colour precision 32 the blue maximum is the most negative 32-bit value, below the
    // minimum, so the extent is rejected.
    EXPECT_EQ(Run(1, 10, Cat({Ints({0, 0, 0, 100, 100}, 32), cgm_test::Bits32(0x80000000)})),
              "%YQB-W-COLOR, Invalid Color Extent: (0, 0, 0) (100, 100, -2147483648).\n");
    EXPECT_EQ(cgm.colorValueExtent[5], 20);
    // BACKGROUND COLOUR is direct in indexed mode too.
    Run(1, 10, Ints({0, 0, 0, 1000, 1000, 1000}, 32));
    // Components are mapped from the 0 to 1000 extent onto 0 to 255. 1000 gives 255 and 500 gives
    // 127.5, stored as 128, while the selection mode stays indexed.
    Run(2, 7, Ints({1000, 500, 0}, 32));
    EXPECT_EQ(cgm.colorSelectionMode, 0);
    EXPECT_EQ(cgm.backgroundColor.red, 255);
    EXPECT_EQ(cgm.backgroundColor.green, 128);
    EXPECT_EQ(cgm.backgroundColor.blue, 0);
    // MAXIMUM COLOUR INDEX is read at the colour index precision, 8 bits here.
    Run(1, 9, Int(200, 8));
    EXPECT_EQ(cgm.maxColorIndex, 200);
}

TEST_F(State, ClipRectangles)
{
    Run(3, 5, Ints({100, 80, 10, 20}, 16));
    // The corners are put in order, so 100, 80, 10, 20 is stored as 10, 20 to 100, 80.
    EXPECT_EQ(Four(cgm.clipRectangle), (std::vector<float>{10, 20, 100, 80}));
    // Equal x values give no area, so the rectangle is refused and the old one kept.
    EXPECT_EQ(Run(3, 5, Ints({5, 5, 5, 50}, 16)), "%YQB-E-CLIP, Ignoring zero area clip rectangle\n");
    EXPECT_EQ(Four(cgm.clipRectangle), (std::vector<float>{10, 20, 100, 80}));
    cgm.banded = 1;
    // In a banded file, clip rectangles are dropped without a message.
    EXPECT_EQ(Run(3, 5, Ints({0, 0, 1, 1}, 16)), "");
    EXPECT_EQ(Four(cgm.clipRectangle), (std::vector<float>{10, 20, 100, 80}));
}

// Three bands of x 0-999 side by side: every picture body widens x to 0-2999, whether or not the
// file repeats VDC EXTENT in every band.
TEST_F(State, BandedExtent)
{
    float shift;
    for (bool repeated : {true, false}) {
        cgm::Defaults(&cgm);
        cgm.banded = 1;
        cgm.bandCount = 3;
        Run(2, 6, Ints({0, 0, 999, 500}, 16));
        for (int picture = 0; picture < 3; ++picture) {
            if (repeated && picture > 0) Run(2, 6, Ints({0, 0, 999, 500}, 16));
            Body();
            // The three bands of 1000 units each give 3 * 1000 - 1 = 2999. The step is the band
            // width 999 - 0 + 1.
            EXPECT_EQ(Four(cgm.vdcExtent), (std::vector<float>{0, 0, 2999, 500})) << picture;
            EXPECT_EQ(Four(extent), (std::vector<float>{0, 0, 2999, 500}));
            EXPECT_EQ(cgm.bandStep, 1000.0f);
            Run(0, 5, {});
        }
        // Band 2 is shifted by 2 * 1000 units. Band 0 needs no shift and gets 0.
        EXPECT_EQ(cgm::NeedBandedAdjustment(&cgm, 2, &shift), 1);
        EXPECT_EQ(shift, 2000.0f);
        EXPECT_EQ(cgm::NeedBandedAdjustment(&cgm, 0, &shift), 0);
        EXPECT_EQ(shift, 0.0f);
    }
    // Backwards x: the first corner is the high one.
    Run(2, 6, Ints({999, 0, 0, 500}, 16));
    Body();
    EXPECT_EQ(Four(cgm.vdcExtent), (std::vector<float>{2999, 0, 0, 500}));
    cgm.banded = 0;
    // Outside banded files no adjustment is asked for, whatever the band.
    EXPECT_EQ(cgm::NeedBandedAdjustment(&cgm, 2, &shift), 0);
}

TEST_F(State, DelimitersCountPicturesAndUndefinedIds)
{
    Run(0, 3, cgm_test::Str("p"));
    Run(0, 5, {});
    Run(0, 5, {});
    Run(0, 6, {});
    Run(0, 127, {});
    // Each END PICTURE (id 5) counts a picture, so two ends give 2 after a single BEGIN PICTURE.
    EXPECT_EQ(cgm.pictureNumber, 2);
    // Ids 6 and 127 are not delimiters, so each adds to the counter.
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedDelimiter), 2);
}

TEST_F(State, DefaultsReplacement)
{
    const Bytes list = cgm_test::CgmBuilder()
                           .add(3, 1, Int(32, 16))                       // VDC INTEGER PRECISION
                           .add(2, 6, Ints({-5, 0, 70000, 100}, 32))     // read at 32 bits
                           .add(1, 7, Int(16, 16))                       // COLOUR PRECISION
                           .add(5, 3, Ints({0, 2}, 16))                  // LINE WIDTH: attributes are read
                           .add(4, 1, Ints({0, 0, 1, 1}, 32))            // a primitive: undefined class
                           .add(0, 0)
                           .addLong(2, 7, Ints({65535, 0, 0}, 16))        // long form, BACKGROUND COLOUR
                           .add(1, 12, Int(8, 16))                       // nested: ignored
                           .header(3, 4, 30)                             // runs past the list
                           .raw({0, 1})
                           .bytes();
    // Inside the list, descriptor, control and attribute elements are applied in order, and a
    // primitive counts as an undefined class. A nested replacement is skipped with a warning. The
    // last header claims 30 bytes where 2 remain, so reading stops with a warning.
    EXPECT_EQ(Run(1, 12, list), "%YQB-W-MDR, Defaults replacement inside a defaults replacement ignored.\n"
                                "%YQB-W-MDR, Defaults replacement element runs past the list (2 bytes left).\n");
    EXPECT_EQ(cgm.vdcIntegerPrecision, 32);
    EXPECT_EQ(Four(cgm.vdcExtent), (std::vector<float>{-5, 0, 70000, 100}));
    EXPECT_EQ(cgm.colorPrecision, 16);
    EXPECT_EQ(cgm.backgroundColor.red, 255);  // 65535 of 0-255, modulo 256
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedClass), 1);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedAttribute), 0);

    // A header alone at the end, and a long-form word missing.
    EXPECT_EQ(Run(1, 12, {0x30}), "%YQB-W-MDR, Defaults replacement element runs past the list (1 bytes left).\n");
    // This header's length field asks for the long form, and no length word follows it.
    EXPECT_EQ(Run(1, 12, {0x30, 0x3f}), "%YQB-W-MDR, Defaults replacement element runs past the list (0 bytes left).\n");
}

TEST_F(State, FontListNames)
{
    const std::string longName(300, 'L');
    const Bytes three = Cat({cgm_test::Str("Helvetica"), cgm_test::Str(longName, 100), cgm_test::Str("Times-Roman")});
    EXPECT_EQ(Run(1, 13, three), "");
    EXPECT_STREQ(data->fontSlot(0), "Helvetica");
    EXPECT_EQ(std::string(data->fontSlot(1)), longName);
    EXPECT_STREQ(data->fontSlot(2), "Times-Roman");
    std::copy(three.begin(), three.end(), data->element);
    // ReadFontList returns the number of names it stored.
    EXPECT_EQ(cgm::ReadFontList(static_cast<int>(three.size()), data.get()), 3);

    // An empty name ends the list.
    const Bytes stopped = Cat({cgm_test::Str("A"), cgm_test::Str(""), cgm_test::Str("B")});
    std::copy(stopped.begin(), stopped.end(), data->element);
    // The empty second name ends the list, so only the first one counts.
    EXPECT_EQ(cgm::ReadFontList(static_cast<int>(stopped.size()), data.get()), 1);

    // The first 255 names are kept, each cut at 511 characters.
    Bytes many;
    for (int k = 0; k < 300; ++k) {
        const Bytes name = cgm_test::Str(k == 7 ? std::string(600, 'x') : "F" + std::to_string(k));
        many.insert(many.end(), name.begin(), name.end());
    }
    std::copy(many.begin(), many.end(), data->element);
    testing::internal::CaptureStdout();
    // 300 names go in, and only 255 are stored, with one warning for the rest. The 600-character
    // name 7 is cut to 511 with its own warning.
    EXPECT_EQ(cgm::ReadFontList(static_cast<int>(many.size()), data.get()), 255);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "%YQB-W-STRING, String of 600 characters cut to 511.\n"
              "%YQB-W-FONT, Font list holds more than 255 names, the rest are ignored.\n");
    EXPECT_EQ(std::string(data->fontSlot(7)), std::string(511, 'x'));
    EXPECT_STREQ(data->fontSlot(254), "F254");
}

TEST_F(State, UndefinedIdsOfEachClass)
{
    Run(1, 16, {});
    Run(1, 0, {});
    // Id 11 is read and ignored without counting, so only 16 and 0 count as undefined here.
    Run(1, 11, {});  // METAFILE ELEMENT LIST: ignored, defined
    Run(2, 8, {});
    Run(3, 7, {});
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedMetafileDescriptor), 2);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedPictureDescriptor), 1);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedControl), 1);
}

}  // namespace

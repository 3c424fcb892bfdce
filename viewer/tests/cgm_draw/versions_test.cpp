// Metafiles of versions 1 to 4 as other producers write them: the project's CGM writer with
// 32-bit integer and real VDC, indexed and direct colour; and a byte-built file whose elements of
// versions 2 to 4 sit between primitives that are drawn. Each primitive lands where worked out by
// hand (metafiles.h: VDC (x, y) on pixel (x, 1000 - y)) and the scan succeeds.
#include "cgm_builder.h"
#include "draw_fixture.h"
#include "metafiles.h"
#include "writer_pictures.h"

namespace cgm_draw_test {
namespace {

using cgm_test::Cat;
using cgm_test::Str;

constexpr QRgb kWhite = 0xffffff, kRed = 0xff0000, kBlue = 0x0000ff;

TEST_F(DrawTest, WriterPicturesOfEachVdcAndColourForm)
{
    const struct {
        const char* name;
        WriterForm form;
    } cases[] = {
        {"32-bit integer VDC, indexed colour", {0, 0, true}},
        {"32-bit integer VDC, direct colour", {0, 0, false}},
        {"IEEE 32-bit real VDC, indexed colour", {1, 1, true}},
        {"IEEE 64-bit real VDC, direct colour", {1, 2, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + "/writer.cgm";
        std::string message;
        testing::internal::CaptureStdout();  // the writer's banner
        const bool written = WriteWriterPicture(path, c.form, message);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(written) << message;
        const Drawing d = draw(path, 1000, 1000, true);
        ASSERT_TRUE(d.ok) << d.message;
        EXPECT_TRUE(d.same);
        // Width 10 about row 750; the rectangle's 200 x 100 pixels.
        EXPECT_EQ(Extent(d.image, kRed, d.image.rect()), QRect(100, 745, 800, 10));
        EXPECT_EQ(Extent(d.image, kBlue, d.image.rect()), QRect(100, 800, 200, 100));
        EXPECT_EQ(CountColor(d.image, kBlue, QRect(100, 800, 200, 100)), 200 * 100);
        EXPECT_EQ(At(d.image, 500, 500), kWhite);
    }
}

// A structured data record of one member: type 13 (string), count 1, "abc".
Bytes Sdr() { return Str(std::string("\x00\x0d\x00\x01\x03" "abc", 8)); }

TEST_F(DrawTest, LaterVersionElementsBetweenDrawnPrimitives)
{
    const Bytes version4 = El(1, 1, cgm_test::Int(4, 16));
    // HATCH STYLE DEFINITION 7: parallel, direction (0, 10) (10, 0), cycle 20, one line, gap 5.
    const Bytes hatchStyle = El(2, 18, Cat({cgm_test::Int(7, 16), Enum(0), Points({0, 10, 10, 0, 20}),
                                            cgm_test::Ints({1, 5, 1}, 16)}));
    const Bytes body = Cat({
        El(5, 3, Points({10})), El(5, 4, Rgb(255, 0, 0)),
        El(5, 37, cgm_test::Ints({2, 3}, 16)),  // LINE CAP round, dash cap
        El(5, 38, cgm_test::Int(3, 16)),        // LINE JOIN round
        El(4, 1, Points({100, 250, 900, 250})),
        El(3, 19, cgm_test::Fixed32(10, 0)),    // MITRE LIMIT
        El(0, 21, Cat({Str("part"), Str("grobject"), Enum(1)})),  // BEGIN APPLICATION STRUCTURE
        El(9, 1, Cat({Str("name"), Sdr()})),                       // APPLICATION STRUCTURE ATTRIBUTE
        El(0, 22),                                                 // BEGIN APPLICATION STRUCTURE BODY
        El(5, 22, Enum(1)), El(5, 23, Rgb(0, 0, 255)),
        El(4, 11, Points({100, 100, 300, 200})),
        El(0, 23),                                                 // END APPLICATION STRUCTURE
        El(8, 5, Cat({cgm_test::Int(1, 16), Enum(1)})),            // SEGMENT HIGHLIGHTING
        El(5, 43, Cat({Enum(1), cgm_test::Int(0, 16)})),           // INTERPOLATED INTERIOR
        El(4, 12, Points({500, 500, 50})),
    });
    const Drawing d = draw(write("v4.cgm", Picture(body, hatchStyle, {0, 0, 1000, 1000}, version4)), 1000, 1000, true);
    ASSERT_TRUE(d.ok) << d.message;
    EXPECT_TRUE(d.same);
    EXPECT_EQ(Extent(d.image, kRed, d.image.rect()), QRect(100, 745, 800, 10));
    EXPECT_EQ(Extent(d.image, kBlue, QRect(0, 700, 1000, 300)), QRect(100, 800, 200, 100));
    EXPECT_EQ(Extent(d.image, kBlue, QRect(0, 0, 1000, 700)), QRect(450, 450, 100, 100));
}

}  // namespace
}  // namespace cgm_draw_test

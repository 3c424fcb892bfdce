// The font converter: Hershey glyph files in, stroke font files out; in-process, and run as the
// build runs it.
#include <cstdint>
#include <string>
#include <vector>

#include "cgm/fonts/convert/font_writer.h"
#include "cgm/fonts/convert/notice.h"
#include "fonts_test_support.h"

namespace {

using fonts_test::FontDirs;
using fonts_test::ReadFile;
using fonts_test::WriteFile;

void Put16(std::string& bytes, std::size_t at, int value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char((value >> 8) & 0xff);
}

// A space and one glyph of two figures, the second record split over two lines as the original
// distribution wraps long records: bounds M..W (-5..5); F is y = -12 (the cap line), b is
// y = 16 (7 below the base line), a pen lift, then a bar at y = 7.
const char* const kTwoGlyphs =
    "12345  1JZ\n"
    "  714  6MWRFRb R\n"
    "PYTY\n";

// The font file of kTwoGlyphs named "Test Face", worked out by hand.
std::string TwoGlyphFont()
{
    std::string expected(16532 + 4 * 16, '\0');
    Put16(expected, 4, 2100);     // top line: the highest point
    Put16(expected, 6, -700);     // bottom line: the lowest point
    Put16(expected, 14, 2100);    // cap line
    Put16(expected, 16, 1050);    // half line
    Put16(expected, 1044, 1600);  // space (code 32): width J..Z, no strokes
    Put16(expected, 1076, 1000);  // '!' (code 33): width M..W
    Put16(expected, 1076 + 26, 4);
    Put16(expected, 1076 + 28, 16532);
    expected.replace(16404, 9, "Test Face");
    const int strokes[4][3] = {{500, 2100, 0}, {500, -700, 1}, {300, 200, 0}, {700, 200, 1}};
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = 16532 + 16 * std::size_t(i);
        Put16(expected, at, strokes[i][0]);
        Put16(expected, at + 2, strokes[i][1]);
        Put16(expected, at + 4, strokes[i][2]);
        Put16(expected, at + 6, -2);
    }
    return expected;
}

struct Converted {
    bool ok;
    std::string font;
    std::string error;
    std::vector<std::string> notes;
};

Converted Convert(const std::string& text, const std::string& name = "Test Face")
{
    Converted c;
    c.ok = cgm::ConvertFace(text, name, c.font, c.error, c.notes);
    return c;
}

TEST(FontConverter, TwoGlyphFaceConvertsToExactBytes)
{
    const Converted c = Convert(kTwoGlyphs);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.font, TwoGlyphFont());
    EXPECT_TRUE(c.notes.empty());
}

TEST(FontConverter, GlyphWithoutWidthGetsItFromItsStrokes)
{
    // Bounds J..J (-8) around strokes from L to X (-6 to 6): 2 units of side bearing each side.
    const Converted c = Convert("12345  1JZ\n 3010  3JJLFXF\n");
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(uint8_t(c.font[1076]) | uint8_t(c.font[1077]) << 8, 1600);
    EXPECT_EQ(c.notes, std::vector<std::string>{"the glyph of code 33 has no width; its right bound is set from its strokes"});
}

TEST(FontConverter, MalformedFacesAndNames)
{
    const std::string glyphs97 = [] {
        std::string text;
        for (int i = 0; i < 97; ++i) text += "12345  1JZ\n";
        return text;
    }();
    const struct {
        const char* what;
        std::string text;
        std::string name;
        const char* error;
    } cases[] = {
        {"record cut short at the end", "12345  1JZ\n  714  6MWRFRb\n", "F", "line 2: fewer coordinates than the vertex count"},
        {"more pairs than counted", "  714  2MWRFRb\n", "F", "line 1: more coordinates than the vertex count"},
        {"count not a number", "  714  xMWRF\n", "F", "line 1: no vertex count"},
        {"glyph number not a number", "  7a4  1JZ\n", "F", "line 1: no glyph number"},
        {"control character", "  714  2MW\tF\n", "F", "line 1: bad coordinate"},
        {"no glyphs", "\n", "F", "line 1: no glyphs"},
        {"more glyphs than codes 32 to 127", glyphs97, "F", "97 glyphs; a text face has at most 96"},
        {"empty name", kTwoGlyphs, "", "the font name must have 1 to 127 characters"},
        {"name over 127 bytes", kTwoGlyphs, std::string(128, 'N'), "the font name must have 1 to 127 characters"},
    };
    for (const auto& c : cases) {
        const Converted result = Convert(c.text, c.name);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
    }
    EXPECT_TRUE(Convert(kTwoGlyphs, std::string(127, 'N')).ok);
}

TEST(FontConverter, NoticeCarriesTheGlyphDataParagraph)
{
    const std::string paragraph =
        "Files: fonts/*.jhf\n"
        "Copyright: 1967 Someone\n"
        "License: data\n"
        " The following acknowledgements must be distributed with the data.\n";
    std::string notice;
    std::string error;
    ASSERT_TRUE(cgm::BuildNotice("Files: *\nLicense: GPL-2+\n\n" + paragraph + "\nLicense: GPL-2+\n text\n", notice, error));
    EXPECT_NE(notice.find("\n\n" + paragraph), std::string::npos) << notice;
    EXPECT_EQ(notice.find("GPL"), std::string::npos) << notice;

    EXPECT_FALSE(cgm::BuildNotice("Files: *\nLicense: GPL-2+\n", notice, error));
    EXPECT_EQ(error, "no paragraph for the .jhf files");
    EXPECT_FALSE(cgm::BuildNotice("Files: a.jhf\nLicense: none\n", notice, error));
    EXPECT_EQ(error, "the paragraph of the .jhf files holds no acknowledgements");
}

// yfontconv as the build runs it: an output only when the input converts, errors naming the
// input, exit status 1.
class FontConverterRun : public FontDirs {
protected:
    int Run(const std::vector<std::string>& args)
    {
        std::string command = YFONTCONV;
        for (const std::string& arg : args) command += " '" + arg + "'";
        const std::string errors = root_ + "/stderr";
        const int status = std::system((command + " 2>'" + errors + "'").c_str());
        errors_ = ReadFile(errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors_;
};

TEST_F(FontConverterRun, WritesTheFontOrStopsNamingTheInput)
{
    const std::string source = root_ + "/face.jhf";
    const std::string font = root_ + "/yfont77.font";
    WriteFile(source, kTwoGlyphs);
    ASSERT_EQ(Run({"font", source, "Test Face", font}), 0) << errors_;
    EXPECT_EQ(ReadFile(font), TwoGlyphFont());

    WriteFile(source, "  714  9MWRF\n");
    EXPECT_EQ(Run({"font", source, "Test Face", font}), 1);
    EXPECT_EQ(errors_, "yfontconv: " + source + ": line 1: fewer coordinates than the vertex count\n");
    EXPECT_EQ(ReadFile(font), TwoGlyphFont());  // the old output stays whole

    EXPECT_EQ(Run({"font", root_ + "/missing.jhf", "Test Face", root_ + "/yfont78.font"}), 1);
    EXPECT_EQ(errors_, "yfontconv: " + root_ + "/missing.jhf: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(root_ + "/yfont78.font"));
}

}  // namespace

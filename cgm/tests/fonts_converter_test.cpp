// The font converter run as the build runs it: Hershey glyph files in, stroke font files out.
#include <cstdint>
#include <string>
#include <vector>

#include "fonts_test_support.h"

namespace {

using fonts_test::FontDirs;
using fonts_test::ReadFile;
using fonts_test::WriteFile;

class Converter : public FontDirs {
protected:
    // Runs yfontconv with the arguments (each single-quoted); returns its exit status and
    // keeps what it wrote on standard error.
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

TEST_F(Converter, TwoGlyphFaceConvertsToExactBytes)
{
    const std::string source = root_ + "/two.jhf";
    const std::string font = root_ + "/yfont77.font";
    WriteFile(source, kTwoGlyphs);
    ASSERT_EQ(Run({"font", source, "Test Face", font}), 0) << errors_;

    std::string expected(16532 + 4 * 16, '\0');
    Put16(expected, 4, 2100);    // top line: the highest point
    Put16(expected, 6, -700);    // bottom line: the lowest point
    Put16(expected, 14, 2100);   // cap line
    Put16(expected, 16, 1050);   // half line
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
    EXPECT_EQ(ReadFile(font), expected);
}

TEST_F(Converter, GlyphWithoutWidthGetsItFromItsStrokes)
{
    // Bounds J..J (-8) around strokes from L to X (-6 to 6): 2 units of side bearing each side.
    const std::string source = root_ + "/j.jhf";
    const std::string font = root_ + "/yfont77.font";
    WriteFile(source, "12345  1JZ\n 3010  3JJLFXF\n");
    ASSERT_EQ(Run({"font", source, "J", font}), 0) << errors_;
    EXPECT_NE(errors_.find("the glyph of code 33 has no width"), std::string::npos) << errors_;
    const std::string bytes = ReadFile(font);
    EXPECT_EQ(uint8_t(bytes[1076]) | uint8_t(bytes[1077]) << 8, 1600);
}

TEST_F(Converter, MalformedInputStopsWithItsName)
{
    const std::string glyphs96 = [] {
        std::string text;
        for (int i = 0; i < 97; ++i) text += "12345  1JZ\n";
        return text;
    }();
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"record cut short at the end", "12345  1JZ\n  714  6MWRFRb\n", "line 2: fewer coordinates"},
        {"more pairs than counted", "  714  2MWRFRb\n", "line 1: more coordinates"},
        {"count not a number", "  714  xMWRF\n", "line 1: no vertex count"},
        {"glyph number not a number", "  7a4  1JZ\n", "line 1: no glyph number"},
        {"control character", "  714  2MW\tF\n", "line 1: bad coordinate"},
        {"no glyphs", "\n", "no glyphs"},
        {"more glyphs than codes 32 to 127", glyphs96, "97 glyphs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = root_ + "/bad.jhf";
        const std::string font = root_ + "/yfont1.font";
        WriteFile(source, c.text);
        EXPECT_EQ(Run({"font", source, "Bad", font}), 1);
        EXPECT_NE(errors_.find(source), std::string::npos) << errors_;
        EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
        EXPECT_FALSE(std::filesystem::exists(font));
    }
    EXPECT_EQ(Run({"font", root_ + "/missing.jhf", "Bad", root_ + "/yfont1.font"}), 1);
    EXPECT_NE(errors_.find(root_ + "/missing.jhf: No such file"), std::string::npos) << errors_;
}

TEST_F(Converter, NoticeCarriesTheGlyphDataParagraph)
{
    const std::string copyright = root_ + "/copyright";
    const std::string notice = root_ + "/NOTICE";
    const std::string paragraph =
        "Files: fonts/*.jhf\n"
        "Copyright: 1967 Someone\n"
        "License: data\n"
        " The following acknowledgements must be distributed with the data.\n";
    WriteFile(copyright, "Files: *\nLicense: GPL-2+\n\n" + paragraph + "\nLicense: GPL-2+\n text\n");
    ASSERT_EQ(Run({"notice", copyright, notice}), 0) << errors_;
    const std::string text = ReadFile(notice);
    EXPECT_NE(text.find("\n\n" + paragraph), std::string::npos) << text;
    EXPECT_EQ(text.find("GPL"), std::string::npos) << text;

    WriteFile(copyright, "Files: *\nLicense: GPL-2+\n");
    EXPECT_EQ(Run({"notice", copyright, notice}), 1);
    EXPECT_NE(errors_.find(copyright + ": no paragraph"), std::string::npos) << errors_;
}

}  // namespace

// Reading the stroke font files: fonts that cannot be opened or read, malformed files refused
// with status 1, the byte swapping of a big-endian host, the ten cached fonts and 22 open
// files in rotation, and each font read once however many texts use it.
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/text/engine.h"
#include "text_test_support.h"

namespace {

namespace ff = cgm::font_format;
using text_test::Draw;
using text_test::Drawn;
using text_test::FontSpec;
using text_test::LetterA;
using text_test::Measure;
using text_test::Text;

class FontFiles : public text_test::TextFonts {};

const std::string kRead = "%YQB-E-READ, Read Failed On Font File.";

// Both entry points refuse what cannot be read with status 1 and the message.
TEST_F(FontFiles, UnreadableFontsAreRefused)
{
    FontSpec spec;
    spec.glyphs = {LetterA()};
    const std::string good = text_test::BuildFont(spec);
    const std::size_t a = text_test::HeaderAt('A');
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        std::string message;
    };
    std::vector<Case> cases = {
        {"no file", "", "%YQB-E-FOPEN, Could Not Open: " + prg_ + "yfont101.font"},
        {"shorter than the font header", good.substr(0, 10), kRead},
        {"shorter than the character headers", good.substr(0, 2000), kRead},
        {"strokes past the end", good.substr(0, good.size() - 1), kRead},
        {"negative stroke count", good, kRead},
        {"negative stroke offset", good, kRead},
        {"cap and top lines 0", good, kRead},
    };
    text_test::Put16(cases[4].bytes, a + ff::kStrokeCount, -2);
    text_test::Put32(cases[5].bytes, a + ff::kStrokeOffset, -16);
    text_test::Put16(cases[6].bytes, ff::kTopLine, 0);
    text_test::Put16(cases[6].bytes, ff::kCapLine, 0);
    int font = 100;  // the first case's is 101
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++font;
        if (!c.bytes.empty()) fonts_test::WriteFile(prg_ + "yfont" + std::to_string(font) + ".font", c.bytes);
        const std::string& message = c.message;
        const text_test::Box box = Measure(Text{"A", font});
        EXPECT_EQ(box.status, 1);
        EXPECT_EQ(box.message, message);
        const Drawn drawn = Draw(Text{"A", font});
        EXPECT_EQ(drawn.status, 1);
        EXPECT_EQ(drawn.message, message);
        EXPECT_TRUE(drawn.figures.empty());
    }
}

// A font that cannot be opened under its name is looked for without the name's last character.
TEST_F(FontFiles, OpenRetriesWithoutTheLastCharacter)
{
    FontSpec spec;
    spec.glyphs = {LetterA()};
    fonts_test::WriteFile(prg_ + "yfont101.fon", text_test::BuildFont(spec));
    const text_test::Box box = Measure(Text{"AA", 101});
    ASSERT_EQ(box.status, 0) << box.message;
    EXPECT_NEAR(box.end[0], 20, 1e-9);
}

TEST(ByteOrder, SwapsAndRefusesEmptyArrays)
{
    EXPECT_EQ(cgm::deccpu(), std::endian::native == std::endian::little ? 1 : 0);
    std::uint16_t shorts[2] = {0x0102, 0x0304};
    EXPECT_EQ(cgm::swap2(shorts, 2), 1);
    EXPECT_EQ(shorts[0], 0x0201);
    EXPECT_EQ(shorts[1], 0x0403);
    std::uint32_t longs[2] = {0x01020304, 0x05060708};
    EXPECT_EQ(cgm::swap4(longs, 2), 1);
    EXPECT_EQ(longs[0], 0x04030201u);
    EXPECT_EQ(longs[1], 0x08070605u);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cgm::swap4(longs, 0), 0);
    EXPECT_EQ(cgm::swap2(shorts, -1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "%SWAP4-E-INVLEN, input array empty : 0\n%SWAP4-E-INVLEN, input array empty : -1\n");
    EXPECT_EQ(longs[0], 0x04030201u);
}

// More fonts than the ten cached and the 22 open files, used in turn twice: every font is the
// right one each time.
TEST_F(FontFiles, MoreFontsThanSlotsAndFiles)
{
    constexpr int kFonts = 25;
    for (int i = 0; i < kFonts; ++i) {
        FontSpec spec;
        spec.glyphs = {LetterA()};
        spec.glyphs[0].width = {100 * (i + 1), 0, 0};
        Install(200 + i, spec);
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kFonts; ++i) {
            SCOPED_TRACE(200 + i);
            const text_test::Box box = Measure(Text{"A", 200 + i});
            ASSERT_EQ(box.status, 0) << box.message;
            EXPECT_NEAR(box.end[0], i + 1, 1e-9);
            const Drawn drawn = Draw(Text{"A", 200 + i});
            ASSERT_EQ(drawn.figures.size(), 1u);
            EXPECT_EQ(drawn.figures[0].points[2], 10);
        }
    }
}

// The caches belong to the font directory they were read from: a font of another directory with
// the same number is read anew.
TEST_F(FontFiles, AnotherDirectoryIsReadAnew)
{
    FontSpec spec;
    spec.glyphs = {LetterA()};
    Install(101, spec);
    const std::string other = root_ + "/other/";
    std::filesystem::create_directory(other);
    spec.glyphs[0].width = {2000, 0, 0};
    fonts_test::WriteFile(other + "yfont101.font", text_test::BuildFont(spec));
    EXPECT_NEAR(Measure(Text{"A", 101}).end[0], 10, 1e-9);
    cgm::set_fontlib(other.c_str());
    EXPECT_NEAR(Measure(Text{"A", 101}).end[0], 20, 1e-9);
    cgm::set_fontlib(prg_.c_str());
    EXPECT_NEAR(Measure(Text{"A", 101}).end[0], 10, 1e-9);
}

// A metafile's many texts read each font's headers and glyphs once: 10,000 measures and
// drawings over three shipped fonts make no read after the first of each.
TEST(FontReads, EachFontIsReadOnce)
{
    cgm::set_fontlib((std::string(YDN_FONT_DIR) + "/").c_str());
    const int fonts[3] = {15021, 15006, 15011};
    const auto run = [&](int calls) {
        for (int i = 0; i < calls; ++i) {
            Text t{i % 2 ? "Hello" : "world", fonts[i % 3], 5.0 + i % 7};
            ASSERT_EQ(Measure(t).status, 0);
            char message[cgm::kTextMessageSize];
            ASSERT_EQ(cgm::place_string(t.text.c_str(), 0, t.font, t.height, t.alignment.data(), t.position.data(), 0,
                                        1, t.base.data(), t.up.data(), 0, t.fit.data(), 0, 0, nullptr, nullptr,
                                        nullptr, nullptr, message, nullptr),
                      0);
        }
    };
    run(6);
    const std::uint64_t reads = cgm::DirectReadCount();
    run(10000);
    EXPECT_EQ(cgm::DirectReadCount(), reads);
    cgm::set_fontlib("");
}

}  // namespace

// The font directory the build makes from Debian's Hershey glyph data: every font of the
// manifest loads, and the catalogue over it maps the font names metafiles declare (those of
// GNU plotutils' CGM output among them) to the intended fonts.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cgm/fonts/ytxtutil.h"
#include "fonts_test_support.h"

namespace {

namespace ff = cgm::font_format;
using fonts_test::FontData;
using fonts_test::FontDirs;
using fonts_test::ReadFile;

// Both the loader (through YDNPRG) and the file reads below use this directory, and the trailing
// slash lets file names be appended directly, as in kFontDir + "NOTICE".
const std::string kFontDir = std::string(YDN_FONT_DIR) + "/";

// One line of the manifest: the font number, the glyph source file it is built from, and the font
// name, which may hold spaces.
struct Shipped {
    int number;
    std::string source;
    std::string name;
};

// The path is relative to the working directory, so the tests must run from the directory that has
// ../fonts beside it. If the file cannot be read, ReadFile gives an empty string and the list is
// empty.
std::vector<Shipped> Manifest()
{
    std::vector<Shipped> fonts;
    std::istringstream lines(ReadFile("../fonts/fonts.manifest"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Shipped font;
        // std::ws drops the blanks after the source, so that getline takes the rest of the line
        // whole as the name, spaces included (as in "NBS Hershey:Cartographic_Greek").
        fields >> font.number >> font.source >> std::ws;
        std::getline(fields, font.name);
        fonts.push_back(font);
    }
    return fonts;
}

// Reads a little-endian 16-bit field and sign-extends it through int16_t. For example, bytes 0x34
// 0x08 give 2100, and 0xff 0xff give -1. The caller keeps at + 1 inside the string.
int Int16(const std::string& bytes, std::size_t at)
{
    return int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

// Reads a little-endian 32-bit field, signed, and widens it to int64_t. That way offset + count *
// 16 below is compared with the file size without overflowing. For example, bytes 00 01 00 00 give
// 256.
int64_t Int32(const std::string& bytes, std::size_t at)
{
    return int32_t(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                   uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
}

TEST(ShippedFonts, ManifestHoldsTheRequiredFonts)
{
    std::map<int, std::string> sources;
    for (const Shipped& font : Manifest()) {
        // emplace fails on a number already seen, so each font number may appear only once in the
        // manifest.
        EXPECT_TRUE(sources.emplace(font.number, font.source).second) << font.number << " twice";
        EXPECT_FALSE(font.number >= 3726 && font.number <= 3729) << font.number;
    }
    EXPECT_EQ(sources[15021], "rowmans.jhf");
    EXPECT_EQ(sources[15000], "rowmans.jhf");
    EXPECT_EQ(sources[15002], "greeks.jhf");
    // The map keeps one entry per distinct number, so this counts distinct fonts.
    EXPECT_GE(sources.size(), 20u);
}

// Every font file of the manifest: the name, the header lines, and character records whose
// strokes tile the file after the name, each a centre-line stroke within the top and bottom
// lines, a figure starting with the pen up.
TEST(ShippedFonts, EveryFontLoads)
{
    for (const Shipped& font : Manifest()) {
        SCOPED_TRACE(font.name);
        const std::string bytes = ReadFile(kFontDir + "yfont" + std::to_string(font.number) + ".font");
        // The file must go past the fixed header and the table of character headers. Only then can
        // the name, the metrics and every header be read without leaving the string.
        ASSERT_GT(bytes.size(), ff::kStrokesOffset);
        EXPECT_EQ(std::string(bytes.c_str() + ff::kNameOffset), font.name);
        const int top = Int16(bytes, ff::kTopLine);
        const int bottom = Int16(bytes, ff::kBottomLine);
        EXPECT_EQ(Int16(bytes, ff::kCapLine), 2100);
        EXPECT_EQ(Int16(bytes, ff::kHalfReference), 0);
        EXPECT_GE(top, 2100);
        EXPECT_LT(bottom, 0);

        std::size_t strokeBytes = 0;
        int lettersDrawn = 0;
        for (int code = 0; code < int(ff::kCharCount); ++code) {
            const std::size_t header = ff::kCharHeadersOffset + std::size_t(code) * ff::kCharHeaderSize;
            const int count = Int16(bytes, header + ff::kStrokeCount);
            const int64_t offset = Int32(bytes, header + ff::kStrokeOffset);
            // Control codes, the space and codes above 127 must carry no strokes. Printable codes
            // must still give a positive width even when they draw nothing.
            if (code <= ' ' || code > 127) {
                EXPECT_EQ(count, 0) << code;
                continue;
            }
            EXPECT_GT(Int16(bytes, header + ff::kWidthParts), 0) << code;
            if (count == 0) continue;
            // A count of 48 or more letters (out of the 52 of A–Z and a–z) shows that the alphabet
            // really has glyphs, rather than just headers with widths.
            lettersDrawn += std::isalpha(code) ? 1 : 0;
            ASSERT_GE(offset, int64_t(ff::kStrokesOffset)) << code;
            // The whole run of the character's strokes must lie inside the file, not only its
            // start.
            ASSERT_LE(offset + int64_t(count) * 16, int64_t(bytes.size())) << code;
            strokeBytes += std::size_t(count) * ff::kStrokeSize;
            for (int i = 0; i < count; ++i) {
                const std::size_t at = std::size_t(offset) + std::size_t(i) * ff::kStrokeSize;
                const int y = Int16(bytes, at + ff::kStrokeY);
                const int pen = Int16(bytes, at + ff::kStrokePen);
                EXPECT_TRUE(y >= bottom && y <= top) << code << ": " << y;
                EXPECT_EQ(Int16(bytes, at + ff::kStrokeKind), ff::kOutline);
                EXPECT_TRUE(i == 0 ? pen == 0 : pen == 0 || pen == 1) << code;
            }
        }
        // Adding up every character's stroke bytes must give exactly what follows kStrokesOffset,
        // so no bytes in the file are left over beyond the stroke records.
        EXPECT_EQ(ff::kStrokesOffset + strokeBytes, bytes.size());
        EXPECT_GE(lettersDrawn, 48);
    }
}

TEST(ShippedFonts, NoticeCarriesTheAcknowledgements)
{
    const std::string notice = ReadFile(kFontDir + "NOTICE");
    // Each phrase is searched for on its own, so the line breaks and wrapping between them in
    // NOTICE do not matter.
    for (const char* line : {"The Hershey Fonts were originally created by Dr.", "A. V. Hershey while working at the U. S.",
                             "National Bureau of Standards.", "James Hurt", "Cognition, Inc."})
        EXPECT_NE(notice.find(line), std::string::npos) << line;
}

// The names of a binary CGM's FONT LIST (class 1, element 13): strings of a length byte and
// their characters.
std::vector<std::string> FontList(const std::string& cgm)
{
    // Walks the command headers of a binary CGM. Each header is a big-endian word: the class in
    // the top 4 bits, the element id in bits 5–11 and the parameter length in the low 5 bits. For
    // example, 0x11A5 is class 1, element 13, with 5 bytes. It returns the names of the first FONT
    // LIST, or nothing if there is none.
    std::size_t at = 0;
    while (at + 2 <= cgm.size()) {
        const unsigned word = uint8_t(cgm[at]) << 8 | uint8_t(cgm[at + 1]);
        std::size_t length = word & 0x1f;
        at += 2;
        // A length of 31 marks the long form: the next word gives the length in its low 15 bits.
        // The top bit is masked off, so only the first partition is read.
        if (length == 31) {
            length = (uint8_t(cgm[at]) << 8 | uint8_t(cgm[at + 1])) & 0x7fff;
            at += 2;
        }
        if (word >> 12 == 1 && ((word >> 5) & 0x7f) == 13) {
            std::vector<std::string> names;
            for (std::size_t p = at; p < at + length; p += 1 + uint8_t(cgm[p]))
                names.push_back(cgm.substr(p + 1, uint8_t(cgm[p])));
            return names;
        }
        // Parameter lists of odd length are padded to an even byte count before the next header.
        at += length + (length & 1);
    }
    return {};
}

// A start with an empty font directory writes a cache of no fonts; a later start with the shipped
// directory, whose alias file is older than that cache, lists the shipped fonts all the same.
TEST_F(FontDirs, ShippedFontsAfterAStartWithAnEmptyDirectory)
{
    FontData empty = Load();
    ASSERT_EQ(result_, 1) << message_;  // no alias file either
    ASSERT_EQ(empty->fontNames[0], nullptr);
    struct stat cache {}, aliases {};
    ASSERT_EQ(stat(CachePath().c_str(), &cache), 0);
    ASSERT_EQ(stat((kFontDir + "font.aliases").c_str(), &aliases), 0);
    // If the shipped alias file were newer than the cache, the scenario would not come up. This
    // assertion stops the test instead of letting it pass for a reason it does not test.
    ASSERT_LE(aliases.st_mtime, cache.st_mtime);

    // HOME stays at the fixture's home, so the second load meets the cache written by the first.
    setenv("YDNPRG", kFontDir.c_str(), 1);
    FontData shipped = Load();
    ASSERT_EQ(result_, 0) << message_;
    const std::vector<Shipped> manifest = Manifest();
    int listed = 0;
    while (listed < cgm::kMaxFonts && shipped->fontNames[listed]) ++listed;
    EXPECT_EQ(listed, int(manifest.size()));
    EXPECT_NE(cgm::ReconcileFont(shipped.get(), "Times-Roman"), cgm::kDefaultFont);
}

// Loads the shipped directory into a fresh record before each test. HOME is the fixture's new,
// empty home, so the load cannot start from a cache left by an earlier test.
class ShippedFontCatalogue : public FontDirs {
protected:
    void SetUp() override
    {
        FontDirs::SetUp();
        setenv("YDNPRG", kFontDir.c_str(), 1);
        data_ = Load();
        ASSERT_EQ(result_, 0) << message_;
    }
    // A linear search of the catalogue that stops at the first null name. An unknown name records
    // a failure and gives -1, so the comparison that uses it fails too.
    int Number(const std::string& name) const
    {
        for (int i = 0; i < cgm::kMaxFonts && data_->fontNames[i]; ++i)
            if (name == data_->fontNames[i]) return data_->fontNumbers[i];
        ADD_FAILURE() << "no font " << name;
        return -1;
    }
    FontData data_;
};

TEST_F(ShippedFontCatalogue, ListsEveryFontAndReconcilesEveryAliasExactly)
{
    std::vector<Shipped> manifest = Manifest();
    for (const Shipped& font : manifest) EXPECT_EQ(Number(font.name), font.number);
    // The catalogue must end right after the manifest's fonts, with nothing extra listed.
    EXPECT_EQ(data_->fontNames[manifest.size()], nullptr);

    const std::string aliases = ReadFile("../fonts/font.aliases");
    // Counts one alias per '=' in the alias file, so that file must hold exactly one '=' per
    // alias.
    const auto lines = std::count(aliases.begin(), aliases.end(), '=');
    int count = 0;
    for (; count < cgm::kMaxFonts && data_->aliases[count]; ++count)
        EXPECT_EQ(data_->reconciledScore[count], cgm::kExactScore) << data_->aliases[count];
    EXPECT_EQ(count, lines);
}

TEST_F(ShippedFontCatalogue, MetafileFontNamesReachTheIntendedFonts)
{
    const std::vector<std::string> plotutils = FontList(ReadFile("data/fonts/plotutils-font-list.cgm"));
    ASSERT_EQ(plotutils.size(), 35u);
    for (const std::string& name : plotutils) {
        int index = -1;
        // Each name is first brought to its fuzzy form, with only upper-case letters and a few
        // signs, then matched against the fuzzy aliases. An exact score means an alias of that
        // very form exists.
        EXPECT_EQ(cgm::Reconcile(cgm::GetFuzzString(name.c_str()).c_str(), data_->fuzzyAliases, &index), cgm::kExactScore)
            << name << " has no alias";
    }
    const struct {
        const char* name;
        const char* font;
    } cases[] = {
        {"Helvetica", "Hershey:Simplex_Roman"},
        {"Helvetica-BoldOblique", "Hershey:Duplex_Roman"},
        {"Times-Roman", "Hershey:Serif_Roman"},
        {"Times-BoldItalic", "Hershey:Serif_Bold_Italic"},
        {"Courier-Oblique", "Hershey:Simplex_Roman"},
        {"Symbol", "Hershey:Serif_Greek"},
        {"AvantGarde-Demi", "Hershey:Sans_Medium"},
        {"NewCenturySchlbk-Roman", "Hershey:Triplex_Roman"},
        {"Palatino-Italic", "Hershey:Serif_Italic"},
        {"ZapfChancery-MediumItalic", "Hershey:Script_Complex"},
        {"Times New Roman", "Hershey:Serif_Roman"},
        {"TimesNewRoman-Bold", "Hershey:Serif_Bold"},
        {"Arial Bold", "Hershey:Duplex_Roman"},
        {"courier new", "Hershey:Simplex_Roman"},
        {"Hershey:Gothic_German", "Hershey:Gothic_German"},
        {"NBS Hershey:Cartographic_Greek", "NBS Hershey:Cartographic_Greek"},
    };
    // Number both looks up the intended font's number and checks that the font is listed, so a
    // misspelt target fails on its own.
    for (const auto& c : cases) EXPECT_EQ(cgm::ReconcileFont(data_.get(), c.name), Number(c.font)) << c.name;
    // Names that match nothing well enough fall back to the default font.
    for (const char* unknown : {"Wingdings", "Qx", "Zxcvbnm Mnbvcxz"})
        EXPECT_EQ(cgm::ReconcileFont(data_.get(), unknown), cgm::kDefaultFont) << unknown;
}

}  // namespace

// Attribute elements, the colour-table snapshots, the pattern table and pattern files, the font
// list, the escapes with their structured data records, and colour tracking.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/attributes/color_table.h"
#include "cgm/attributes/color_usage.h"
#include "cgm/attributes/font_entries.h"
#include "cgm/attributes/pattern.h"
#include "cgm/cells/cell_array.h"
#include "cgm/display/hash.h"
#include "cgm/escapes/sdr.h"
#include "cgm/fonts/fontdata.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"
#include "cgm_builder.h"
#include "scan_harness.h"

namespace {

using cgm::CGM;
using cgm::COLOR;
using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::CgmBuilder;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::OnePicture;
using cgm_test::ScanRun;
using cgm_test::Str;
using cgm_test::TempDir;

// Compares only the three channels, so two colours that match in red, green and blue count as
// equal.
bool Same(COLOR a, COLOR b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// One table row: the element bytes to scan, a check on the state the scan leaves, and the standard
// output expected from it.
struct AttributeCase {
    const char* name;
    Bytes body;  // elements inside a picture of extent 0-1000 by 0-500
    // Runs against the state after the whole one-picture file is scanned, not after the single
    // element.
    std::function<void(const CGM&)> check;
    std::string out = "";  // standard output of the scan
};

// Each case scans a fresh file in which the given elements sit inside the picture body. It then
// checks one state field and the warning lines printed for them.
TEST(Attributes, ElementsSetTheState)
{
    const std::vector<AttributeCase> cases = {
        {"line type 7 becomes 1", CgmBuilder().add(5, 2, Int(7, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.lineType, 1); }},
        {"marker type 0 becomes 2", CgmBuilder().add(5, 6, Int(0, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.markerType, 2); }},
        {"hatch index 9 becomes 1", CgmBuilder().add(5, 24, Int(9, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.hatchIndex, 1); }},
        {"edge type 3 kept", CgmBuilder().add(5, 27, Int(3, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.edgeType, 3); }},
        {"scaled marker size over 1000 by 500", CgmBuilder().add(5, 7, cgm_test::Fixed32(2, 0)).bytes(),
         [](const CGM& c) { EXPECT_FLOAT_EQ(c.markerSize, 60.0f); }},
        {"absolute marker size", CgmBuilder().add(2, 4, Int(0, 16)).add(5, 7, Int(12, 16)).bytes(),
         [](const CGM& c) { EXPECT_EQ(c.markerSize, 12.0f); }},
        {"both orientation vectors (0, 0)", CgmBuilder().add(5, 16, Ints({0, 0, 0, 0}, 16)).bytes(),
         [](const CGM& c) { EXPECT_EQ(std::vector<float>(c.charOrientation, c.charOrientation + 4), (std::vector<float>{0.001f, 0, 0.001f, 0})); },
         "%YQB-W-INVALID, Invalid Up Vector (0, 0).\n-found in CharacterOrientation.\n\n"
         "%YQB-W-INVALID, Invalid Base Vector (0, 0).\n-found in CharacterOrientation.\n\n"},
        {"text alignment with its reals", CgmBuilder().add(5, 18, Cat({Ints({2, 3}, 16), cgm_test::Fixed32(0, 0x8000), cgm_test::Fixed32(1, 0)})).bytes(),
         [](const CGM& c) {
             EXPECT_EQ(c.textAlignment[0], 2);
             EXPECT_EQ(c.textAlignment[1], 3);
             // The fixed-point reals carry a whole part and a 16-bit fraction: whole 0 with
             // fraction 0x8000 is 32768/65536 = 0.5, and whole 1 with fraction 0 is 1.0.
             EXPECT_EQ(c.textAlignmentContinuous[0], 0.5f);
             EXPECT_EQ(c.textAlignmentContinuous[1], 1.0f);
         }},
        {"pattern index 5000", CgmBuilder().add(5, 25, Int(5000, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.patternIndex, 4096); },
         "%YQB-W-INDEX, Pattern Index: (5000) out of range.\n"},
        {"negative pattern index", CgmBuilder().add(5, 25, Int(-3, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.patternIndex, 0); },
         "%YQB-W-INDEX, Pattern Index: (-3) out of range.\n"},
        {"pattern size needs positive height y and width x",
         CgmBuilder().add(5, 33, Ints({0, 7, 9, 0}, 16)).add(5, 33, Ints({0, -7, 9, 0}, 16)).bytes(),
         [](const CGM& c) { EXPECT_EQ(std::vector<float>(c.patternSize, c.patternSize + 4), (std::vector<float>{0, 7, 9, 0})); }},
        {"colour table from 4094 with four entries",
         CgmBuilder().add(1, 8, Int(16, 16)).add(5, 34, Cat({Int(4094, 16), Ints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 8)})).bytes(),
         [](const CGM& c) {
             // The preceding element sets colour index precision to 16 so that 4094 fits. The four
             // entries then wrap past 4095 to indexes 0 and 1.
             EXPECT_TRUE(Same(c.colorTable[4094], {1, 2, 3}));
             EXPECT_TRUE(Same(c.colorTable[4095], {4, 5, 6}));
             EXPECT_TRUE(Same(c.colorTable[0], {7, 8, 9}));
             EXPECT_TRUE(Same(c.colorTable[1], {10, 11, 12}));
             // Writing the table here leaves the highest index at 9, while a table starting at 20
             // with two entries raises it to 21 in the next case.
             EXPECT_EQ(c.highestColorIndex, 9);
             EXPECT_EQ(cgm::ErrorCount(cgm::Counter::InvalidColorTableIndex), 2);
         }},
        {"colour table raising the highest index", CgmBuilder().add(5, 34, Cat({Int(20, 8), Ints({1, 2, 3, 4, 5, 6}, 8)})).bytes(),
         [](const CGM& c) { EXPECT_EQ(c.highestColorIndex, 21); }},
        {"aspect source flags, pairs outside 0-17 left out", CgmBuilder().add(5, 35, Ints({0, 1, 17, 1, 18, 1, -1, 1}, 16)).bytes(),
         [](const CGM& c) {
             // Of the pairs (0, 1), (17, 1), (18, 1) and (-1, 1), only the first two set a flag;
             // flag 1 keeps its default 0.
             EXPECT_EQ(c.aspectSourceFlags[0], 1);
             EXPECT_EQ(c.aspectSourceFlags[17], 1);
             EXPECT_EQ(c.aspectSourceFlags[1], 0);
         }},
        {"unknown attribute", CgmBuilder().add(5, 36).bytes(), [](const CGM&) { EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedAttribute), 1); },
         "Do not handle attribute type 36\n"},
        {"drawing mode -1 is on", CgmBuilder().add(6, 1, Ints({-20134, -1}, 16)).bytes(), [](const CGM& c) { EXPECT_EQ(c.drawingMode, 1); }},
        {"drawing mode back off", CgmBuilder().add(6, 1, Ints({-20134, 5}, 16)).add(6, 1, Ints({-20134, 0}, 16)).bytes(),
         [](const CGM& c) { EXPECT_EQ(c.drawingMode, 0); }},
        {"escape of another identifier", CgmBuilder().add(6, 1, Int(7, 16)).bytes(),
         [](const CGM&) { EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedEscape), 1); }},
    };
    // One directory serves every case; each scan overwrites the file named "a" with the next
    // case's picture.
    TempDir dir;
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRun scan;
        // A non-zero result means the scan itself failed, and its message explains why.
        ASSERT_EQ(scan.scan(dir.write("a", OnePicture(c.body, {0, 0, 1000, 500}))), 0) << scan.message;
        c.check(scan.state);
        // The lines of the element, then the error summary when a count was made.
        EXPECT_EQ(scan.out.substr(0, scan.out.find("\nError Summary:")), c.out);
    }
}

// A defaults replacement element before the first picture carries a line width and a colour table,
// and both survive into the state.
TEST(Attributes, DefaultsReplacementHoldingLineWidthAndColourTable)
{
    // These elements are not written as elements of the file; they become the parameter bytes of
    // the class 1 element 12 built below.
    const Bytes embedded = CgmBuilder().add(5, 3, cgm_test::Fixed32(2, 0)).add(5, 34, Cat({Int(3, 8), Ints({10, 20, 30}, 8)})).bytes();
    TempDir dir;
    ScanRun scan;
    const Bytes file = CgmBuilder().beginMetafile().add(1, 12, embedded).beginPicture().beginBody().endPicture().endMetafile().bytes();
    ASSERT_EQ(scan.scan(dir.write("mdr", file)), 0) << scan.message;
    // Scaled: 2 x 0.127 mm over the factor before the first picture body (0.127 mm a VDC unit).
    EXPECT_FLOAT_EQ(scan.state.lineWidth, 2.0f);
    EXPECT_TRUE(Same(scan.state.colorTable[3], {10, 20, 30}));
}

// A pattern table element for an index already in the table replaces the pattern there, so index 5
// ends up with the second, one-cell pattern.
TEST(Attributes, PatternTable)
{
    TempDir dir;
    const Bytes five = Cat({Ints({5, 2, 1, 0}, 16), Ints({1, 2}, 8)}), again = Cat({Ints({5, 1, 1, 0}, 16), Ints({2}, 8)});
    ScanRun scan;
    ASSERT_EQ(scan.scan(dir.write("p", OnePicture(CgmBuilder().add(5, 32, five).add(5, 32, again).bytes()))), 0);
    cgm::PATTERN* pattern;
    cgm::GetPattern(&pattern, 5);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->nx, 1);  // the second
    // The single cell names colour index 2, which the default table holds as (255, 0, 0), as the
    // cell-array test also shows.
    EXPECT_TRUE(Same(pattern->rows[0][0], {255, 0, 0}));

    // Sizes from the file that the element cannot hold are refused.
    for (const Bytes& bad : {Cat({Ints({6, 0, 1, 0}, 16)}), Cat({Ints({6, 3, -1, 0}, 16)}), Cat({Ints({6, 100, 100, 0}, 16), Ints({1, 2}, 8)})}) {
        ASSERT_EQ(scan.scan(dir.write("p", OnePicture(CgmBuilder().add(5, 32, bad).bytes()))), 0);
        cgm::GetPattern(&pattern, 6);
        EXPECT_EQ(pattern, nullptr);
        EXPECT_NE(scan.out.find("%YQB-W-PATTERN, Pattern Table of"), std::string::npos) << scan.out;
    }
    // Direct colour at a local precision of 4 bits, two cells packed in one byte.
    ASSERT_EQ(scan.scan(dir.write("p", OnePicture(CgmBuilder().add(2, 2, Int(1, 16)).add(1, 10, Ints({0, 0, 0, 15, 15, 15}, 8))
                                                       .add(5, 32, Cat({Ints({9, 2, 1, 4}, 16), Bytes{0xf0, 0x00, 0x0f}})).bytes()))),
              0);
    cgm::GetPattern(&pattern, 9);
    ASSERT_NE(pattern, nullptr);
    EXPECT_TRUE(Same(pattern->rows[0][0], {255, 0, 0}));
    EXPECT_TRUE(Same(pattern->rows[0][1], {0, 0, 255}));
    // A host's pattern goes to the first empty index; the walk meets every pattern.
    char message[cgm::kMessageSize];
    // Builds a 2 by 2 pattern outside any metafile; the message buffer receives the text of any
    // failure.
    cgm::PATTERN* made = cgm::NewPatternCreate("host", 2, 2, message);
    ASSERT_NE(made, nullptr);
    // With no pattern at index 0 in this metafile, the inserted pattern lands there.
    ASSERT_EQ(cgm::InsertCreatedPattern(made, message), 0);
    cgm::GetPattern(&pattern, 0);
    EXPECT_EQ(pattern, made);
    int walked = 0;
    // Restarts the walk before the loop; the loop then counts how often the walk meets the host's
    // pattern, which must be exactly once.
    cgm::GetNextPattern_FirstCallInit();
    while (cgm::GetNextPattern(&pattern)) walked += pattern == made;
    EXPECT_EQ(walked, 1);
    // Ending the scan frees the metafile's patterns, so index 9 no longer resolves to a pattern.
    scan.end();
    cgm::GetPattern(&pattern, 9);
    EXPECT_EQ(pattern, nullptr);  // freed with the metafile
}

// Three cell arrays surround one colour table element: the first two share one snapshot of the
// table, and the third gets a new snapshot holding the changed entry.
TEST(Attributes, CellArraysShareASnapshotUntilAColourTable)
{
    const Bytes cells = Cat({Ints({0, 0, 10, 10, 10, 0, 1, 1, 0}, 16), Int(1, 16), Bytes{2, 0}});
    const Bytes colours = Cat({Int(2, 8), Ints({9, 9, 9}, 8)});
    TempDir dir;
    ScanRun scan;
    ASSERT_EQ(scan.scan(dir.write("c", OnePicture(CgmBuilder().add(4, 9, cells).add(4, 9, cells).add(5, 34, colours).add(4, 9, cells).bytes()))), 0)
        << scan.message;
    ASSERT_EQ(scan.gpeCount, 3);
    // Reads each recorded primitive's cell-array attributes and returns the colour table pointer
    // they hold.
    const auto table = [&](int i) { return static_cast<const cgm::CELL_ARRAY_ATTRIBUTES*>(scan.gpes[i].record)->colorTable; };
    EXPECT_EQ(table(0), table(1));
    ASSERT_NE(table(2), table(0));
    EXPECT_TRUE(Same(table(0)[2], {255, 0, 0}));  // the first keeps its colours
    EXPECT_TRUE(Same(table(2)[2], {9, 9, 9}));
    // The snapshot of the default table reports 10 entries.
    EXPECT_EQ(cgm::ColorTableGetNumEntries(table(0)), 10);
}

// In the 4096-colour cube each hex digit of the index is a 4-bit channel stepped by 17: 0x3a7
// gives 3 x 17 = 51, 10 x 17 = 170 and 7 x 17 = 119.
TEST(Attributes, ColourCube)
{
    COLOR cube[cgm::kColorTableSize];
    cgm::ColorTable4096Load(cube);
    EXPECT_TRUE(Same(cube[0x3a7], {51, 170, 119}));
    const COLOR c{52, 170, 118};
    // RGBto4096 truncates each channel: 52 gives 3, 170 gives 10 and 118 gives 6 (118 / 17 is
    // about 6.9), hence 0x3a6.
    EXPECT_EQ(cgm::RGBto4096(&c), 0x3a6);
    const COLOR* table;
    char message[cgm::kMessageSize];
    // Resets the snapshot state first, so the table obtained next comes from the cube passed in.
    cgm::ColorTableInit();
    ASSERT_EQ(cgm::ColorTableGetCurrent(&table, 9, cube, 1, message), 0);
    EXPECT_EQ(cgm::ColorTableGetNumEntries(table), 4096);
}

// Returns the file's whole text, or an empty string when the file cannot be opened.
std::string ReadText(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "r");
    std::string text;
    for (int c; f && (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    if (f) std::fclose(f);
    return text;
}

// The input mixes keyword case, spaces around '=', blank lines and a '#' comment. It also
// separates values with commas, spaces and a tab, and ends with a trailing comma. Writing produces
// one normalised layout, and reading that layout back and writing it again yields the same text.
TEST(PatternFile, RoundTrip)
{
    TempDir dir;
    const std::string path = dir.path() + "/patterns";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("# two patterns\n\n  NAME = \"stripes\"  \nnx=2\n  NY = 2\n1,2,3 4,5,6\n7, 8,\t9,\n10 11 12\n"
                   "Name = \"dot\"\nNx   = 1\nNy   = 1\n0,0,0\n",
                   f);
        std::fclose(f);
    }
    char message[cgm::kMessageSize] = "";
    ASSERT_EQ(cgm::ReadPatternFile(path.c_str(), message), 2) << message;
    cgm::PATTERN* stripes;
    // kFileHead is the index under which the patterns read from the file begin.
    cgm::GetPattern(&stripes, cgm::kFileHead);
    ASSERT_NE(stripes, nullptr);
    EXPECT_STREQ(stripes->name, "stripes");
    EXPECT_TRUE(Same(stripes->rows[1][0], {7, 8, 9}));
    const std::string copy = dir.path() + "/copy";
    ASSERT_EQ(cgm::WritePatternFile(copy.c_str(), message), 0);
    const std::string written = ReadText(copy);
    EXPECT_EQ(written, "Name = \"stripes\"\nNx   = 2\nNy   = 2\n1,2,3 4,5,6 \n7,8,9 10,11,12 \n\n"
                       "Name = \"dot\"\nNx   = 1\nNy   = 1\n0,0,0 \n\n");
    ASSERT_EQ(cgm::ReadPatternFile(copy.c_str(), message), 2);
    const std::string again = dir.path() + "/again";
    ASSERT_EQ(cgm::WritePatternFile(again.c_str(), message), 0);
    EXPECT_EQ(ReadText(again), written);
    // The metafile's own patterns come and go; the file's stay.
    cgm::PatternListDestroy();
    cgm::GetPattern(&stripes, cgm::kFileHead);
    EXPECT_NE(stripes, nullptr);
    // A path inside a directory that does not exist cannot be opened. Writing then returns 1, and
    // the message names the path and the "w" mode.
    EXPECT_EQ(cgm::WritePatternFile((dir.path() + "/none/x").c_str(), message), 1);
    EXPECT_EQ(std::string(message), "Couldn't open pattern file: " + dir.path() + "/none/x (\"w\")");
}

// Each malformed file makes ReadPatternFile return -1, with a message naming the fault and the
// line it was found on, followed by the path in parentheses.
TEST(PatternFile, ErrorMessages)
{
    TempDir dir;
    const std::string path = dir.path() + "/bad";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Name \"x\"\n", "Missing expected '=' on line: 1"},
        {"Name = \n", "Missing value to right of '=' on line: 1"},
        {"  = \"x\"\n", "Missing keyword to the left of '=' on line: 1"},
        {"Title = \"x\"\n", "Expected keyword <Name> on line: 1"},
        {"Name = x\nNy = 1\n", "Expected keyword <nx> on line: 2"},
        {"Name = x\nNx = 1\n# rows\nNx = 1\n", "Expected keyword <ny> on line: 4"},
        {"Name = x\nNx = 65\n", "Found nx < 0, or nx > 64 on line: 2"},
        {"Name = x\nNx = -1\n", "Found nx < 0, or nx > 64 on line: 2"},
        {"Name = x\nNx = 1\nNy = 0\n", "Found ny < 0, or ny > 64 on line: 3"},
        {"Name = x\nNx = 1\nNy = 1\n1 2 513\n", "Found table value < 0 or > P_STRING_SIZE on line: 4"},
        {"Name = x\nNx = 1\nNy = 1\n1 -2 3\n", "Found table value < 0 or > P_STRING_SIZE on line: 4"},
        {"Name = x\nNx = 1\nNy = 1\n1 2 3 4\n", "Too many values for pattern table, line: 4"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        char message[cgm::kMessageSize] = "";
        EXPECT_EQ(cgm::ReadPatternFile(path.c_str(), message), -1);
        EXPECT_EQ(std::string(message), expected + " (" + path + ")");
    }
    char message[cgm::kMessageSize];
    // A missing file fails with -1 as well, and its message names the "r" mode.
    EXPECT_EQ(cgm::ReadPatternFile((dir.path() + "/missing").c_str(), message), -1);
    EXPECT_EQ(std::string(message), "Couldn't open pattern file: " + dir.path() + "/missing (\"r\")");
    // strcmp_ic ignores case; it orders '1' before 'x', and strings of different lengths never
    // compare equal.
    EXPECT_EQ(cgm::strcmp_ic("nX", "Nx"), 0);
    EXPECT_LT(cgm::strcmp_ic("N1", "Nx"), 0);
    EXPECT_NE(cgm::strcmp_ic("Nx", "Nxy"), 0);
}

// Escape -100 marks a banded file, and the interpreter reports it once while scanning. With a
// single picture the state stays unbanded.
TEST(Escapes, BandedFileFoundOnce)
{
    TempDir dir;
    const Bytes escape = CgmBuilder().add(6, 1, Int(-100, 16)).bytes();
    ScanRun one;
    ASSERT_EQ(one.scan(dir.write("one", CgmBuilder().beginMetafile().raw(escape).beginPicture().beginBody().raw(escape)
                                           .endPicture().endMetafile().bytes())), 0);
    EXPECT_EQ(one.state.banded, 0);
    EXPECT_EQ(one.out, "%YQB-I-BANDED, This is apparently a banded cgm\n-scanning the file ...\n\n"
                       "%YQB-I-SCAN, Finished scanning, 1 pictures found\n\n");
    CgmBuilder three;
    three.beginMetafile().raw(escape);
    // Each of the three pictures has its own VDC extent from 0 to 999 by 0 to 99.
    for (int i = 0; i < 3; ++i) three.beginPicture().add(2, 6, Ints({0, 0, 999, 99}, 16)).beginBody().endPicture();
    ScanRun banded;
    ASSERT_EQ(banded.scan(dir.write("three", three.endMetafile().bytes())), 0);
    EXPECT_EQ(banded.state.banded, 1);
    EXPECT_EQ(banded.state.bandCount, 3);
    // Three bands of 1000 units each stretch the extent's third value from 999 to 2999.
    EXPECT_EQ(banded.state.vdcExtent[2], 2999.0f);
}

// Escape 22 carries a structured data record as a string: an integer member for the flag, then a
// direct colour member.
TEST(Escapes, TransparentColourFromItsDataRecord)
{
    // Each member is its type and count at 16 bits: type 6 with one integer of value 1, then type
    // 3 with one colour of three 8-bit channels.
    const Bytes record = Cat({Ints({6, 1, 1}, 16), Ints({3, 1}, 16), Ints({10, 20, 30}, 8)});
    const std::string text(record.begin(), record.end());
    TempDir dir;
    ScanRun scan;
    ASSERT_EQ(scan.scan(dir.write("t", OnePicture(CgmBuilder().add(2, 2, Int(1, 16)).add(6, 1, Cat({Int(22, 16), Str(text)})).bytes()))), 0);
    EXPECT_EQ(scan.state.transparentColorFlag, 1);
    EXPECT_TRUE(Same(scan.state.transparentColor, {10, 20, 30}));
    // An index is looked up in the colour table.
    const Bytes indexed = Cat({Ints({6, 1, 0}, 16), Ints({2, 1}, 16), Int(2, 8)});
    ASSERT_EQ(scan.scan(dir.write("t", OnePicture(CgmBuilder().add(6, 1, Cat({Int(22, 16), Str(std::string(indexed.begin(), indexed.end()))})).bytes()))), 0);
    EXPECT_EQ(scan.state.transparentColorFlag, 0);
    EXPECT_TRUE(Same(scan.state.transparentColor, {255, 0, 0}));
}

// A single structured data member as given to ygtsdr. The fields hold the count the caller expects
// (0 lets the member's own count stand), the bytes it should consume, the items it should report,
// their values, and the warning it should print.
struct SdrCase {
    const char* name;
    Bytes member;
    int expected;
    std::size_t consumed;
    int count;
    std::vector<int> ints;
    std::vector<float> reals;
    std::string out;
};

TEST(Escapes, StructuredDataMembers)
{
    // Defaults give 16-bit integers and 8-bit colours, as the member bytes below assume.
    CGM state{};
    cgm::Defaults(&state);
    // Consumed bytes include the 4-byte type and count: two 16-bit integers use 4 + 4 = 8 bytes,
    // and two 8-bit direct colours use 4 + 6 = 10. When more items are present than expected, all
    // three are still consumed but only two are kept.
    const std::vector<SdrCase> cases = {
        {"integers", Cat({Ints({6, 2}, 16), Ints({-5, 7}, 16)}), 0, 8, 2, {-5, 7}, {}, ""},
        {"direct colours count colours", Cat({Ints({3, 2}, 16), Ints({1, 2, 3, 4, 5, 6}, 8)}), 0, 10, 2, {1, 2, 3, 4, 5, 6}, {}, ""},
        {"colour index", Cat({Ints({2, 1}, 16), Int(200, 8)}), 0, 5, 1, {200}, {}, ""},
        {"unsigned 16", Cat({Ints({22, 1}, 16), Int(65535, 16)}), 0, 6, 1, {65535}, {}, ""},
        {"signed 8", Cat({Ints({8, 1}, 16), Int(-2, 8)}), 0, 5, 1, {-2}, {}, ""},
        {"reals", Cat({Ints({12, 1}, 16), cgm_test::Fixed32(3, 0x4000)}), 0, 8, 1, {}, {3.25f}, ""},
        {"integer VDC", Cat({Ints({16, 1}, 16), Int(-9, 16)}), 0, 6, 1, {-9}, {}, ""},
        {"more than expected", Cat({Ints({6, 3}, 16), Ints({1, 2, 3}, 16)}), 2, 10, 2, {1, 2}, {},
         "%YQB-W-SDR, Expected 2 items, 3 available\n"},
        {"count beyond the bytes", Cat({Ints({6, 9}, 16), Ints({1, 2}, 16)}), 0, 8, 2, {1, 2}, {},
         "%YQB-W-SDR, Expected 9 items, 2 available\n"},
        {"unsupported type", Cat({Ints({7, 1}, 16), Int(1, 16)}), 0, 0, 0, {}, {}, "%YQB-W-ESC, Unsupported data type in sdr: 7\n"},
    };
    for (const SdrCase& c : cases) {
        SCOPED_TRACE(c.name);
        int ints[8] = {}, count, type;
        float reals[8] = {};
        testing::internal::CaptureStdout();
        // The capacity 8 matches the arrays; count and type receive what the member held.
        const std::size_t used = cgm::ygtsdr(c.member.data(), c.member.size(), ints, reals, 8, &count, c.expected, &type, &state);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(used, c.consumed);
        EXPECT_EQ(count, c.count);
        if (!c.ints.empty()) {
            EXPECT_EQ(std::vector<int>(ints, ints + c.ints.size()), c.ints);
        }
        if (!c.reals.empty()) {
            EXPECT_EQ(std::vector<float>(reals, reals + c.reals.size()), c.reals);
        }
    }
    // With colour index precision at 4, a colour index member is refused: it consumes nothing and
    // prints its warning.
    state.colorIndexPrecision = 4;
    int ints[2], count, type;
    float reals[2];
    const Bytes narrow = Cat({Ints({2, 1}, 16), Int(3, 8)});
    testing::internal::CaptureStdout();
    EXPECT_EQ(cgm::ygtsdr(narrow.data(), narrow.size(), ints, reals, 2, &count, 0, &type, &state), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "%YQB-W-SDR, Precision < 8 (4) in sdr\n");
    // IsPipEscape is true for these three identifiers and false for the three below.
    EXPECT_TRUE(cgm::IsPipEscape(22) && cgm::IsPipEscape(-3026) && cgm::IsPipEscape(-3051));
    EXPECT_FALSE(cgm::IsPipEscape(-3004) || cgm::IsPipEscape(-3027) || cgm::IsPipEscape(-100));
}

// A one-font catalogue, plus a two-entry font list whose first name reconciles to that font. Any
// index outside the list yields font 15021.
TEST(FontList, TextFontIndexesOutsideTheListTakeTheFallbackFont)
{
    // A catalogue of one font that every name reconciles to.
    cgm::FONT_DATA fonts;
    cgm::ResetFontData(&fonts);
    char name[] = "TT:Roman", fuzz[] = "TTROMAN";
    fonts.fontNames[0] = name;
    fonts.fuzzNames[0] = fuzz;
    fonts.fontNumbers[0] = 15005;
    // "TT:Roman" is 8 characters and 504 NULs follow it, so "Other" starts at byte 512.
    const std::string names = std::string("TT:Roman") + std::string(511 - 7, '\0') + "Other";
    cgm::SetFontEntries(names.c_str(), 2);
    EXPECT_EQ(cgm::GetYovFontIndex(1, &fonts), 15005);
    EXPECT_EQ(cgm::IsTrueType(15005, &fonts), 1);
    EXPECT_EQ(cgm::IsTrueType(15021, &fonts), 0);
    for (int index : {300, 256, 0, -7, 3}) EXPECT_EQ(cgm::GetYovFontIndex(index, &fonts), 15021) << index;
    EXPECT_EQ(cgm::GetIndexFromFontName(&fonts, "TT:Roman"), 15005);
    EXPECT_EQ(cgm::GetIndexFromFontName(&fonts, "Roman"), 15000);
    char out[16];
    cgm::GetFontNameFromIndex(&fonts, 15005, out, sizeof out);
    EXPECT_STREQ(out, "TT:Roman");
    char** list;
    int n;
    char message[cgm::kMessageSize];
    // The list and each of its names are allocated, so the caller frees them with std::free.
    ASSERT_EQ(cgm::GetAvailableFontList(&fonts, &list, &n, message), 0);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(list[0], "TT:Roman");
    std::free(list[0]);
    std::free(list);
    cgm::ResetFontData(&fonts);
    // With the catalogue reset to empty, the call fails with 1 and a message.
    EXPECT_EQ(cgm::GetAvailableFontList(&fonts, &list, &n, message), 1);
    EXPECT_STREQ(message, "%YQB-W-FONTS, No Available Fonts in $YDNPRG");
    // Restores the font entries so that the list set above does not carry into later tests.
    cgm::InitFontEntries();
}

// With tracking on during the scan, each direct colour set by an attribute element is counted in
// the scan's hash: red three times as line colour, blue as fill and text colour, and (1, 2, 3)
// once as marker colour.
TEST(ColorTracking, CountsTheDirectColoursMostFrequentFirst)
{
    TempDir dir;
    CgmBuilder body;
    body.add(2, 2, Int(1, 16));
    for (int i = 0; i < 3; ++i) body.add(5, 4, Ints({255, 0, 0}, 8));
    body.add(5, 23, Ints({0, 0, 255}, 8)).add(5, 14, Ints({0, 0, 255}, 8)).add(5, 8, Ints({1, 2, 3}, 8));
    cgm::TrackColorUsage();
    ScanRun scan;
    ASSERT_EQ(scan.scan(dir.write("c", OnePicture(body.bytes()))), 0);
    // Tracking is switched off right after the scan, so later scans in the run are not counted.
    cgm::TrackColorUsage(false);
    cgm::COLOR_USAGE* colours;
    int n;
    // The colours come back sorted by count, largest first, in an array the caller frees with
    // std::free.
    ASSERT_EQ(cgm::GetMostPopularColors(&scan.hash, &colours, &n, scan.message), 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(colours[0].count, 3);
    EXPECT_EQ(colours[0].red, 255);
    EXPECT_EQ(colours[1].count, 2);
    EXPECT_EQ(colours[1].blue, 255);
    EXPECT_EQ(colours[2].count, 1);
    std::free(colours);
    testing::internal::CaptureStdout();
    cgm::DumpColorHashTable(&scan.hash);
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_NE(dump.find("Color: (255,   0,   0), Count: 3\n"), std::string::npos) << dump;
}

}  // namespace

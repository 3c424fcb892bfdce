/*
 * Tests the PostScript recogniser, the bounding-box size reader with its US Letter fallback and
 * warnings, the DOS EPS header check, and how the scan helpers treat unreadable files. It also
 * covers keyword lookups and the YDN-POST message formatter. Most cases write small files into a
 * temp directory and capture standard output, where the scan code prints its messages.
 */
#include <cstdio>
#include <string>

#include "fileid/postscript.h"
#include "fileid/ps_message.h"
#include "fileid/ps_scan.h"
#include "test_util.h"

namespace {

using fileid_test::bin;
using fileid_test::data;
using fileid_test::identify;
using fileid_test::Result;
using fileid_test::size_with;
using fileid_test::TempDir;

TEST(FileidPostScript, PnmtopsFile)
{
    const auto r = identify(data("pnmtops.ps"));
    ASSERT_EQ(r.answer, 1);
    EXPECT_STREQ(r.type, "ps");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 1);
    // Box units count as 72 per inch, so the 37 x 23 box gives 37/72 by 23/72 inches while the
    // units text stays "pixels".
    EXPECT_EQ(r.values, (std::vector<double>{0, 0, 37, 23, 37 / 72.0, 23 / 72.0}));
    EXPECT_EQ(r.units, "pixels");
    EXPECT_EQ(r.message, "");
}

TEST(FileidPostScript, CommentLineAtALineStart)
{
    TempDir dir;
    struct Row {
        std::string text;
        int expected;
    };
    // "%!" or a "%%" comment is accepted at the file start or after \n, \r or \x04, but not
    // mid-line or with a space after '%'. 4096 newlines push "%!PS" out of reach, while "%!"
    // ending at byte 4096 is still found.
    const Row rows[] = {
        {"\n%!PS-Adobe-3.0\n", 1},
        {"%%Title: x\n", 1},
        {"%x\n%!PS\n", 1},
        {"%\n%!PS\n", 1},
        {"abc\r%!PS\n", 1},
        {"abc\x04%!PS\n", 1},
        {"xx %!PS\n", 0},
        {"% !PS\n", 0},
        {bin("\xc5\xd0\xd3\xc6") + "\n%!PS\n", 0},
        {std::string(4096, '\n') + "%!PS\n", 0},
        {std::string(4094, '\n') + "%!", 1},
        {"%!\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 12));
        testing::internal::CaptureStdout();
        EXPECT_EQ(fileid::is_ps(dir.write("f.ps", row.text).c_str()), row.expected);
        testing::internal::GetCapturedStdout();
    }
}

// Pairs a size result with what the reader printed, since the bounding-box warnings go to stdout
// and not into the message.
struct Sized {
    Result result;
    std::string out;  // standard output
};

Sized size_of(const std::string& path)
{
    testing::internal::CaptureStdout();
    Sized s{size_with(fileid::size_ps, path), ""};
    s.out = testing::internal::GetCapturedStdout();
    return s;
}

void expect_inches(const Result& r, double width, double height)
{
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 1);
    // A tolerance of 0.0005 inch admits rounded expectations such as 8.264 for 595/72.
    EXPECT_NEAR(r.values[4], width, 0.0005);
    EXPECT_NEAR(r.values[5], height, 0.0005);
}

TEST(FileidPostScript, BoundingBoxAtEnd)
{
    TempDir dir;
    // (atend) defers the box to a later %%BoundingBox line. 595 x 842 gives 595/72 = 8.264 by
    // 842/72 = 11.694 inches, and no warning is printed.
    const auto s = size_of(dir.write("a4.ps", "%!PS-Adobe-3.0\n%%BoundingBox: (atend)\nshowpage\n%%Trailer\n"
                                              "%%BoundingBox: 0 0 595 842\n%%EOF\n"));
    expect_inches(s.result, 8.264, 11.694);
    EXPECT_EQ(s.result.values[2], 595);
    EXPECT_EQ(s.out, "");
}

TEST(FileidPostScript, MissingOrBadBoxesGiveUsLetter)
{
    TempDir dir;
    struct Row {
        const char* name;
        std::string text;
        const char* warning;  // after "%YDN-POST-W-BOUNDING_BOX, "; empty for none
    };
    // Every row falls back to 8.5 x 11 inches. No box, a box not at a line start, or a word
    // instead of numbers stay silent. A blank box, a missing ending box or an ending box with two
    // numbers each print a warning.
    const Row rows[] = {
        {"none.ps", "%!PS\nshowpage\n", ""},
        {"midline.ps", "%!PS\nx %%BoundingBox: 0 0 10 10\n", ""},
        {"word.ps", "%!PS\n%%BoundingBox: none\n", ""},
        {"blank.ps", "%!PS\n%%BoundingBox:  \n", "invalid bounding box in: [%s]"},
        {"noend.ps", "%!PS\n%%BoundingBox: (atend)\n", "ending bounding box not found in: [%s]"},
        {"badend.ps", "%!PS\n%%BoundingBox: (atend)\n%%BoundingBox: 1 2\n", "ending bounding box invalid in: [%s]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.write(row.name, row.text);
        const auto s = size_of(path);
        expect_inches(s.result, 8.5, 11);
        char expected[512] = "";
        if (*row.warning) {
            // The warning's %s receives the file path, matching the line the reader prints.
            std::snprintf(expected, sizeof expected, row.warning, path.c_str());
            EXPECT_EQ(s.out, "%YDN-POST-W-BOUNDING_BOX, " + std::string(expected) + "\n");
        } else {
            EXPECT_EQ(s.out, "");
        }
    }
}

// A long file is searched only in its first and last 16384 bytes.
TEST(FileidPostScript, LongFilesKeepHeadAndTail)
{
    TempDir dir;
    // The box starts after byte 20000, which is beyond the first 16384 bytes and, in a 100000-byte
    // file, before the last 16384. It is missed, and the letter size applies.
    std::string middle = "%!PS\n" + std::string(20000, ' ') + "\n%%BoundingBox: 0 0 595 842\n";
    middle.resize(100000, ' ');
    expect_inches(size_of(dir.write("middle.ps", middle)).result, 8.5, 11);

    std::string tail = "%!PS\n%%BoundingBox: (atend)\n";
    // The ending box falls within the last 16384 bytes, so (atend) is resolved to A4.
    tail.resize(100000 - 30, ' ');
    tail += "\n%%BoundingBox: 0 0 595 842\n";
    expect_inches(size_of(dir.write("tail.ps", tail)).result, 8.264, 11.694);
}

TEST(FileidPostScript, ExtentTakesTheLargerCorner)
{
    TempDir dir;
    // Only the upper corner counts: 144/72 = 2 and 216/72 = 3 inches, not the differences 1 and
    // 2.5.
    const auto s = size_of(dir.write("x.ps", "%!PS\n%%BoundingBox: 144 216 72 36\n"));
    expect_inches(s.result, 2, 3);
}

TEST(FileidPostScript, DosEpsHeader)
{
    TempDir dir;
    // The binary DOS EPS header answers 1, and plain PostScript answers 0.
    EXPECT_EQ(fileid::isWindowsMetafile(dir.write("dos.eps", bin("\xc5\xd0\xd3\xc6\x1e\0\0\0")).c_str()), 1);
    EXPECT_EQ(fileid::isWindowsMetafile(data("pnmtops.ps").c_str()), 0);
}

// The scan routines report a file they cannot read and answer a failure; the program goes on.
TEST(FileidPostScript, UnreadableFilesAreReportedNotFatal)
{
    TempDir dir;
    const std::string empty = dir.write("empty", "");
    testing::internal::CaptureStdout();
    // For the empty file, isWindowsMetafile answers -1 and is_ps answers 0, and each prints the
    // same 4-byte read failure. hasBoundingBox on a missing file answers -1 and sets box[2] to 0.
    EXPECT_EQ(fileid::isWindowsMetafile(empty.c_str()), -1);
    EXPECT_EQ(fileid::is_ps(empty.c_str()), 0);
    double box[4] = {1, 1, 1, 1};
    EXPECT_EQ(fileid::hasBoundingBox("no/such/file", box), -1);
    EXPECT_EQ(box[2], 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string read = "%YDN-POST-F-READ, unable to read: [4] bytes from: [" + empty + "], offset: [0]\n";
    EXPECT_EQ(out, read + read + "%YDN-POST-F-OPEN, unable to open: [no/such/file]\n");

    testing::internal::CaptureStdout();
    const auto r = size_with(fileid::size_ps, "no/such/file");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.count, 0);
    // size_ps puts the open failure into the message in YDN-POST form, not the plain text the
    // raster readers use.
    EXPECT_EQ(r.message, "%YDN-POST-F-OPEN, unable to open: [no/such/file]");
}

TEST(FileidPostScript, KeywordsAndValues)
{
    TempDir dir;
    const std::string path = dir.write("o.ps", "%!PS-Adobe-3.0 EPSF-3.0\n%%Orientation:  Landscape\n");
    std::string value = "none";
    // The value comes back lower-cased, without the extra space after the colon.
    EXPECT_EQ(fileid::hasOrientation(path.c_str(), value), 1);
    EXPECT_EQ(value, "landscape");
    EXPECT_EQ(fileid::isEPS(path.c_str()), 1);
    // getValue answers 0 for %%Pages:, which the file lacks, and for "Orientation:", which appears
    // only inside "%%Orientation:".
    EXPECT_EQ(fileid::getValue(path.c_str(), "%%Pages:", value, 1), 0);
    EXPECT_EQ(fileid::getValue(path.c_str(), "Orientation:", value, 1), 0);
    EXPECT_EQ(fileid::isEPS(data("plot1.hpgl").c_str()), 0);

    const char block[] = "a\n%%X 1\nb %%X 2\r%%X 3";
    const int n = int(sizeof block - 1);
    // In this block, offset 2 follows \n and 16 follows \r, while 10 is mid-line. With flag 1 only
    // line-start matches count; with 0 any match counts. A match must lie wholly within the
    // length, so 13 bytes reach the one at 10 but 12 bytes do not.
    EXPECT_EQ(fileid::findFirst("%%X", block, n, 1), 2);
    EXPECT_EQ(fileid::findLast("%%X", block, n, 1), 16);
    EXPECT_EQ(fileid::findLast("%%X", block, 13, 0), 10);
    EXPECT_EQ(fileid::findLast("%%X", block, 12, 0), 2);
    EXPECT_EQ(fileid::findFirst("%%Y", block, n, 0), -1);
}

TEST(FileidPostScript, MessageLines)
{
    EXPECT_STREQ(fileid::fmtMessage(fileid::kFatal, "OPEN", "unable to open: [x]"), "%YDN-POST-F-OPEN, unable to open: [x]");
    EXPECT_STREQ(fileid::fmtVMessage(fileid::kInfo, "VERSION", "%s %d", "v", 2), "%YDN-POST-I-VERSION, v 2");
    const std::string longPath(1000, 'p');
    const std::string line = fileid::fmtVMessage(fileid::kWarning, "BOUNDING_BOX", "in: [%s]", longPath.c_str());
    // The formatted text after the prefix is cut to 254 characters. "in: [" takes 5 of them,
    // leaving 249 for the path.
    EXPECT_EQ(line, "%YDN-POST-W-BOUNDING_BOX, in: [" + std::string(254 - 5, 'p'));
    // lastMessage returns the line most recently formatted.
    EXPECT_STREQ(fileid::lastMessage(), line.c_str());
    EXPECT_STREQ(fileid::getVersionNumber(), "2.3.3");
    EXPECT_STREQ(fileid::getName(), "YDN-POST");
}

}  // namespace

/*
 * Tests the format table's order and its closing row, what the identify helper reports for unknown
 * and unreadable files, and the FileId accessors. The FileId cases cover a file with its own
 * resolution, one with extent only, and identifications that failed.
 */
#include <string>
#include <vector>

#include "fileid/file_id.h"
#include "fileid/fileid.h"
#include "test_util.h"

namespace {

using fileid_test::data;
using fileid_test::identify;
using fileid_test::TempDir;

TEST(FileidFormats, TypeNamesInTrialOrder)
{
    std::vector<std::string> names;
    // The table ends with a row whose recognise pointer is null. The loop stops on that row, so
    // its size and name can be checked afterwards.
    const fileid::Format* row = fileid::formats;
    for (; row->recognise; ++row) names.push_back(row->name);
    // This pins down the table order; moving, adding or removing a row changes the expected list.
    EXPECT_EQ(names, (std::vector<std::string>{"tiff", "jpeg", "gif", "xwd", "sun", "sgi", "Intergraph raster", "bmp",
                                               "pcx", "CALS raster", "Autotrol monochrome raster", "HPGL2", "HPGL",
                                               "ps"}));
    EXPECT_EQ(row->size, nullptr);
    EXPECT_STREQ(row->name, "Unknown");
}

TEST(Fileid, UnknownFileLeavesOutputsUntouched)
{
    TempDir dir;
    const auto r = identify(dir.write("notes.txt", "shopping list\nmilk\n"));
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.type, nullptr);
    // No size reader runs for an unrecognised file, so count and status keep the helper's -1 and
    // the text outputs keep their "untouched" marker.
    EXPECT_EQ(r.count, -1);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.units, "untouched");
    EXPECT_EQ(r.message, "untouched");
}

// Files too short for the last test, or unreadable, are not identified and say why; the
// program goes on.
TEST(Fileid, UnreadableFilesAreNotIdentified)
{
    TempDir dir;
    struct Row {
        std::string path;
        std::string message;
    };
    const std::string empty = dir.write("empty", ""), three = dir.write("three", "%!\n");
    // The empty and the three-byte files both fail the 4-byte read at offset 0. The missing path
    // fails at open instead; all three give YDN-POST style messages.
    const Row rows[] = {
        {empty, "%YDN-POST-F-READ, unable to read: [4] bytes from: [" + empty + "], offset: [0]"},
        {three, "%YDN-POST-F-READ, unable to read: [4] bytes from: [" + three + "], offset: [0]"},
        {"no/such/file", "%YDN-POST-F-OPEN, unable to open: [no/such/file]"},
    };
    for (const Row& row : rows) {
        // The readers print their messages to stdout. Capturing it keeps the test output quiet,
        // and the result's message is checked instead.
        testing::internal::CaptureStdout();
        const auto r = identify(row.path);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(r.answer, 0);
        EXPECT_EQ(r.type, nullptr);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.message, row.message);
    }
}

TEST(FileidClass, ResolutionFromTheFile)
{
    const fileid::FileId id(data("res-inch.tif").c_str());
    EXPECT_STREQ(id.FileType(), "tiff");
    EXPECT_FALSE(id.HasErrors());
    EXPECT_EQ(id.SizeStatus(), 0);
    EXPECT_STREQ(id.UnitsDescription(), "inches");
    EXPECT_EQ(id.Message(), nullptr);
    // The argument 300 does not change the result: the file's own resolution gives 37 pixels at
    // 150 dpi across and 23 at 75 dpi down.
    EXPECT_DOUBLE_EQ(id.Width(300), 37 / 150.0);
    EXPECT_DOUBLE_EQ(id.Height(300), 23 / 75.0);
    ASSERT_NE(id.Values(), nullptr);
    EXPECT_EQ(id.Values()[2], 37);
    EXPECT_EQ(id.SizeValues()[3], 23);
}

TEST(FileidClass, ExtentAtTheGivenResolution)
{
    const fileid::FileId id(data("im.pcx").c_str());
    EXPECT_STREQ(id.FileType(), "pcx");
    EXPECT_FALSE(id.HasErrors());
    // Status 1 means extent only, so Width uses the given dpi: 37 pixels at 100 give 0.37, and a
    // dpi of 0 gives 0.
    EXPECT_EQ(id.SizeStatus(), 1);
    EXPECT_STREQ(id.Message(), "no dpi information");
    EXPECT_DOUBLE_EQ(id.Width(100), 0.37);
    EXPECT_DOUBLE_EQ(id.Height(100), 0.23);
    EXPECT_EQ(id.Width(0), 0);
}

TEST(FileidClass, ErrorsWithoutTypeOrRecord)
{
    TempDir dir;
    struct Row {
        std::string path;
        const char* type;
    };
    // HasErrors covers four cases: a recognised HPGL2 file that has no size record, unrecognised
    // text, a recognised BMP too short to measure, and an empty file that cannot be read.
    const Row rows[] = {
        {data("plot2.hpgl"), "HPGL2"},
        {dir.write("notes.txt", "shopping list\n"), nullptr},
        {dir.write("two.bmp", "BM"), "bmp"},
        {dir.write("empty", ""), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        testing::internal::CaptureStdout();
        const fileid::FileId id(row.path.c_str());
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(id.HasErrors());
        if (row.type)
            EXPECT_STREQ(id.FileType(), row.type);
        else
            EXPECT_EQ(id.FileType(), nullptr);
        EXPECT_EQ(id.Values(), nullptr);
        // With no record, Width and Height return 0 whatever dpi is given.
        EXPECT_EQ(id.Width(300), 0);
        EXPECT_EQ(id.Height(300), 0);
    }
}

}  // namespace

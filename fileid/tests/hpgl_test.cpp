/*
 * Tests the HPGL and HPGL/2 recognisers on sample plot files and on short command streams written
 * to a temp directory. It also checks how far into the sample a PJL line may sit, the label
 * terminator kept from one call to the next, and a file that cannot be opened.
 */
#include "fileid/hpgl.h"
#include "test_util.h"

namespace {

using fileid_test::data;
using fileid_test::identify;
using fileid_test::TempDir;

TEST(FileidHpgl, PlotterFilesFromPlotutils)
{
    struct Row {
        const char* file;
        const char* type;
    };
    for (const Row row : {Row{"plot2.hpgl", "HPGL2"}, Row{"plot.pcl", "HPGL2"}, Row{"plot1.hpgl", "HPGL"}}) {
        const auto r = identify(data(row.file));
        EXPECT_EQ(r.answer, 1) << row.file;
        EXPECT_STREQ(r.type, row.type) << row.file;
        // Plotter files are recognised but get no size record: status 2, count 0 and an empty
        // message.
        EXPECT_EQ(r.status, 2) << row.file;
        EXPECT_EQ(r.count, 0) << row.file;
        EXPECT_EQ(r.message, "") << row.file;
    }
}

// Each text is tried by both recognisers; the label terminator is ETX before each row.
TEST(FileidHpgl, CommandStreams)
{
    TempDir dir;
    struct Row {
        std::string text;
        int hpgl2, hpgl;
    };
    // The '*' near the start of this label only matters when DT* has made it the terminator. The
    // two rows that use the label differ only in DT* versus DT, and only the first is accepted as
    // HPGL.
    const std::string longLabel = "a*" + std::string(300, 'x') + "\x03";
    const Row rows[] = {
        {"IN;SP1;PA0,0;", 0, 1},
        {"IN;PS0;PW0.35;", 1, 0},
        {"\x1b%-1BIN;SP1;PA0,0;", 1, 0},
        {"\x1b" "E\x1b%0B", 1, 0},
        {"\x1b%B", 0, 0},
        {"@PJL ENTER LANGUAGE = hpgl2\nIN;", 1, 0},
        {"@PJL ENTER LANGUAGE = HPGL2", 1, 0},
        {"@PJL ENTER LANGUAGE = HPGL", 0, 0},
        {"IN;PA1,2,3;SP1;PW1;", 0, 0},
        {"IN;PA1,2,3,4,5,6,7,8,9,10,11,12;SP1;PW1;", 1, 1},
        {"IN;SP1;PA10,10;PD;PA20,20;PU;", 0, 1},
        {"IN SP1 PA 1 2 PW 1", 1, 1},
        {"IN;SP1;pa0,0;", 0, 0},
        {"IN;CO\"x\";SP1;", 0, 0},
        {"LBtext\x03;IN;SP1;", 0, 0},
        {"IN;LBtext\x03;SP1;", 0, 0},
        {"IN;SP1;LBtext\x03", 0, 1},
        {"IN;SP1;LB" + std::string(300, 'x'), 0, 1},
        {"IN;DT*;LB" + longLabel, 0, 1},
        {"IN;DT;LB" + longLabel, 0, 0},
        {"IN;SP1;PT;PW1;", 1, 1},
        {"IN;SP1;PT0.3;PW1;", 0, 1},
        {"IN;UL2,10;SP1;", 1, 0},
        {"IN;UL9;SP1;", 0, 0},
        {"IN;WU1;SP1;", 1, 0},
        {"IN;WU2;SP1;", 0, 0},
        {"IN;RF1,8,2,3,0,0,0,0,0,0;SP1;", 1, 0},
        {"IN;RF1,8,2,3,0;SP1;", 0, 0},
        {"IN;BR1,1,2,2,3,3;SP1;", 1, 0},
        {"IN;BR;SP1;", 0, 0},
        {"IN;SP1;PE<=", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string path = dir.write("plot", row.text);
        // is_hpgl keeps the label terminator between calls. Checking a file holding only "IN;"
        // first resets it, so no row's DT carries into the next row.
        fileid::is_hpgl(dir.write("reset", "IN;").c_str());
        EXPECT_EQ(fileid::is_hpgl2(path.c_str()), row.hpgl2);
        fileid::is_hpgl(dir.write("reset", "IN;").c_str());
        EXPECT_EQ(fileid::is_hpgl(path.c_str()), row.hpgl);
    }
}

TEST(FileidHpgl, PjlLineMustFitInTheSample)
{
    TempDir dir;
    const std::string line = "@PJL ENTER LANGUAGE = HPGL2";
    // A 5000-byte file with the line at its end is found. One more leading space pushes the line's
    // end past the sample, and the file is no longer HPGL2.
    EXPECT_EQ(fileid::is_hpgl2(dir.write("in", std::string(5000 - line.size(), ' ') + line).c_str()), 1);
    EXPECT_EQ(fileid::is_hpgl2(dir.write("cut", std::string(5001 - line.size(), ' ') + line).c_str()), 0);
}

// The label terminator that DT sets stays for the next file until DF or IN resets it.
TEST(FileidHpgl, LabelTerminatorCarriesOver)
{
    TempDir dir;
    const std::string label = dir.write("label", "SP1;SP2;LBa#" + std::string(300, 'x') + "\x03");
    // After DT#; the next file's 300-character label is accepted. Once IN; has reset the
    // terminator, the same file is rejected.
    EXPECT_EQ(fileid::is_hpgl(dir.write("dt", "SP1;SP2;DT#;").c_str()), 1);
    EXPECT_EQ(fileid::is_hpgl(label.c_str()), 1);
    EXPECT_EQ(fileid::is_hpgl(dir.write("in", "IN;SP1;SP2;").c_str()), 1);
    EXPECT_EQ(fileid::is_hpgl(label.c_str()), 0);
}

TEST(FileidHpgl, UnopenableFileIsNeither)
{
    // A file that cannot be opened answers 0 from both recognisers, not an error code.
    EXPECT_EQ(fileid::is_hpgl2("no/such/file"), 0);
    EXPECT_EQ(fileid::is_hpgl("no/such/file"), 0);
}

}  // namespace

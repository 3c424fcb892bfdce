/*
 * Checks the code that reads a plotter's binary configuration record and its default gamma values
 * from files in the directory named by YDNPRG. RecordBuilder lays out a record in either byte
 * order, with 32-bit words at the front and length-prefixed text fields at fixed offsets. read
 * writes such a record as a .cfg file into a scratch directory and runs readcfg with standard
 * error captured. The tests cover word 8's remapping, text defaults, the joined string, short or
 * overlong records and the failure messages. The rest checks read_config's effect on RgbOptions,
 * gamma.dft lines through GetDefaultGammaValue, rmspaces and the text-scanning helpers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/parfile.h"
#include "core/plotter_config.h"
#include "core/textscan.h"
#include "scratch_dir.h"

namespace {

// A configuration record as the job-submission program lays it out, in either byte order.
class RecordBuilder {
public:
    // size zero-fills the record up front, so a field that is never written reads as zero words or
    // zero-length text; writes past the end grow the record.
    RecordBuilder(bool big_endian, size_t size) : big_(big_endian), bytes_(size, '\0') {}

    RecordBuilder& word(size_t index, uint32_t v) { return put32(index * 4, v); }
    // A text field: its length, then one character to four bytes.
    RecordBuilder& text(size_t offset, int32_t length, const std::string& characters)
    {
        put32(offset, uint32_t(length));
        // Characters go one per byte right after the length word, and the stated length need not
        // match their count, so a test can declare more text than it stores.
        for (size_t i = 0; i < characters.size(); ++i) grow(offset + 4 + i + 1)[offset + 4 + i] = characters[i];
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string& grow(size_t size)
    {
        if (bytes_.size() < size) bytes_.resize(size, '\0');
        return bytes_;
    }
    RecordBuilder& put32(size_t offset, uint32_t v)
    {
        grow(offset + 4);
        // Byte i of the value, highest first, goes to offset + i when big-endian or offset + 3 - i
        // when little-endian: 0x01020304 is stored as 01 02 03 04 or as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes_[offset + size_t(big_ ? i : 3 - i)] = char(v >> (24 - 8 * i));
        return *this;
    }
    bool big_;
    std::string bytes_;
};

// status is readcfg's return value, record and joined are what it filled in, and messages is
// everything it printed to standard error.
struct ReadResult {
    int status;
    raster::PlotterConfig record;
    std::string joined;
    std::string messages;
};

ReadResult read(const ScratchDir& dir, const std::string& bytes, const char* name = "PLOTTER")
{
    // readcfg takes the bare name and finds the .cfg file itself, so the file is written under
    // that name into dir, which the tests make the YDNPRG directory.
    dir.write(std::string(name) + ".cfg", bytes);
    ReadResult r;
    testing::internal::CaptureStderr();
    r.status = raster::readcfg(name, &r.record, &r.joined);
    r.messages = testing::internal::GetCapturedStderr();
    return r;
}

TEST(Readcfg, BothByteOrders)
{
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        RecordBuilder b(big, 3100);
        const uint32_t words[12] = {0, 3, 300, 1331, 180000, 0, 1, 300, 7, 3, 21, 0x01020304};
        for (size_t i = 0; i < 12; ++i) b.word(i, words[i]);
        // Six text fields at offsets 1024 to 3072: trailing spaces are cut, a blank or empty field
        // becomes its one-character default (2 and 5 here), and the text at 3072 stops at the zero
        // byte.
        b.text(1024, 3, "A1 ").text(2048, 2, "bb").text(2304, 4, "    ").text(2560, 0, "").text(2816, 1, "e");
        b.text(3072, 3, std::string("f\0g", 3));
        const ReadResult r = read(dir, b.bytes());
        ASSERT_EQ(r.status, 0) << r.messages;
        // Word 8 came in as 7 and reads back as 1 through the remapping; the other words come back
        // as stored, and 0x01020304 shows that the byte order was undone.
        EXPECT_EQ(r.record.words,
                  (std::array<int32_t, 12>{0, 3, 300, 1331, 180000, 0, 1, 300, 1, 3, 21, 0x01020304}));
        EXPECT_EQ(r.record.texts, (std::array<std::string, 6>{"A1", "bb", "2", "5", "e", "f"}));
        // The joined string lists fields 1, 2, 4, 0 and 3, then the record name, then field 5,
        // each between asterisks.
        EXPECT_EQ(r.joined, "*bb*2*e*A1*5*PLOTTER*f*");
        EXPECT_EQ(r.messages, "");
    }
}

TEST(Readcfg, RecordOfTheJobSubmissionProgram)
{
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    // A record of 2816 bytes ends where the fifth text field would start, so fields 4 and 5 are
    // absent and take their defaults, 3 and 7, and the read still succeeds.
    RecordBuilder b(true, 2816);
    const uint32_t words[12] = {0, 3, 300, 1331, 180000, 0, 1, 300, 6, 3, 21, 2};
    for (size_t i = 0; i < 12; ++i) b.word(i, words[i]);
    const ReadResult r = read(dir, b.bytes());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record.words[8], 4);
    // With every text empty, each field shows its default, 4, 1, 2, 5, 3 and 7 in field order.
    EXPECT_EQ(r.record.texts, (std::array<std::string, 6>{"4", "1", "2", "5", "3", "7"}));
    EXPECT_EQ(r.joined, "*1*2*3*4*5*PLOTTER*7*");
}

TEST(Readcfg, WordEightRemap)
{
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    // Word 8 values 5, 6, 7 and 8 become 2, 4, 1 and 1; 3 and 9 are kept.
    const int pairs[][2] = {{5, 2}, {6, 4}, {7, 1}, {8, 1}, {3, 3}, {9, 9}};
    for (const auto& p : pairs) {
        const ReadResult r = read(dir, RecordBuilder(false, 2816).word(1, 2).word(8, uint32_t(p[0])).bytes());
        EXPECT_EQ(r.record.words[8], p[1]) << p[0];
    }
}

TEST(Readcfg, ReadFailures)
{
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    // Every read failure prints these two lines and then one system message, and that message is
    // what the table varies.
    const std::string failed = "%READCFG-F-READ, Read YDN cfg file failed!\n%READCFG-I-SYSMSG: ";
    const std::string ended = "Premature end of file.\n";
    struct Row {
        const char* what;
        std::string bytes;
        std::string system;  // the text after the SYSMSG line's colon
    };
    // Cases that end early: a record cut inside a length word (at 2562), or one with fewer bytes
    // than a length promises. Cases that overflow: a length over 128, or 1000 for field E, is
    // reported as EOVERFLOW.
    const Row rows[] = {
        {"six bytes", std::string(6, '\0'), ended},
        {"ends inside field D", RecordBuilder(true, 2562).word(1, 3).bytes(), ended},
        {"text longer than the format allows", RecordBuilder(true, 2816).word(1, 3).text(2048, 129, "x").bytes(),
         std::string(std::strerror(EOVERFLOW)) + "\n"},
        {"text past the end", RecordBuilder(true, 2816).word(1, 3).text(2560, 100, "").bytes().substr(0, 2564), ended},
        {"field E length too long", RecordBuilder(true, 2816).word(1, 3).text(2816, 1000, "").bytes(),
         std::string(std::strerror(EOVERFLOW)) + "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A system error left from before must not be taken for the record's.
        errno = ENOENT;
        const ReadResult r = read(dir, row.bytes);
        // Each failure returns -1.
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(r.messages, failed + row.system);
    }
    // A length of exactly 128 characters is still inside the format.
    const ReadResult r = read(dir, RecordBuilder(true, 2816).word(1, 3).text(2048, 128, std::string(128, 'q')).bytes());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.record.texts[1], std::string(128, 'q'));
}

TEST(Readcfg, MissingDirectoryOrFile)
{
    ScratchDir dir;
    {
        // With YDNPRG unset, readcfg returns -1 without printing anything.
        ScopedEnv prg("YDNPRG", nullptr);
        ReadResult r;
        testing::internal::CaptureStderr();
        EXPECT_EQ(raster::readcfg("PLOTTER", &r.record, &r.joined), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    ReadResult r;
    testing::internal::CaptureStderr();
    // An absent file prints the open failure, the name asked for and the system message.
    EXPECT_EQ(raster::readcfg("NONE", &r.record, &r.joined), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%READCFG-F-OPEN, open YDN cfg file failed!\n%READCFG-I-FILNAM, cfg file: NONE\n"
              "%READCFG-I-SYSMSG: No such file or directory\n");
}

TEST(ReadConfig, ColourClassAndFailure)
{
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    dir.write("MONO.cfg", RecordBuilder(true, 2816).word(1, 1).bytes());
    raster::RgbOptions options;
    raster::rgb_default_options(&options);
    std::string joined;
    testing::internal::CaptureStderr();
    // A word 1 of 1 makes read_config set mono, and it keeps the name and the record in options.
    raster::read_config("MONO", &joined, &options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "%RASTER-I-PLOTTER Using plotter configuration file MONO.\n");
    EXPECT_EQ(options.mono, 1);
    EXPECT_EQ(options.plotter_name, "MONO");
    ASSERT_TRUE(options.plotter);
    EXPECT_EQ(options.plotter->words[1], 1);

    dir.write("CLASS3.cfg", RecordBuilder(false, 2816).word(1, 3).bytes());
    // Set beforehand so the test can see a record with word 1 of 3 clear it.
    options.true_black = 1;
    testing::internal::CaptureStderr();
    raster::read_config("CLASS3", &joined, &options);
    // Read only to end the capture; the message is not checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(options.true_black, 0);

    // A missing file makes read_config exit with code 5.
    EXPECT_EXIT(raster::read_config("ABSENT", &joined, &options), testing::ExitedWithCode(5),
                "%RASTER-E-PLOTTER Error reading plotter configuration file ABSENT.\n$");
}

TEST(Rmspaces, TrailingSpacesAndDefault)
{
    // Only trailing spaces are cut, and a string that is empty or all spaces becomes the default
    // character alone; tabs and leading spaces are left as they are.
    std::string a = "ab  ", b = "   ", c = "", d = " a\t";
    EXPECT_EQ(raster::rmspaces(a, '1'), "ab");
    EXPECT_EQ(raster::rmspaces(b, '2'), "2");
    EXPECT_EQ(raster::rmspaces(c, '3'), "3");
    EXPECT_EQ(raster::rmspaces(d, '4'), " a\t");  // spaces only
}

// One gamma.dft text, the make and resolution asked for, the gamma expected and the exact
// messages, where nullptr stands for the built-in fallback lines.
struct GammaCase {
    const char* file;
    int make;
    int resolution;
    double gamma;
    const char* messages;
};

TEST(DefaultGamma, Lines)
{
    const char* dft_bad_universal =
        "%READGAMMA-I-DFTGAMMA, Universal default Gamma values not properly specified \n"
        "%READGAMMA-I-DFTGAMMA, Use built-in default values as Universal default.\n";
    const char* not_found =
        "%READGAMMA-I-DFTGAMMA, Cannot find plotter make: 21\n"
        "%READGAMMA-I-DFTGAMMA, Using Universal default Gamma values.\n";
    const char* badly_specified =
        "%READGAMMA-I-PLOTTER, Plotter make found,\n"
        "%READGAMMA-I-PLOTTER, but default Gamma values not properly specified,\n"
        "%READGAMMA-I-PLOTTER, using universal default.\n";
    const std::string not_found_text = not_found;
    // Lines starting with #, even after blanks, are skipped. 21 at 300 gives the first value (2.2)
    // and at 600 the second (2.6); a line with one value uses it at both. Without the make, a
    // make-0 line supplies the value. With neither, the built-in values apply: 2.0 at 390 and 2.5
    // at 391.
    const GammaCase cases[] = {
        {"# makes\n\n21 2.2 2.6\n", 21, 300, 2.2, ""},
        {"21 2.2 2.6\n", 21, 600, 2.6, ""},
        {"21 2.2\n", 21, 600, 2.2, ""},
        {"  # 21 9 9\n7 1 1\n", 21, 390, 2.0, not_found},
        {"7 1 1\n", 21, 391, 2.5, not_found},
        {"0 1.8 2.1\n21 0 0\n", 21, 600, 2.1, badly_specified},
        {"21 0 2.6\n", 21, 300, 2.0, badly_specified},
        {"0 1.7 1.9\n", 21, 300, 1.7, not_found},
        {"21 2.2\n0 1.7 1.9\n", 21, 300, 2.2, ""},  // a make-0 line after the make is not read
        {"0 1.7\n", 21, 300, 2.0, nullptr},
        {"21 150 150\n", 21, 300, 2.0,
         "%READGAMMA-I-DFTGAMMA, Default Gamma Value 150.000000 for plotter 21 is out of range!\n"
         "%READGAMMA-I-DFTGAMMA, Using universal default instead.\n"},
    };
    for (const GammaCase& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        ScopedEnv prg("YDNPRG", dir.path().c_str());
        dir.write("gamma.dft", c.file);
        double gamma = -1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(raster::GetDefaultGammaValue(c.make, &gamma, c.resolution), 0);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_DOUBLE_EQ(gamma, c.gamma);
        // A nullptr entry means the make-0 line was unusable, so the built-in universal notice
        // comes before the not-found lines.
        EXPECT_EQ(messages, c.messages ? std::string(c.messages) : dft_bad_universal + not_found_text);
    }
}

TEST(DefaultGamma, MissingFileOrDirectory)
{
    double gamma = 0;
    {
        ScopedEnv prg("YDNPRG", nullptr);
        // With YDNPRG unset the read fails with -1; its messages are not checked here.
        EXPECT_EQ(raster::GetDefaultGammaValue(21, &gamma, 300), -1);
    }
    ScratchDir dir;
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    testing::internal::CaptureStderr();
    // With the directory set but no gamma.dft in it, the open failure and the file name are
    // printed.
    EXPECT_EQ(raster::GetDefaultGammaValue(21, &gamma, 300), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%READGAMMA-F-OPEN, open YDN Default Gamma Value file failed!\n"
              "%READGAMMA-I-FILNAM, Default Gamma Value file: gamma.dft\n");
}

TEST(TextScan, NumbersAndBlanks)
{
    long n = 0;
    double d = 0;
    const char* text = " 42 0.0 x";
    // parseInteger skips the leading blank, reads 42 and returns where the number ended, so
    // parseDouble starts at 0.0.
    const char* after = raster::parseInteger(text, &n);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(raster::parseDouble(after, &d), nullptr);  // 0.0 counts as missing
    EXPECT_EQ(raster::parseDouble("x", &d), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(raster::parseInteger(nullptr, &n), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: NULL buffer passed to parseInteger()\n");
    const char* rest = nullptr;
    // firstchar skips spaces and tabs, returns the first other character and points rest just past
    // it.
    EXPECT_EQ(raster::firstchar(" \t#x", &rest), '#');
    EXPECT_STREQ(rest, "x");
    // Spaces, tabs, carriage return and newline all count as blank.
    EXPECT_TRUE(raster::IsBlankLine(" \t\r\n"));
    EXPECT_FALSE(raster::IsBlankLine(" a"));
}

}  // namespace

// ScanCgm from the outside: results and messages, progress through the status callback, the
// counters and their summary, and the first picture's background.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/stream/counters.h"
#include "cgm_builder.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::CgmBuilder;
using cgm_test::ScanRun;
using cgm_test::TempDir;

// A metafile of exactly `size` bytes: no-op elements of at most 1000 bytes between BEGIN and END
// METAFILE, and for an odd size one byte after END METAFILE.
Bytes FileOfSize(std::size_t size)
{
    CgmBuilder b;
    b.beginMetafile();
    // Rounds the size down to even, then takes off what BEGIN METAFILE has written and the
    // two-byte END METAFILE, so the no-op elements fill the rest. For example, 100000 leaves
    // 100000 - b.size() - 2 bytes of elements.
    for (std::size_t body = size - size % 2 - b.size() - 2; body > 0;) {
        const std::size_t e = std::min<std::size_t>(body, 1000);
        // A short form carries at most 30 parameter bytes behind its two-byte header, so elements
        // of up to 32 bytes are short with e - 2 zeros. Larger ones use the four-byte long-form
        // header with e - 4 zeros, so each element is exactly e bytes.
        if (e <= 32) b.add(0, 0, Bytes(e - 2, 0));
        else b.addLong(0, 0, Bytes(e - 4, 0));
        body -= e;
    }
    b.endMetafile();
    Bytes bytes = b.bytes();
    // An element can only be an even number of bytes, so odd sizes get a trailing zero byte after
    // END METAFILE. The 99999-byte file still scans with result 0.
    if (size % 2) bytes.push_back(0);
    return bytes;
}

// Records what the status and background callbacks receive, reached through the client pointer the
// scan hands back.
struct Calls {
    std::vector<int> percents;
    // Status asks for an abort once a percentage reaches stopAt. The default of 101 is above the
    // last percentage, 100, so it never aborts.
    int stopAt = 101;
    std::vector<std::vector<double>> backgrounds;
};

// Returning 3 asks the scan to stop, and the scan then returns that 3 as its result. Returning 0
// lets it go on.
int Status(int percent, void* client)
{
    auto* calls = static_cast<Calls*>(client);
    calls->percents.push_back(percent);
    return percent >= calls->stopAt ? 3 : 0;
}

// Stores the fill rectangle followed by the colour's red, green and blue as seven doubles, so one
// vector comparison checks both. The transform is not looked at.
int Background(double rectangle[4], cgm::COLOR* colour, cgm::XFORM*, void* client)
{
    static_cast<Calls*>(client)->backgrounds.push_back(
        {rectangle[0], rectangle[1], rectangle[2], rectangle[3], double(colour->red), double(colour->green),
         double(colour->blue)});
    return 0;
}

TEST(ScanCgm, ResultsAndMessages)
{
    TempDir dir;
    // The smallest complete file here: one picture with an empty body.
    const Bytes good = CgmBuilder().beginMetafile().beginPicture().beginBody().endPicture().endMetafile().bytes();
    Bytes cut = good;
    // Nine bytes end inside the data, so the read fails at offset 9.
    cut.resize(9);
    Bytes unended = good;
    // Dropping the last two bytes removes END METAFILE, so the scan reads past the end of the file
    // and reports an offset equal to the file size.
    unended.resize(good.size() - 2);
    // 31 partitions of 32767 bytes make 1015777, and the last partition holds the remaining 8223.
    // Together they carry one element of 1024000 data bytes, which the scan rejects with the size
    // message.
    cgm_test::Partitions parts(31, 32767);
    parts.push_back(1024000 - 31 * 32767);
    const Bytes large = CgmBuilder().beginMetafile().addLong(1, 2, Bytes(1024000, 0), parts).endMetafile().bytes();
    struct Row {
        std::string path;
        int result;
        std::string message;
    };
    const std::string missing = dir.path() + "/missing.cgm";
    // Each row gives a path, the expected result and the expected message. The rows show that
    // leading zero bytes are skipped and byte-swapped input is accepted, while an all-zero file is
    // not a metafile.
    const Row rows[] = {
        {dir.write("good", good), 0, ""},
        {dir.write("zeros", cgm_test::Cat({Bytes(10, 0), good})), 0, ""},
        {dir.write("swapped", cgm_test::SwapPairs(cgm_test::Cat({Bytes(2, 0), good}))), 0, ""},
        {missing, 1, "%YQB-E-ERROR, Could not open file: " + missing + "."},
        {dir.write("only-zeros", Bytes(64, 0)), 1, "%YQB-E-CGM, Not a valid binary cgm file."},
        {dir.write("not-cgm", {0x30, 0x22, 0x00, 0x10}), 1, "%YQB-E-CGM, Not a valid binary cgm file."},
        {"data/clear-text.cgm", 1, "%YQB-E-CGM, Not a valid binary cgm file."},
        {dir.write("cut", cut), 1, "%YQB-E-FREAD, Fread error occurred at offset: 9."},
        {dir.write("unended", unended), 1,
         "%YQB-E-FREAD, Fread error occurred at offset: " + std::to_string(unended.size()) + "."},
        {dir.write("large", large), 1, "%YQB-E-SIZE, Element size exceeds: 1024000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ScanRun scan;
        EXPECT_EQ(scan.run(row.path), row.result);
        EXPECT_EQ(scan.message, row.message);
        // The metafile handle must be released whether the scan succeeds or fails.
        EXPECT_EQ(scan.state.metafile, nullptr);  // closed by FreeAllMemory
    }
}

TEST(ScanCgm, ProgressSteps)
{
    TempDir dir;
    struct Row {
        std::size_t size;
        std::vector<int> percents;
    };
    // The reporting step depends on the file size. Under 100000 bytes it is every 20 percent, at
    // 100000 every 10, at 400000 every 2 and at 800000 every 1.
    const Row rows[] = {
        {99999, {20, 40, 60, 80, 100}},
        {100000, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {400000, {}},  // steps of 2
        {800000, {}},  // steps of 1
    };
    for (const Row& row : rows) {
        const std::string path = dir.write("p", FileOfSize(row.size));
        Calls calls;
        ScanRun scan;
        scan.render.status = Status;
        scan.client = &calls;
        ASSERT_EQ(scan.run(path), 0) << scan.message;
        if (!row.percents.empty()) {
            EXPECT_EQ(calls.percents, row.percents) << row.size;
        } else {
            // Rows without a list check the count and the values instead. For example, 400000
            // bytes must give 50 calls reporting 2, 4, ..., 100.
            const int step = row.size == 400000 ? 2 : 1;
            ASSERT_EQ(calls.percents.size(), static_cast<std::size_t>(100 / step));
            for (std::size_t k = 0; k < calls.percents.size(); ++k)
                EXPECT_EQ(calls.percents[k], static_cast<int>(k + 1) * step);
        }
    }
}

// Thresholds crossed between two elements give one call with the highest percentage.
TEST(ScanCgm, ProgressOverALargeElementAndAnAbort)
{
    TempDir dir;
    // One element of 50000 data bytes in two partitions, so nearly the whole file passes in a
    // single element.
    const std::string big = dir.write("big", CgmBuilder().beginMetafile().addLong(1, 2, Bytes(50000, 0), {30000, 20000}).endMetafile().bytes());
    Calls calls;
    ScanRun scan;
    scan.render.status = Status;
    scan.client = &calls;
    EXPECT_EQ(scan.run(big), 0);
    // The file is under 100000 bytes, so the steps are 20. After the big element only the two-byte
    // END METAFILE remains, which leaves the position at or above 80 but under 100. Reaching END
    // METAFILE then gives 100.
    EXPECT_EQ(calls.percents, (std::vector<int>{80, 100}));

    Calls stopping;
    // Status returns 3 at the second step of 20, so the scan stops after reporting 40.
    stopping.stopAt = 40;
    ScanRun aborted;
    aborted.render.status = Status;
    aborted.client = &stopping;
    EXPECT_EQ(aborted.run(dir.write("p", FileOfSize(99999))), 3);
    EXPECT_EQ(stopping.percents, (std::vector<int>{20, 40}));
    // A stop asked for by the caller is not an error, so no message is set.
    EXPECT_STREQ(aborted.message, "");
}

TEST(ScanCgm, CountersAndTheirSummary)
{
    TempDir dir;
    // A 16-bit 7 followed by 33 bytes of 1. Pairs of 1 bytes read as 16-bit values give 257, which
    // is the figure the warning prints. The partitions 1, 0 and 34 add up to these 35 bytes.
    const Bytes odd = cgm_test::Cat({cgm_test::Int(7, 16), Bytes(33, 1)});
    const Bytes bytes = CgmBuilder()
                            .beginMetafile()
                            .add(1, 8, cgm_test::Int(16, 16))  // COLOUR INDEX PRECISION 16
                            .header(8, 1, 0)
                            .header(15, 127, 0)
                            .add(0, 6)
                            .add(1, 16)
                            .add(1, 0)
                            .add(2, 8)
                            .add(3, 7)
                            .add(4, 20)
                            .add(4, 0)
                            .addLong(4, 9, odd, {1, 0, 34})  // CELL ARRAY of no sound precision: skipped, not counted
                            .add(5, 36)
                            .add(5, 0)
                            .add(6, 2)
                            .add(6, 1, cgm_test::Int(-100, 16))
                            .add(7, 5, Bytes(3, 0))
                            .add(3, 3, cgm_test::Int(4096, 16))  // AUXILIARY COLOUR beyond 4095
                            .endMetafile()
                            .bytes();
    ScanRun scan;
    ASSERT_EQ(scan.run(dir.write("undefined", bytes)), 0) << scan.message;
    const std::string rule(75, '-');
    // Each undefined element adds to its class's counter. ESCAPE -100 marks the file as banded,
    // and class 7 adds nothing. The summary lists only counters above zero, between two rules of
    // 75 dashes.
    EXPECT_EQ(scan.out, "%YQB-W-CELL, Cell array of 257 x 257 cells at 257 bits skipped: its colour precision cannot be right.\n"
                        "Do not handle attribute type 36\n"
                        "Do not handle attribute type 0\n"
                        "%YQB-I-BANDED, This is apparently a banded cgm\n-scanning the file ...\n\n"
                        "%YQB-I-SCAN, Finished scanning, 0 pictures found\n\n"
                        "\nError Summary:\n" + rule + "\n" +
                            "Undefined Classes                      : 2\n"
                            "Undefined Delimiter Elements           : 1\n"
                            "Undefined Metafile Descriptor Elements : 2\n"
                            "Undefined Picture Descriptor Elements  : 1\n"
                            "Undefined Control Elements             : 1\n"
                            "Undefined Graphical Primitive Elements : 2\n"
                            "Undefined Attribute Elements           : 2\n"
                            "Undefined Escape Elements              : 1\n"
                            "Color Index Out Of Range               : 1\n" +
                            rule + "\n\n");
    // The out-of-range AUXILIARY COLOUR index is counted and not stored.
    EXPECT_EQ(scan.state.auxColorIndex, 0);

    // The next scan starts from 0 and has nothing to summarise.
    ScanRun clean;
    ASSERT_EQ(clean.run(dir.write("clean", CgmBuilder().beginMetafile().endMetafile().bytes())), 0);
    EXPECT_EQ(clean.out, "");
    // The counters must be zero after a clean scan, which shows each scan resets them.
    for (int c = 0; c < cgm::kCounters; ++c) EXPECT_EQ(cgm::ErrorCount(static_cast<cgm::Counter>(c)), 0);
}

TEST(ScanCgm, BackgroundOfTheFirstPictureOnly)
{
    TempDir dir;
    // The first picture sets BACKGROUND COLOUR 10, 20, 30 and VDC EXTENT 0, 0 to 100, 50. The
    // second picture sets neither.
    const Bytes bytes = CgmBuilder()
                            .beginMetafile()
                            .beginPicture()
                            .add(2, 7, {10, 20, 30})
                            .add(2, 6, cgm_test::Ints({0, 0, 100, 50}, 16))
                            .beginBody()
                            .endPicture()
                            .beginPicture()
                            .beginBody()
                            .endPicture()
                            .endMetafile()
                            .bytes();
    const std::string path = dir.write("two", bytes);
    Calls calls;
    ScanRun scan;
    scan.render.background = Background;
    scan.client = &calls;
    ASSERT_EQ(scan.run(path), 0);
    // Only the first picture's body calls the background callback, even though two pictures are
    // scanned.
    ASSERT_EQ(calls.backgrounds.size(), 1u);
    EXPECT_EQ(calls.backgrounds[0], (std::vector<double>{0, 0, 100, 50, 10, 20, 30}));
    EXPECT_EQ(std::vector<float>(scan.extent, scan.extent + 4), (std::vector<float>{0, 0, 100, 50}));
    // pictureNumber counts both pictures.
    EXPECT_EQ(scan.state.pictureNumber, 2);
    EXPECT_DOUBLE_EQ(scan.state.xform.xScale, 10.0);  // 100 VDC units across 1000 pixels

    // The caller's window is the area to fill.
    float window[4] = {10, 10, 60, 35};
    Calls windowed;
    ScanRun zoomed;
    zoomed.render.background = Background;
    zoomed.client = &windowed;
    // With a window, the area to fill and the scale follow the window rather than the extent.
    zoomed.window = window;
    ASSERT_EQ(zoomed.run(path), 0);
    ASSERT_EQ(windowed.backgrounds.size(), 1u);
    EXPECT_EQ(windowed.backgrounds[0], (std::vector<double>{10, 10, 60, 35, 10, 20, 30}));
    // The window is 50 VDC units wide (10 to 60) across 1000 pixels, which gives a scale of 20.
    EXPECT_DOUBLE_EQ(zoomed.state.xform.xScale, 20.0);
}

TEST(ScanCgm, ExtentBeforeAnyPictureBodyAndCountingFirst)
{
    TempDir dir;
    ScanRun scan;
    // Filling with -1 shows that the scan writes the extent even when no picture body is ever
    // reached.
    std::fill(scan.extent, scan.extent + 4, -1.0f);
    scan.countFirst = 1;
    const Bytes bytes =
        CgmBuilder().beginMetafile().add(4, 1, Bytes(8, 0)).add(4, 3, Bytes(4, 0)).add(5, 2, {0, 1}).add(4, 30).endMetafile().bytes();
    ASSERT_EQ(scan.run(dir.write("prims", bytes)), 0);
    // With no picture body, the extent returned is the default VDC extent.
    EXPECT_EQ(std::vector<float>(scan.extent, scan.extent + 4), (std::vector<float>{0, 0, 32767, 32767}));
    // With counting first, the output announces the count and reports the number of graphical
    // elements instead of pictures. The undefined (4,30) element is still counted in the summary.
    EXPECT_EQ(scan.out,
              "%YQB-I-SCAN, Counting the graphical elements in the file\n-scanning ...\n\n"
              "%YQB-I-SCAN, Finished scanning, 3 graphical elements found\n\n"
              "\nError Summary:\n" + std::string(75, '-') + "\nUndefined Graphical Primitive Elements : 1\n" +
                  std::string(75, '-') + "\n\n");

    // Counting first reads to END METAFILE before the scan: a file without it fails there.
    Bytes unended = bytes;
    unended.resize(unended.size() - 2);
    ScanRun counting;
    counting.countFirst = 1;
    // The counting pass runs first, so the missing END METAFILE fails with the read error at the
    // file size before any scan output.
    EXPECT_EQ(counting.run(dir.write("unended", unended)), 1);
    EXPECT_EQ(counting.message, "%YQB-E-FREAD, Fread error occurred at offset: " + std::to_string(unended.size()) + ".");
}

}  // namespace

// CGM identification: recognition from the first element, one size record per picture, and the
// viewer's build of file identification naming metafiles "CGM".
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/ident/ident.h"
#include "cgm/stream/bytes.h"
#include "element_lister.h"
#include "fileid/fileid.h"
#include "scan_harness.h"

namespace {

using cgm_test::Bytes;
using cgm_test::Cat;
using cgm_test::CgmBuilder;
using cgm_test::Int;
using cgm_test::Ints;
using cgm_test::TempDir;

// status and count start at -1 so a call that never writes them cannot pass for success or for
// zero records; records holds one six-value row per picture and errors the text written to
// standard error during the call.
struct Sizes {
    int status = -1, count = -1;
    std::vector<std::vector<double>> records;
    std::string units, message, errors;
};

// Runs size_cgm with standard error captured. It then copies the flat array into rows of six
// doubles: the four extent coordinates, then width and height in inches. Finally it releases the
// array with std::free. units and message start empty, so a call that writes nothing into them
// compares as empty.
Sizes Size(const std::string& path, int allPictures)
{
    Sizes s;
    double* records = nullptr;
    char units[cgm::kIdentTextSize] = "", message[cgm::kIdentTextSize] = "";
    testing::internal::CaptureStderr();
    s.status = cgm::size_cgm(path.c_str(), 300, allPictures, &s.count, &records, units, message);
    s.errors = testing::internal::GetCapturedStderr();
    // Row i runs from records[6i] up to records[6i + 6]; with count 2 the array must hold 12
    // doubles.
    for (int i = 0; i < s.count; ++i) s.records.emplace_back(records + 6 * i, records + 6 * i + 6);
    // Status 2 is the failure status in the Failures test, and a failing call must hand back no
    // array.
    if (s.status == 2) {
        EXPECT_EQ(records, nullptr);
    }
    std::free(records);
    s.units = units;
    s.message = message;
    return s;
}

// Lays out BEGIN METAFILE, then the given descriptor bytes. For each entry it adds a picture whose
// descriptor is that entry and whose body is one class 4 id 1 element through (0, 0) and (1, 1),
// and it ends with END METAFILE. An empty entry gives a picture with no descriptor elements.
Bytes Metafile(const Bytes& descriptors, const std::vector<Bytes>& pictures)
{
    CgmBuilder b;
    b.beginMetafile().raw(descriptors);
    for (const Bytes& picture : pictures) b.beginPicture().raw(picture).beginBody().add(4, 1, Ints({0, 0, 1, 1}, 16)).endPicture();
    return b.endMetafile().bytes();
}

// The 1e-4 tolerance absorbs rounding of 32-bit reals and of the inch division; k is printed so a
// failure names which of the six values differs.
void ExpectRecord(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-4) << k;
}

// One element on its own, with no metafile around it, for splicing into descriptors or bodies.
Bytes Element(int elementClass, int id, const Bytes& params) { return CgmBuilder().add(elementClass, id, params).bytes(); }

// VDC EXTENT (class 2 id 6) with four 16-bit integer corners.
Bytes Extent(long long x0, long long y0, long long x1, long long y1) { return Element(2, 6, Ints({x0, y0, x1, y1}, 16)); }
// SCALING MODE (class 2 id 1): mode 1, metric, then the factor as a 32-bit real. With factor 1
// each VDC unit is one millimetre, so 254 units give 254 / 25.4 = 10 inches.
Bytes Metric(float factor) { return Element(2, 1, Cat({Int(1, 16), cgm_test::Real32(factor)})); }

TEST(IsCgm, FirstElementInEitherOrder)
{
    TempDir dir;
    // The v1.2 directory puts a dot in the directory part of a path, and that row gets the same
    // answer as sep.xsp beside it.
    std::filesystem::create_directory(dir.path() + "/v1.2");
    const Bytes m = CgmBuilder().beginMetafile().endMetafile().bytes();
    // One zero word (two zero bytes) ahead of a minimal metafile, the shape the .xsp rows tell
    // apart by name.
    const Bytes oneZero = Cat({Bytes(2, 0), m});
    struct Row {
        std::string name;
        Bytes bytes;
        int answer;
    };
    // Leading zero bytes are skipped and byte-swapped pairs are recognised. A .xsp name rejects
    // exactly one leading zero word, while two zero words, no zero word, or a further extension
    // after .xsp are accepted.
    const Row rows[] = {
        {"plain.cgm", m, 1},
        {"zeros.cgm", Cat({Bytes(8, 0), m}), 1},
        {"swapped.cgm", cgm_test::SwapPairs(oneZero), 1},
        {"only-zeros.cgm", Bytes(8, 0), 0},
        {"not.cgm", {0x10, 0x22, 0, 1}, 0},
        {"empty.cgm", {}, 0},
        // A separation raster header: one zero word, then a word that reads as BEGIN METAFILE.
        {"sep.xsp", oneZero, 0},
        {"v1.2/sep.xsp", oneZero, 0},
        {"sep.cgm", oneZero, 1},
        {"sep.xsp.bak", oneZero, 1},
        {"two.xsp", Cat({Bytes(4, 0), m}), 1},
        {"none.xsp", m, 1},
    };
    for (const Row& row : rows) EXPECT_EQ(cgm::is_cgm(dir.write(row.name, row.bytes).c_str()), row.answer) << row.name;
    // An unreadable path answers 0, like a file that is not CGM, rather than an error status.
    EXPECT_EQ(cgm::is_cgm((dir.path() + "/missing").c_str()), 0);
}

TEST(SizeCgm, MetricAbstractAndDefaultExtents)
{
    TempDir dir;
    struct Row {
        const char* name;
        Bytes bytes;
        int status;
        std::vector<double> record;
    };
    // Status 0 marks a metric picture and 1 an abstract one, whose inch fields are 0. An inverted
    // y extent still gives a positive height (127 units, 5 inches), and element order inside the
    // picture descriptor does not matter. A negative factor falls back to abstract. With no extent
    // the default is 0..32767 for integer VDC, or 0..1 once VDC TYPE (class 1 id 3) selects reals.
    const Row rows[] = {
        {"metric", Metafile({}, {Cat({Metric(1.0f), Extent(0, 0, 254, 127)})}), 0, {0, 0, 254, 127, 10, 5}},
        {"metric-after", Metafile({}, {Cat({Extent(0, 127, 254, 0), Metric(1.0f)})}), 0, {0, 127, 254, 0, 10, 5}},
        {"abstract", Metafile({}, {Extent(10, 20, 110, 70)}), 1, {10, 20, 110, 70, 0, 0}},
        {"default", Metafile({}, {{}}), 1, {0, 0, 32767, 32767, 0, 0}},
        {"real", Metafile(Element(1, 3, Int(1, 16)), {{}}), 1, {0, 0, 1, 1, 0, 0}},
        {"negative", Metafile({}, {Cat({Metric(-2.0f), Extent(0, 0, 254, 127)})}), 1, {0, 0, 254, 127, 0, 0}},
        // Before BEGIN PICTURE the values go to no record; the factor carries over.
        {"before", Metafile(Cat({Metric(2.54f), Extent(1, 1, 2, 2)}), {Extent(0, 0, 100, 50)}), 0,
         {0, 0, 100, 50, 10, 5}},
        {"swapped", cgm_test::SwapPairs(Metafile({}, {Cat({Metric(1.0f), Extent(0, 0, 254, 127)})})), 0,
         {0, 0, 254, 127, 10, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Sizes s = Size(dir.write(row.name, row.bytes), 0);
        EXPECT_EQ(s.status, row.status);
        // With allPictures 0 only the first picture is sized, so each file gives exactly one
        // record.
        ASSERT_EQ(s.count, 1);
        ExpectRecord(s.records[0], row.record);
        EXPECT_EQ(s.units, "vdc");
        EXPECT_EQ(s.message, "");
    }
    // FileFlags is global and is not reset between calls, so these checks see whatever any of the
    // eight files above set; PrintOutFlags writes it to standard output.
    EXPECT_EQ(cgm::FileFlags[0].set, 1);
    EXPECT_EQ(cgm::FileFlags[1].set, 1);
    testing::internal::CaptureStdout();
    cgm::PrintOutFlags();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Sub File Type : Metric\n"), std::string::npos);
}

// Reals and 32-bit integers at the precisions the control elements set.
TEST(SizeCgm, Precisions)
{
    TempDir dir;
    // VDC TYPE real, then VDC REAL PRECISION (class 3 id 2) of floating form 0 with 12 exponent
    // and 52 fraction bits, so the extent below is read as 64-bit reals.
    const Bytes realVdc = Cat({Element(1, 3, Int(1, 16)), Element(3, 2, Ints({0, 12, 52}, 16))});
    const Bytes doubles = Element(2, 6, Cat({cgm_test::Real64(0.5), cgm_test::Real64(0), cgm_test::Real64(254.5),
                                             cgm_test::Real64(127)}));
    const Bytes metric64 = Element(2, 1, Cat({Int(1, 16), cgm_test::Real64(2.0)}));
    Sizes s = Size(dir.write("real", Metafile(realVdc, {Cat({metric64, doubles})})), 0);
    EXPECT_EQ(s.status, 0);
    // Width 254.5 - 0.5 = 254 units at 2 mm each is 508 mm, 20 inches; height 127 units is 10
    // inches.
    ExpectRecord(s.records[0], {0.5, 0, 254.5, 127, 254 * 2 / 25.4, 127 * 2 / 25.4});

    // INTEGER PRECISION 32 comes first, so the VDC INTEGER PRECISION parameter after it is read as
    // a 32-bit integer. Extent values beyond 16 bits, such as -70000, then read back whole with
    // nothing on standard error.
    const Bytes wide = Cat({Element(1, 4, Int(32, 16)), Element(3, 1, Int(32, 32))});
    s = Size(dir.write("wide", Metafile(wide, {Element(2, 6, Ints({-70000, 0, 70000, 10}, 32))})), 0);
    ExpectRecord(s.records[0], {-70000, 0, 70000, 10, 0, 0});
    EXPECT_EQ(s.errors, "");

    // Three invalid precisions: each is reported on standard error and replaced by a default,
    // after which the 16-bit extent still reads as (0, 0)-(5, 5).
    const Bytes invalid = Cat({Element(1, 4, Int(12, 16)), Element(3, 1, Int(8, 16)), Element(3, 2, Ints({1, 1, 1}, 16))});
    s = Size(dir.write("invalid", Metafile(invalid, {Extent(0, 0, 5, 5)})), 0);
    ExpectRecord(s.records[0], {0, 0, 5, 5, 0, 0});
    EXPECT_EQ(s.errors,
              "IntegerPrecision: 12 is not valid, using 16 bit precision\n"
              "VdcIntegerPrecision: 8 is not valid, Defaulting to 16 bit precision\n"
              "VdcRealPrecision is not valid. Defaulting to 32 bit fixed point\n");
}

TEST(SizeCgm, PicturesBandsAndReplayedLists)
{
    TempDir dir;
    // The first picture sets a factor of 25.4 mm per unit, so 10 by 20 units is 10 by 20 inches;
    // the second picture has no SCALING MODE.
    const Bytes two = Metafile({}, {Cat({Metric(25.4f), Extent(0, 0, 10, 20)}), Extent(0, 0, 30, 40)});
    const std::string twoPath = dir.write("two", two);
    Sizes s = Size(twoPath, 0);
    EXPECT_EQ(s.status, 0);
    // allPictures 0 stops after the first picture; 1 gives a record per picture.
    EXPECT_EQ(s.count, 1);
    s = Size(twoPath, 1);
    ASSERT_EQ(s.count, 2);
    ExpectRecord(s.records[1], {0, 0, 30, 40, 30, 40});  // the factor carries over

    // A banded file gives a record for every band whatever allPictures says.
    const Bytes banded = Metafile(Element(6, 1, Int(-100, 16)), {Extent(0, 0, 999, 9), Extent(0, 0, 999, 9), {}});
    // The banding mark is an escape (class 6 id 1) with identifier -100 in the metafile
    // descriptor; the empty third picture takes the default extent.
    s = Size(dir.write("banded", banded), 0);
    EXPECT_EQ(s.count, 3);
    ExpectRecord(s.records[2], {0, 0, 32767, 32767, 0, 0});
    EXPECT_EQ(cgm::FileFlags[2].set, 1);

    // The lists are replayed after every BEGIN PICTURE; only descriptor and control elements act,
    // so a BEGIN PICTURE inside a list adds nothing and the walk ends.
    const Bytes list = CgmBuilder().add(0, 3, cgm_test::Str("inner")).raw(Metric(25.4f)).raw(Extent(0, 0, 50, 25))
                           .add(1, 12, {}).add(0, 2).bytes();
    // addLong writes METAFILE DEFAULTS REPLACEMENT in long form; the first picture is empty and
    // the second has its own 7 by 7 extent.
    const Bytes replayed = Metafile(CgmBuilder().addLong(1, 12, list).bytes(), {{}, Extent(0, 0, 7, 7)});
    s = Size(dir.write("replayed", replayed), 1);
    EXPECT_EQ(s.status, 0);
    ASSERT_EQ(s.count, 2);
    // The first picture takes everything from the list: 50 by 25 units at 25.4 mm each is 50 by 25
    // inches. The second overrides the extent but keeps the replayed factor, so 7 units are 7
    // inches.
    ExpectRecord(s.records[0], {0, 0, 50, 25, 50, 25});
    ExpectRecord(s.records[1], {0, 0, 7, 7, 7, 7});
}

TEST(SizeCgm, Failures)
{
    TempDir dir;
    const Bytes good = Metafile({}, {Extent(0, 0, 5, 5)});
    // Dropping the last two bytes removes END METAFILE, so the reader runs out at exactly the
    // truncated size, the offset named in its message.
    Bytes unended = good;
    unended.resize(unended.size() - 2);
    // VDC EXTENT in long form with its 8 parameter bytes split as {3, 5}, which sizing refuses.
    const Bytes partitioned =
        Metafile({}, {CgmBuilder().addLong(2, 6, Ints({0, 0, 5, 5}, 16), {3, 5}).bytes()});
    Bytes lists;
    // 256 METAFILE DEFAULTS REPLACEMENT elements, one more than the 255 the error message names.
    for (int k = 0; k < 256; ++k) {
        const Bytes list = Element(1, 12, Element(3, 1, Int(32, 16)));
        lists.insert(lists.end(), list.begin(), list.end());
    }
    const std::string missing = dir.path() + "/missing";
    const std::string noPicture = dir.write("no-picture", CgmBuilder().beginMetafile().endMetafile().bytes());
    const std::string many = dir.write("lists", Metafile(lists, {{}}));
    struct Row {
        std::string path;
        int allPictures;
        std::string message;
    };
    // Every row fails with status 2, no records and units still "vdc". Six zero bytes are read to
    // offset 6 and then fail. An unreadable path fails here, where is_cgm merely answered 0.
    const Row rows[] = {
        {missing, 0, "%YDN-F-FOPEN, could not open file: " + missing},
        {dir.write("unended", unended), 1, "%YDN-F-ERROR, reading 2 bytes, offset " + std::to_string(unended.size())},
        {dir.write("zeros", Bytes(6, 0)), 0, "%YDN-F-ERROR, reading 2 bytes, offset 6"},
        {dir.write("partitioned", partitioned), 0, "Element not expected to be partitioned.\nClass: 2, Element 6, Offset\n"},
        {noPicture, 0, "%YDN-F-ERROR, No picture found in: [" + noPicture + "]"},
        {many, 0, "%YDN-F-ERROR, More than 255 mdr lists found in: [" + many + "]"},
    };
    for (const Row& row : rows) {
        const Sizes s = Size(row.path, row.allPictures);
        EXPECT_EQ(s.status, 2) << row.path;
        EXPECT_EQ(s.count, 0);
        EXPECT_EQ(s.message, row.message);
        EXPECT_EQ(s.units, "vdc");
    }
    // Without allPictures the walk stops at the first picture body, before the missing end.
    EXPECT_EQ(Size(dir.write("unended1", unended), 0).status, 1);
}

TEST(SizeCgm, Helpers)
{
    const Bytes in = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes out(8);
    // Swap(4, 2, ...) reverses each of two 4-byte groups.
    cgm::ident::Swap(4, 2, in.data(), out.data());
    EXPECT_EQ(out, (Bytes{4, 3, 2, 1, 8, 7, 6, 5}));
    cgm::Swap4(in.data(), out.data(), 2);  // the interpreter's helpers reverse the same way
    EXPECT_EQ(out, (Bytes{4, 3, 2, 1, 8, 7, 6, 5}));
    // Swap2 with count 3 reverses three pairs and leaves out's last two bytes as the previous call
    // wrote them.
    cgm::Swap2(in.data(), out.data(), 3);
    EXPECT_EQ(out, (Bytes{2, 1, 4, 3, 6, 5, 6, 5}));
    EXPECT_EQ(cgm::ident::IsBigEndian(), 0);  // the suite's hosts are little-endian
    const Bytes rpi = Cat({Int(1, 16), Ints({32, 32}, 8)});
    // GetRPI over these four bytes, with 8 as its last argument, yields 4.
    EXPECT_EQ(cgm::ident::GetRPI(rpi.data(), rpi.size(), 8), 4);
}

// The plotutils fixtures and their twins through the viewer's build of file identification.
TEST(FileidViewer, NamesCgmFirstAndSizesEveryPicture)
{
    // The viewer's format table has CGM as entry 0.
    EXPECT_STREQ(fileid::formats[0].name, "CGM");
    for (const char* name : {"graph-v1", "graph-v3", "pic-v1", "pic-v3", "long-line", "two-pictures"}) {
        std::vector<std::vector<double>> sizes[2];
        for (int twin : {0, 1}) {
            const std::string path = std::string("data/") + name + (twin ? "-swab" : "") + ".cgm";
            SCOPED_TRACE(path);
            const char* type = nullptr;
            int count = 0, status = -1;
            double* records = nullptr;
            char units[fileid::kTextSize] = "", message[fileid::kTextSize] = "";
            // A return of 1 with type "CGM" and units "vdc" is required before any record is read.
            ASSERT_EQ(fileid::fileid(path.c_str(), 0, 1, &type, &count, &status, &records, units, message), 1);
            EXPECT_STREQ(type, "CGM");
            EXPECT_STREQ(units, "vdc");
            int pictures = 0;
            // The expected count is the number of BEGIN PICTURE elements (class 0 id 3) the
            // independent lister finds, read with swapping for the -swab twin.
            for (const auto& e : cgm_test::ListElements(cgm_test::ReadFile(path), twin).elements)
                pictures += e.elementClass == 0 && e.id == 3;
            EXPECT_EQ(count, pictures);
            EXPECT_EQ(status, 0);  // plotutils writes metric pictures
            for (int i = 0; i < count; ++i) sizes[twin].emplace_back(records + 6 * i, records + 6 * i + 6);
            std::free(records);
        }
        // Byte order must not change any record, and the first picture's width in inches must be
        // positive.
        EXPECT_EQ(sizes[0], sizes[1]);
        EXPECT_GT(sizes[0][0][4], 0);
    }
}

}  // namespace
